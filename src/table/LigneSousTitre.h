#pragma once

#include <QString>
#include <QStringView>
#include <QTypeInfo>

#include <cstdint>
#include <memory>

class FTime;

// One subtitle row: its four cells (number, text, start, end). The text is kept as it is.
// A number or a time cell in its canonical form (the decimal text of a number, the text
// FTime::tag gives to a time of fields in range) is kept as an integer and written out when
// asked for, so it reads back exactly as written; a cell in any other form keeps its own text.
// The row also holds its identity: a number the model gives it when it enters the table, which
// stays with it through sorting, renumbering and every change of its cells.
class LigneSousTitre
{
public:
    enum Colonne : int { Numero = 0, Texte = 1, Debut = 2, Fin = 3 };

    LigneSousTitre() = default;
    LigneSousTitre(const QString &numero, const QString &texte, const QString &debut, const QString &fin);
    LigneSousTitre(int32_t numero, const QString &texte, const FTime &debut, const FTime &fin);

    QString cellule(int column) const;
    const QString &texte() const { return texteI; }
    bool celluleEgale(int column, QStringView text) const;
    // Appends the text of the cell to out, without building it apart.
    void ajouterCellule(int column, QString &out) const;
    qsizetype longueurCellule(int column) const;
    // The lines of a SubRip block before its text, "number LF start --> end LF", written into
    // `out` (room for kLongueurEntete units) when the three cells are in their canonical
    // forms; answers how many units, or -1 (nothing written) for a cell kept as text.
    static constexpr int kLongueurEntete = 12 + 1 + 2 * 56 + 5 + 1;
    int ecrireEntete(char16_t *out) const;
    // The same lines as bytes (digits, separators and line ends are ASCII).
    int ecrireEntete(char *out) const;
    // Whether ecrireEntete writes the lines: the three cells are in their canonical forms.
    bool enteteCanonique() const { return brutsI == 0; }

    void setCellule(int column, const QString &text);
    void setTemps(int column, const FTime &t);
    void setNumero(int32_t numero);
    // Whether the number cell is the decimal text of numero.
    bool aLeNumero(int32_t numero) const;

    // Whether a time cell reads into a time that prints back as the same text.
    bool tempsValide(int column) const;

    // The start and end in seconds, as FTime reads the cells.
    double debutEnSecondes() const;
    double finEnSecondes() const;

    bool operator==(const LigneSousTitre &o) const;

private:
    friend class ModeleTableau;

    // Cells not in their canonical form, and the seconds of such times.
    struct Autres {
        QString cellules[4];
        double debutS = 0.0;
        double finS = 0.0;
    };
    bool brut(int column) const { return (brutsI >> column) & 1; }
    template <typename Caractere>
    int ecrireEnteteEn(Caractere *out) const;
    void setBrut(int column, const QString *text);
    void setTempsCanonique(int column, int64_t ms);

    QString texteI;
    int64_t debutMsI = 0; // milliseconds of a canonical start
    int64_t finMsI = 0;
    int32_t numeroI = 0; // a canonical number
    int32_t identite = 0; // 0 until the model takes the row
    uint8_t brutsI = 0;  // bit c: cell c is kept as text in autresI
    std::shared_ptr<const Autres> autresI;
};

// An implicitly shared text, numbers and a shared pointer: a row can be moved in memory as it is.
Q_DECLARE_TYPEINFO(LigneSousTitre, Q_RELOCATABLE_TYPE);
