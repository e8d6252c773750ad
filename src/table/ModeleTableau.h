#pragma once

#include "model/FTime.h"
#include "platform/Text.h"
#include "table/LigneSousTitre.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The subtitle rows: four text cells to a row (number, text, start, end). Each cell reads back
// exactly as it was written; a row keeps its number and times as integers when they are in
// their canonical forms (LigneSousTitre).
//
// Whole-table work changes the rows in one pass and tells the views once: one reset, one
// layout change or one data change, never one signal per row.
class ModeleTableau : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Colonne : int { Numero = 0, Texte = 1, Debut = 2, Fin = 3 };

    using Ligne = LigneSousTitre;

    explicit ModeleTableau(QObject *parent = nullptr);

    // Qt's model interface.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A cell shows at most this many characters, then "…": laying out a longer line would
    // hold the view for seconds. Cell() keeps the whole text.
    static constexpr qsizetype kCaracteresAffiches = Text::CaracteresAffiches;
    static QString texteAffiche(QStringView cell);

    void setHeading(int column, const QString &text);
    // Asked for the text colour of a row each time a cell of it is drawn; an invalid value
    // leaves the view's own colour.
    void setCouleur(std::function<QVariant(int32_t row)> couleur);

    // The list-box operations. Rows and columns outside the table read as empty text and are
    // never written.
    int32_t ListCount() const { return int32_t(lignes.size()); }
    QString Cell(int32_t row, int32_t column) const;
    void setCell(int32_t row, int32_t column, const QString &text);
    void AddRow(const QString &numero);          // a row at the end, its other cells empty
    int32_t LastIndex() const { return ListCount() - 1; }
    void RemoveRow(int32_t row);
    void DeleteAllRows();

    // Reads a time text in its canonical form without going through FTime's text reader;
    // false for any other text.
    static bool lireTempsCanonique(QStringView text, int64_t &heures, int32_t &minutes,
                                   int32_t &secondes, int32_t &millisecondes);
    // Whether a text is a valid time text: FTime reads it and prints it back unchanged.
    static bool tempsValide(const QString &text);
    // The text's time in seconds, as FTime reads it.
    static double enSecondes(const QString &text);

    // Start and end of a row in seconds, as FTime reads the cells (0 outside the table).
    double debutEnSecondes(int32_t row) const;
    double finEnSecondes(int32_t row) const;
    // The first row whose end is at or after p, ListCount() when every row has ended by then.
    // O(log n) by halving the running greatest end of the rows. A change of the ends or of the
    // rows' order makes it again from the first row changed on, and only as far as a call
    // needs: an edit near the position costs a few rows.
    int32_t premiereFinAtteinte(double p) const;
    // The first row after `row` whose end is at or after p, ListCount() when there is none:
    // O(log n) when every row up to `row` has ended by p, else O(rows read).
    int32_t premiereFinAtteinteApres(int32_t row, double p) const;

    // Whole-table work.
    const QList<Ligne> &toutesLesLignes() const { return lignes; }
    // One reset. Rows taken from this table keep their identity; the others get a new one.
    // Rows that normalising would leave as they are count as normalised.
    void remplacerLignes(QList<Ligne> nouvelles);
    // Appended as new rows, each with a new identity; one insertion. Throws std::bad_alloc,
    // the table as it was, when the memory for them cannot be had.
    void ajouterLignes(const QList<Ligne> &nouvelles);
    // The bytes that making `n` rows apart, adding them, then normalising the table may need
    // at once: the rows apart, the table's rows moved into room for all, a sort's keys and
    // rows. Their texts are shared with what they are made from.
    qint64 memoirePourAjouter(qsizetype n) const;
    // Writes texts[k] into cell (first + k, column) for every k; one data change.
    void setColumn(int32_t column, int32_t first, const QStringList &texts);
    // Writes texts[k] into cell (rows[k], column) for every k; one data change.
    void setCellules(int32_t column, const QList<int32_t> &rows, const QStringList &texts);
    // Writes texts into the text cells of rows one after the other, each old text let go at
    // once, and tells the views when it ends: one data change over the rows written.
    class EcritureTextes
    {
    public:
        explicit EcritureTextes(ModeleTableau *modele);
        ~EcritureTextes();
        EcritureTextes(const EcritureTextes &) = delete;
        EcritureTextes &operator=(const EcritureTextes &) = delete;
        void ecrire(int32_t row, QString texte);

    private:
        ModeleTableau *m;
        int32_t first = -1;
        int32_t last = -1;
        bool normalisee; // texts that are not empty change nothing normalising does
    };
    // Writes starts[k] and ends[k] into row first + k for every k; one data change.
    void setTimes(int32_t first, const QStringList &starts, const QStringList &ends);
    void setTemps(int32_t first, const QList<FTime> &starts, const QList<FTime> &ends);
    // Keeps the rows for which keep(row) is true, in order; one removal per row when only a few
    // go, else one reset.
    void garderLignes(const std::function<bool(int32_t row)> &keep);
    // Ascending start time, rows of equal start keep their order; one layout change, none
    // when the rows are in order already.
    void trierParDebut();
    // Number cell of row i := decimal text of i + 1; one data change.
    void renumeroter();

    // The identity of a row (0 outside the table), and the row that holds an identity (-1 when
    // no row does). The row `probable` is tried first; otherwise one scan of the rows.
    int32_t identite(int32_t row) const;
    int32_t ligneDe(int32_t identite, int32_t probable = -1) const;
    // The identity the next row to enter the table will get: rows with an identity at or above
    // it entered later. Identities are never reused, not even by another table.
    static int32_t prochaineIdentite() { return prochaineId; }
    // How many times the rows of any table have changed so far (each signal of a change counts
    // once): an equal count means every table's rows are as they were.
    static uint64_t changements() { return changementsI; }
    // The rows' colours depend on settings that changed: every row is to be painted again.
    void couleursChangees();

    // True while the model inserts, removes, resets or reorders rows: a selection change seen
    // then is the model's doing.
    bool changeLesLignes() const { return occupe > 0; }

    // Whether no row has changed since the table was last normalised: normalising it again
    // would change nothing.
    bool estNormalisee() const { return normaliseeI; }
    void marquerNormalisee() { normaliseeI = true; }

