#pragma once

#include "model/FTime.h"
#include "platform/gui/WindowRegistry.h"
#include "table/ListeSousTitres.h"

#include <QColor>
#include <QPersistentModelIndex>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class EnsembleSousTitres;
class QPushButton;
class QTimer;

// The subtitle table: one row of LBst per subtitle (number, text, start, end), the working
// copy of every subtitle being edited. It normalises the rows, follows playback, goes to a
// subtitle, deletes one, searches and replaces in the texts and colours the rows by the
// readability rules.
class Wtableau : public SingleWindow<Wtableau, QWidget>
{
    Q_OBJECT

public:
    // One hit of a search: {row index (0-based), 1-based character position in the text}.
    using Occurrence = std::array<int32_t, 2>;
    using Occurrences = QList<Occurrence>;

    Wtableau();

    // Controls.
    ListeSousTitres *LBst = nullptr;
    QPushButton *BBsupprimer = nullptr;
    QPushButton *BBdecaler = nullptr;

    // The playback cursor and the rows the navigation goes to (-1 for none).
    int32_t lastST = 0;
    bool autoChange = false;
    int32_t NextST = 0;
    int32_t PrevST = 0;

    // Handlers.
    bool LBst_HeaderPressed(int column);
    void LBst_Open();
    // The text colour of a row's cells: the rule colours while the checks are on, else none.
    QVariant LBst_CellTextPaint(int32_t row, int32_t column) const;
    void LBst_Change();
    // A press on the row already selected goes to it, unless its subtitle is under the picture.
    void LBst_ClicSurLaSelection(int32_t row);
    void Ttest1_Action(); // once for each new picture of the playing movie
    void BBsupprimer_Action();
    void BBdecaler_Action();
    void Event_Moved();
    void Event_Resized();

    // Rows.
    void checkList();
    void afficherSousTitres(const EnsembleSousTitres &ensemble);
    // Deletes subtitle n°numero once the user agrees; true when a row was removed.
    bool supprimer(int32_t numero);
    // The question asked before a subtitle is deleted; true for Yes.
    bool confirmerSuppression(const QString &numero) const;

    // Playback. The resynchronisation puts the cursor on the follower's row at the player's
    // position (ligneSuivie), keeping the subtitle the user went to while it holds the
    // position; after a jump, the subtitle gone to is forgotten first; after a seek into the
    // subtitle of a row, that subtitle becomes the one gone to.
    void positionnerLectureSousTitres();
    void positionnerApresUnSaut();
    void positionnerDansLaLigne(int32_t row);
    // The player reports a position other than by playing: where a seek landed, or a seek.
    void positionAtteinte(double p);
    void majSousTitres();
    void click(int32_t row);
    // Leaves no row selected, as code does, so that a click on any row goes to it.
    void deselectionner() { remettreSelection(-1); }

    // Search and replace in the text cells. Searching throws std::bad_alloc when the memory for
    // the list of hits is not there; replacing throws it, the table left as it was, when the
    // memory for the new texts is not there.
    Occurrences search(const QString &texte, bool respecterCasse) const;
    void replace(const QString &texte, const QString &remplacement, const Occurrences &hits,
                 bool respecterCasse);

    // Readability remarks of a row, or of a text with its times and the previous end (none or
    // a zero time: no gap rule).
    QStringList verifierLisibilite(int32_t row) const;
    static QStringList verifierLisibilite(const QString &texte, const FTime &debut, const FTime &fin,
                                          const std::optional<FTime> &finPrecedente);

    // Row colours of the rules.
    static QColor couleurChevauchement() { return QColor(195, 0, 0); }
    static QColor couleurRemarque() { return QColor(195, 140, 0); }
    static QColor couleurSansRemarque() { return QColor(0, 0, 0); }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void avertirEditeur();
    void planifierAffichage();
    void rafraichirAffichage();
    void placerRemarques();
    void sousTitreCourant(int32_t row);
    void pasDeSousTitreCourant();
    // The resynchronisation at a position in seconds, and whether the follower needs it there.
    void positionnerA(double p);
    void positionnerApresUnSaut(double p);
    int32_t ligneSuivie(double p);
    void placerCurseur(int32_t row, double p);
    bool aSaute(double p, int32_t n) const;
    bool estEnRetard(double p) const;
    void rattraper(double p, int32_t n);
    void demander(int32_t row);
    int32_t ligneDemandee();
    void retrouverDemande();
    void allerAuChoix(int32_t row, int32_t avant);
    bool sousLImage(int32_t row) const;
    void viderEditeur();
    // Selects a row as code does, without going to it.
    void remettreSelection(int32_t row);
    void signalerTempsInvalide(const QString &texte) const;

    // The row selected as the last change of the selection left it.
    int32_t selectionI = -1;
    // A refresh of the subtitle shown under the picture is waiting for the rows to settle.
    bool affichagePlanifieI = false;
    // The position at which the follower or the resynchronisation last placed the cursor, or
    // where the player landed within a picture of it (positionAtteinte); none before the first.
    std::optional<double> positionSuivieI;
    // The subtitle the user last went to, by its identity (0: none) and its row, which the
    // model keeps current as rows come, go and move.
    struct Demande {
        int32_t identite = 0;
        QPersistentModelIndex ligne;
    };
    Demande demandeI;
};
