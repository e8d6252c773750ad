#pragma once

#include "platform/FileWriting.h"
#include "table/LigneSousTitre.h"

#include <QByteArray>

#include <QList>
#include <QString>
#include <QStringView>

// The SubRip text of subtitle rows, as saving writes it: for each row its number, a line end,
// its start, " --> ", its end, a line end, its text and two line ends.
namespace TexteSubRip {

void ajouterBloc(QString &out, const LigneSousTitre &ligne);
// The lines of a block before its text: the number, then "start --> end", each with its line end.
void ajouterEntete(QString &out, const LigneSousTitre &ligne);
QString texte(const QList<LigneSousTitre> &lignes);

// The same text, made a piece at a time for a file written as it comes: each call puts the
// blocks of the next rows in `texte`, in place of what it held (its room is kept), whole blocks
// of about kUnites units (a long block alone), and answers whether rows remain after them.
class TexteEnMorceaux
{
public:
    static constexpr qsizetype kUnites = 128 * 1024;

    explicit TexteEnMorceaux(const QList<LigneSousTitre> &lignes) : lignesI(lignes) {}

    bool suivant(QString &texte);

private:
    const QList<LigneSousTitre> &lignesI;
    qsizetype suivanteI = 0;
};

// The UTF-8 bytes of that text with LF line ends, written from the rows without building the
// text first; false, with `octets` empty, when a cell holds a CR or a lone surrogate (which
// the general conversion handles and reports).
bool utf8(const QList<LigneSousTitre> &lignes, QByteArray &octets);

// The same bytes as utf8() gives, made a piece at a time for a file written as they come
// (each call puts the bytes of the next rows in `octets`); it gives up at the first row that
// utf8() leaves to the general conversion.
class Utf8EnMorceaux
{
public:
    explicit Utf8EnMorceaux(const QList<LigneSousTitre> &lignes) : lignesI(lignes) {}

    FileWriting::Piece suivant(QByteArray &octets);

private:
    const QList<LigneSousTitre> &lignesI;
    qsizetype suivanteI = 0;
    QString enteteI; // keeps its room from one row to the next
};

// Compares a text with the SubRip text of rows given one after the other, without building
// that text.
class Comparaison
{
public:
    explicit Comparaison(QStringView texte) : texteI(texte) {}

    // Takes the next row; false from the first row whose block differs from the text.
    bool suivante(const LigneSousTitre &ligne);
    // Whether the text is exactly the blocks of the rows given so far.
    bool egale() const { return egaleI && lu == texteI.size(); }

private:
    bool lire(QStringView morceau);

    QStringView texteI;
    qsizetype lu = 0;
    bool egaleI = true;
    QString cellule;
};

bool estLeTexteDe(QStringView texte, const QList<LigneSousTitre> &lignes);

} // namespace TexteSubRip