private:
    struct Occupe;
    bool valide(int32_t row, int32_t column) const;
    // Sorts rows that are in order but for one by moving that row alone, given the first row
    // whose start is before the one above it; false, with nothing changed, for any other order.
    bool deplacerLigneSeule(int32_t descente);
    // Writes the texts into one column from row first on without signalling; returns the last
    // row written, or -1 when nothing was.
    int32_t ecrireColonne(int32_t column, int32_t first, const QStringList &texts);

    // Gives an identity to a row that has none yet.
    static void identifier(Ligne &l);
    // Whether normalising keeps the row, at this place and as it is, after rows whose starts
    // are at most debutPrecedent, which becomes the row's start.
    static bool resteEnPlace(const Ligne &l, int32_t row, double &debutPrecedent);

    // The ends of the rows from `row` on, or their order, have changed.
    void finsChangees(int32_t row) const { finsConnuesI = std::min(finsConnuesI, std::max(row, 0)); }

    // finsMaxI[i]: the greatest end of rows 0 to i, known for the first finsConnuesI rows.
    mutable std::vector<double> finsMaxI;
    mutable int32_t finsConnuesI = 0;
    // The first row that the sort under way moves.
    int32_t premiereDeplaceeI = 0;
    static inline int32_t prochaineId = 1;
    static inline uint64_t changementsI = 0;
    QList<Ligne> lignes;
    std::array<QString, 4> titres;
    std::function<QVariant(int32_t)> couleurI;
    int occupe = 0;
    bool normaliseeI = false;
};

