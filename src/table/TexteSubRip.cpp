#include "table/TexteSubRip.h"

#include "platform/LargeBuffers.h"
#include "platform/Text.h"

#include <QByteArray>
#include <QStringEncoder>

#include <cstring>

namespace TexteSubRip {

namespace {
const QString kFinDeBloc = QString(Text::EndOfLine) + Text::EndOfLine;

// The length of the blocks of the rows: their four cells, and the nine characters around them
// (" --> " and four line ends).
qsizetype longueur(const QList<LigneSousTitre> &lignes)
{
    qsizetype taille = 0;
    for (const LigneSousTitre &l : lignes) {
        for (int c = 0; c < 4; ++c)
            taille += l.longueurCellule(c);
        taille += 9;
    }
    return taille;
}

} // namespace

void ajouterEntete(QString &out, const LigneSousTitre &l)
{
    char16_t entete[LigneSousTitre::kLongueurEntete];
    const int n = l.ecrireEntete(entete);
    if (n >= 0) {
        out.append(reinterpret_cast<const QChar *>(entete), n);
        return;
    }
    l.ajouterCellule(LigneSousTitre::Numero, out);
    out += Text::EndOfLine;
    l.ajouterCellule(LigneSousTitre::Debut, out);
    out += QLatin1String(" --> ");
    l.ajouterCellule(LigneSousTitre::Fin, out);
    out += Text::EndOfLine;
}

void ajouterBloc(QString &out, const LigneSousTitre &l)
{
    ajouterEntete(out, l);
    out += l.texte();
    out += Text::EndOfLine;
    out += Text::EndOfLine;
}

QString texte(const QList<LigneSousTitre> &lignes)
{
    const qsizetype taille = longueur(lignes);
    QString out;
    out.reserve(taille);
    LargeBuffers::preferLargePages(out.constData(), taille * qsizetype(sizeof(QChar)));
    for (const LigneSousTitre &l : lignes)
        ajouterBloc(out, l);
    return out;
}

namespace {

// The most bytes the block of the row takes in UTF-8: three for each UTF-16 unit.
qsizetype longueurUtf8Max(const LigneSousTitre &l)
{
    qsizetype taille = 9;
    for (int c = 0; c < 4; ++c)
        taille += l.longueurCellule(c);
    return 3 * taille;
}

// Writes the block of the row in UTF-8 at `fin`, which moves past it; false, with nothing to
// keep, for a row left to the general conversion (a CR in a cell; a lone surrogate is left to
// the encoder's own report).
bool ecrireBlocUtf8(const LigneSousTitre &l, char *&fin, QStringEncoder &encoder, QString &entete)
{
    const QStringView texte = l.texte();
    if (texte.contains(u'\r'))
        return false;
    char16_t canonique[LigneSousTitre::kLongueurEntete];
    const int n = l.ecrireEntete(canonique);
    if (n >= 0) {
        for (int k = 0; k < n; ++k) // digits, separators and line ends: ASCII
            fin[k] = char(canonique[k]);
        fin += n;
    } else {
        entete.truncate(0);
        ajouterEntete(entete, l);
        if (entete.contains(u'\r'))
            return false;
        fin = encoder.appendToBuffer(fin, entete);
    }
    fin = encoder.appendToBuffer(fin, texte);
    *fin++ = '\n';
    *fin++ = '\n';
    return true;
}

// About the bytes given to the file at a time: small enough to stay in the processor's cache.
constexpr qsizetype kPiece = 256 * 1024;

} // namespace

bool utf8(const QList<LigneSousTitre> &lignes, QByteArray &octets)
{
    octets.clear();
    // At most three bytes for each UTF-16 unit; the pages never written are never given.
    const qsizetype taille = longueur(lignes);
    QByteArray out(taille * 3, Qt::Uninitialized);
    LargeBuffers::preferLargePages(out.constData(), out.size());
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    char *fin = out.data();
    QString entete; // keeps its room from one row to the next
    for (const LigneSousTitre &l : lignes) {
        if (!ecrireBlocUtf8(l, fin, encoder, entete))
            return false; // octets stays empty
    }
    if (encoder.hasError())
        return false;
    out.truncate(fin - out.constData());
    octets = std::move(out);
    return true;
}

FileWriting::Piece Utf8EnMorceaux::suivant(QByteArray &octets)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    qsizetype ecrits = 0;
    // Room that is written over, never filled with zeros first.
    if (octets.capacity() < kPiece)
        octets.reserve(kPiece);
    octets.resize(octets.capacity());
    while (suivanteI < lignesI.size()) {
        const LigneSousTitre &l = lignesI[suivanteI];
        const qsizetype place = longueurUtf8Max(l);
        if (ecrits > 0 && ecrits + place > octets.size())
            break; // in the next piece
        if (ecrits + place > octets.size())
            octets.resize(ecrits + place); // a long row, alone in its piece
        char *fin = octets.data() + ecrits;
        if (!ecrireBlocUtf8(l, fin, encoder, enteteI))
            return FileWriting::Piece::GiveUp;
        ecrits = fin - octets.constData();
        ++suivanteI;
    }
    if (encoder.hasError())
        return FileWriting::Piece::GiveUp;
    octets.truncate(ecrits);
    return suivanteI < lignesI.size() ? FileWriting::Piece::More : FileWriting::Piece::Last;
}

bool Comparaison::lire(QStringView morceau)
{
    if (morceau.isEmpty()) // an empty text may have no memory at all, which memcmp must not see
        return true;
    if (texteI.size() - lu < morceau.size()
        || std::memcmp(texteI.data() + lu, morceau.data(), size_t(morceau.size()) * sizeof(QChar)) != 0)
        return egaleI = false;
    lu += morceau.size();
    return true;
}

bool Comparaison::suivante(const LigneSousTitre &l)
{
    if (!egaleI)
        return false;
    // The number and the times are written into a small buffer; the text is compared where
    // it stands.
    char16_t canonique[LigneSousTitre::kLongueurEntete];
    const int n = l.ecrireEntete(canonique);
    if (n >= 0) {
        if (!lire(QStringView(canonique, n)))
            return false;
    } else {
        cellule.truncate(0);
        ajouterEntete(cellule, l);
        if (!lire(cellule))
            return false;
    }
    return lire(l.texte()) && lire(kFinDeBloc);
}

bool estLeTexteDe(QStringView texte, const QList<LigneSousTitre> &lignes)
{
    // Quick answers first: the text's length against the blocks' lengths.
    const qsizetype taille = longueur(lignes);
    if (taille != texte.size())
        return false;
    Comparaison comparaison(texte);
    for (const LigneSousTitre &l : lignes) {
        if (!comparaison.suivante(l))
            return false;
    }
    return comparaison.egale();
}

} // namespace TexteSubRip
