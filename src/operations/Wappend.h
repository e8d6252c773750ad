#pragma once

#include "platform/gui/WindowRegistry.h"
#include "shell/LectureSousTitres.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The concatenate dialog: joins the subtitles of a second SubRip file to the table, before,
// after or over the present ones. It asks for the file as it opens and closes itself when
// none is chosen.
class Wappend : public SingleWindow<Wappend, QDialog>
{
    Q_OBJECT
public:
    Wappend();

    QGroupBox *GBposition = nullptr;
    QRadioButton *RBauDebut = nullptr;
    QRadioButton *RBaLaFin = nullptr;
    QRadioButton *RBsuperposer = nullptr;
    QLabel *STblanc21 = nullptr;
    QLabel *STblanc1 = nullptr;
    QLineEdit *EFblanc = nullptr;
    QLabel *STblanc2 = nullptr;
    QPushButton *PBcancel = nullptr;
    QPushButton *PBappend = nullptr;

    void RBauDebut_Action();
    void RBaLaFin_Action();
    void RBsuperposer_Action();
    void PBcancel_Action();
    void PBappend_Action();

    int exec() override;
    void setVisible(bool visible) override;

private:
    // Asks for the file; false when no existing file was chosen.
    bool Event_Open();
    void autoriserBlanc(bool enable);
    // The subtitles of the chosen file, read as opening reads it; none, after saying why,
    // when it is refused or the user cancels.
    std::optional<LectureSousTitres> lireFichier() const;
    // False when the file's subtitles cannot move that late: the table is then as it was.
    bool ajouterALaFin(const EnsembleSousTitres &ensemble, const QString &blanc);
    // False when the present subtitles cannot move that late: the table is then as it was.
    bool ajouterAuDebut(const EnsembleSousTitres &ensemble, const QString &blanc);
    void retirerLesLues(int32_t premiereLue, int32_t premiere, const QString &debutPremiere);
    void noteSeparation(int32_t avant);

    QString fichierAAjouter;
    bool ouvert = false;
};
