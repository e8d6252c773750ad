#include "table/TexteSubRip.h"

#include "platform/LargeBuffers.h"
#include "platform/Text.h"

#include <QByteArray>

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TexteSubRip {

namespace {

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

bool TexteEnMorceaux::suivant(QString &texte)
{
    texte.truncate(0);
    if (texte.capacity() < kUnites)
        texte.reserve(kUnites);
    while (suivanteI < lignesI.size() && texte.size() < kUnites)
        ajouterBloc(texte, lignesI[suivanteI++]);
    return suivanteI < lignesI.size();
}

namespace {

// The most bytes the block of the row takes in UTF-8: three for each UTF-16 unit. A header
// of canonical cells is ASCII and never longer than kLongueurEntete.
qsizetype longueurUtf8Max(const LigneSousTitre &l)
{
    if (!l.enteteCanonique()) {
        qsizetype taille = 9;
        for (int c = 0; c < 4; ++c)
            taille += l.longueurCellule(c);
        return 3 * taille;
    }
    return LigneSousTitre::kLongueurEntete + 3 * l.texte().size() + 2;
}

// Writes the text in UTF-8 at `fin`, which moves past it (room for three bytes a unit); false,
// with what was written to be dropped, at a CR or a lone surrogate.
bool ecrireUtf8(QStringView texte, char *&fin)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(texte.data());
    const char16_t *const bout = p + texte.size();
    char *o = fin;
    while (p < bout) {
#if defined(__SSE2__)
        // Eight units at a time while they are ASCII and not CR: the eight bytes are stored
        // whole, and only those of the leading ASCII units are kept.
        if (bout - p >= 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i cr = _mm_cmpeq_epi16(v, _mm_set1_epi16(u'\r'));
            const auto sous = [&v, &cr](short masque) {
                const __m128i dedans = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(masque)), _mm_setzero_si128());
                return unsigned(_mm_movemask_epi8(_mm_andnot_si128(cr, dedans)));
            };
            const unsigned ascii = sous(short(0xFF80));
            _mm_storel_epi64(reinterpret_cast<__m128i *>(o), _mm_packus_epi16(v, v));
            if (ascii == 0xFFFF) {
                p += 8;
                o += 8;
                continue;
            }
            if (sous(short(0xF800)) == 0xFFFF) {
                // ASCII and characters of two bytes (accented letters): written without a
                // branch for each unit.
                for (int k = 0; k < 8; ++k) {
                    const uint32_t c = p[k];
                    const uint32_t deux = (c + 0x7F80) >> 15; // 1 from 0x80 on, below 0x800
                    const uint32_t masque = 0 - deux;
                    const uint32_t paire = 0xC0 | (c >> 6) | ((0x80 | (c & 0x3F)) << 8);
                    const uint32_t octets = (paire & masque) | (c & ~masque);
                    o[0] = char(octets);
                    o[1] = char(octets >> 8);
                    o += 1 + deux;
                }
                p += 8;
                continue;
            }
            const int k = std::countr_one(ascii) / 2;
            p += k;
            o += k;
        }
#endif
        const char16_t c = *p++;
        if (c < 0x80) {
            if (c == u'\r')
                return false;
            *o++ = char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        } else {
            // A high surrogate followed by a low one: one character outside the first plane.
            if (c > 0xDBFF || p == bout || *p < 0xDC00 || *p > 0xDFFF)
                return false;
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
            *o++ = char(0xF0 | (u >> 18));
            *o++ = char(0x80 | ((u >> 12) & 0x3F));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        }
    }
    fin = o;
    return true;
}

// Writes the block of the row in UTF-8 at `fin`, which moves past it; false, with nothing to
// keep, for a row left to the general conversion (a CR or a lone surrogate in a cell).
bool ecrireBlocUtf8(const LigneSousTitre &l, char *&fin, QString &entete)
{
    const int n = l.ecrireEntete(fin);
    if (n >= 0) {
        fin += n;
    } else {
        entete.truncate(0);
        ajouterEntete(entete, l);
        if (!ecrireUtf8(entete, fin))
            return false;
    }
    if (!ecrireUtf8(l.texte(), fin))
        return false;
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
    char *fin = out.data();
    QString entete; // keeps its room from one row to the next
    for (const LigneSousTitre &l : lignes) {
        if (!ecrireBlocUtf8(l, fin, entete))
            return false; // octets stays empty
    }
    out.truncate(fin - out.constData());
    octets = std::move(out);
    return true;
}

FileWriting::Piece Utf8EnMorceaux::suivant(QByteArray &octets)
{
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
        if (!ecrireBlocUtf8(l, fin, enteteI))
            return FileWriting::Piece::GiveUp;
        ecrits = fin - octets.constData();
        ++suivanteI;
    }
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
    if (!lire(l.texte()))
        return false;
    // The two line ends of the block's end.
    if (texteI.size() - lu < 2 || texteI[lu] != u'\n' || texteI[lu + 1] != u'\n')
        return egaleI = false;
    lu += 2;
    return true;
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
