#pragma once

#include "table/LigneSousTitre.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class FTime;

// The subtitle rows: four text cells to a row (number, text, start, end). The texts are the
// truth; each row also keeps its start and end in seconds, read from the texts on first use
// and forgotten when a time cell is written, so sorting and following never parse twice.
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

    // The time text of a time code, as FTime::tag writes it.
    static QString texteTemps(const FTime &t);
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

    // Whole-table work.
    const QList<Ligne> &toutesLesLignes() const { return lignes; }
    // One reset. Rows taken from this table keep their identity; the others get a new one.
    void remplacerLignes(QList<Ligne> nouvelles);
    // Appended as new rows, each with a new identity; one insertion.
    void ajouterLignes(const QList<Ligne> &nouvelles);
    // Writes texts[k] into cell (first + k, column) for every k; one data change.
    void setColumn(int32_t column, int32_t first, const QStringList &texts);
    // Writes starts[k] and ends[k] into row first + k for every k; one data change.
    void setTimes(int32_t first, const QStringList &starts, const QStringList &ends);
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
    // The rows' colours depend on settings that changed: every row is to be painted again.
    void couleursChangees();

    // True while the model inserts, removes, resets or reorders rows: a selection change seen
    // then is the model's doing.
    bool changeLesLignes() const { return occupe > 0; }

private:
    struct Occupe;
    bool valide(int32_t row, int32_t column) const;
    // Writes the texts into one column from row first on without signalling; returns the last
    // row written, or -1 when nothing was.
    int32_t ecrireColonne(int32_t column, int32_t first, const QStringList &texts);

    // Gives an identity to a row that has none yet.
    static void identifier(Ligne &l);

    static inline int32_t prochaineId = 1;
    QList<Ligne> lignes;
    std::array<QString, 4> titres;
    std::function<QVariant(int32_t)> couleurI;
    int occupe = 0;
};

