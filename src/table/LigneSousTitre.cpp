/*
 * Turns number and time cells between text and integers and keeps each cell in the cheaper form it
 * allows. Helpers read a canonical number or time text into an integer and write such an integer
 * back as the same text. Each setter sends a cell either to an integer field or, through setBrut,
 * to a raw text in a shared Autres block, marked by one bit of brutsI. Every reader checks that
 * bit first, and the SubRip header writer works only while no bit is set.
 */
#include "table/LigneSousTitre.h"

#include "model/FTime.h"
#include "platform/Numbers.h"
#include "table/ModeleTableau.h"

#include <algorithm>

namespace {

// Milliseconds in one hour.
constexpr int64_t kMsParHeure = 3600000;
constexpr int64_t kHeuresMax = 999999999; // the widest hours of a canonical time text

// The number of a text that is the decimal text of a number 0 .. Int32 max, else -1.
int32_t numeroCanonique(QStringView t)
{
    if (t.isEmpty() || t.size() > 10 || (t.size() > 1 && t[0] == u'0'))
        return -1;
    int64_t n = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n <= INT32_MAX ? int32_t(n) : -1;
}

// The milliseconds of a canonical time text, else -1.
int64_t tempsCanonique(QStringView t)
{
    // ModeleTableau::lireTempsCanonique decides whether the text is canonical; this only combines
    // its fields, so "01:02:03,004" gives 3723004.
    int64_t h;
    int32_t m, s, ms;
    if (!ModeleTableau::lireTempsCanonique(t, h, m, s, ms))
        return -1;
    return h * kMsParHeure + int64_t(m) * 60000 + int64_t(s) * 1000 + ms;
}

// Writes the canonical text of a time of these milliseconds, as FTime::ecrire writes the
// time of these fields: two digits of hours at least, then ":MM:SS,mmm".
template <typename Caractere>
int ecrireTemps(Caractere *out, int64_t ms)
{
    const int64_t heures = ms / kMsParHeure;
    uint32_t reste = uint32_t(ms - heures * kMsParHeure);
    const auto deux = [](Caractere *at, uint32_t v) {
        at[0] = Caractere('0' + v / 10);
        at[1] = Caractere('0' + v % 10);
    };
    int n = 2;
    if (heures < 100)
        deux(out, uint32_t(heures));
    else
        n = Numbers::ecrireDecimal(out, heures);
    const uint32_t minutes = reste / 60000;
    reste -= minutes * 60000;
    const uint32_t secondes = reste / 1000;
    const uint32_t millis = reste - secondes * 1000;
    out[n] = Caractere(':');
    deux(out + n + 1, minutes);
    out[n + 3] = Caractere(':');
    deux(out + n + 4, secondes);
    out[n + 6] = Caractere(',');
    out[n + 7] = Caractere('0' + millis / 100);
    deux(out + n + 8, millis % 100);
    return n + 10;
}

// Seconds as FTime reads the canonical text of these milliseconds.
double enSecondes(int64_t ms)
{
    // The whole seconds and the milliseconds are converted apart, so 3723004 gives 3723 + 0.004.
    return double(ms / 1000) + int32_t(ms % 1000) / 1000.0;
}

} // namespace

LigneSousTitre::LigneSousTitre(const QString &numero, const QString &texte, const QString &debut,
                               const QString &fin)
    : texteI(texte)
{
    // Each text goes through setCellule, which decides whether it is stored as an integer or kept
    // as raw text.
    setCellule(Numero, numero);
    setCellule(Debut, debut);
    setCellule(Fin, fin);
}

LigneSousTitre::LigneSousTitre(int32_t numero, const QString &texte, const FTime &debut, const FTime &fin)
    : texteI(texte)
{
    // A negative number has no canonical text, so it is stored as its text, for example "-3".
    if (numero >= 0)
        numeroI = numero;
    else
        setCellule(Numero, QString::number(numero));
    setTemps(Debut, debut);
    setTemps(Fin, fin);
}

QString LigneSousTitre::cellule(int column) const
{
    if (column == Texte)
        return texteI;
    if (brut(column))
        return autresI->cellules[column];
    QString out;
    ajouterCellule(column, out);
    return out;
}

void LigneSousTitre::ajouterCellule(int column, QString &out) const
{
    if (column == Texte) {
        out += texteI;
    } else if (brut(column)) {
        out += autresI->cellules[column];
    } else if (column == Numero) {
        // Twelve units hold the at most ten digits of a non-negative int32.
        char16_t buf[12];
        out += QStringView(buf, Numbers::ecrireDecimal(buf, numeroI));
    } else {
        char16_t buf[FTime::kLongueurMax];
        out += QStringView(buf, ecrireTemps(buf, column == Debut ? debutMsI : finMsI));
    }
}

template <typename Caractere>
int LigneSousTitre::ecrireEnteteEn(Caractere *out) const
{
    // Answers -1 while any cell is raw; the text cell is never marked raw, so only the number,
    // start and end can cause this.
    if (brutsI != 0)
        return -1;
    int n = Numbers::ecrireDecimal(out, numeroI);
    out[n++] = Caractere('\n');
    n += ecrireTemps(out + n, debutMsI);
    // Iterating a string literal also visits its ending null character, which the test skips.
    for (const char c : " --> ")
        if (c)
            out[n++] = Caractere(c);
    n += ecrireTemps(out + n, finMsI);
    out[n++] = Caractere('\n');
    return n;
}

int LigneSousTitre::ecrireEntete(char16_t *out) const
{
    return ecrireEnteteEn(out);
}

int LigneSousTitre::ecrireEntete(char *out) const
{
    return ecrireEnteteEn(out);
}

qsizetype LigneSousTitre::longueurCellule(int column) const
{
    if (column == Texte)
        return texteI.size();
    if (brut(column))
        return autresI->cellules[column].size();
    if (column == Numero)
        return Numbers::nombreDeChiffres(uint32_t(numeroI));
    const int64_t heures = (column == Debut ? debutMsI : finMsI) / kMsParHeure;
    // At least two digits of hours plus ten units for ":MM:SS,mmm"; 1 hour gives 12 and 123 hours
    // give 13.
    return std::max(2, Numbers::nombreDeChiffres(uint64_t(heures))) + 10;
}

bool LigneSousTitre::celluleEgale(int column, QStringView text) const
{
    if (column == Texte)
        return texteI == text;
    if (brut(column))
        return autresI->cellules[column] == text;
    // A non-raw number is never negative, so the -1 of a non-canonical text never matches.
    if (column == Numero)
        return numeroCanonique(text) == numeroI;
    return tempsCanonique(text) == (column == Debut ? debutMsI : finMsI);
}

void LigneSousTitre::setBrut(int column, const QString *text)
{
    // One bit per column index.
    const uint8_t bit = uint8_t(1u << column);
    // Clearing a column that is not raw changes nothing, so no copy is made.
    if (!text && !(brutsI & bit))
        return;
    // autresI points to const data that copies of this row may share, so each change goes into a
    // fresh copy that then replaces it; the other copies keep the old block.
    auto autres = autresI ? std::make_shared<Autres>(*autresI) : std::make_shared<Autres>();
    if (text) {
        brutsI |= bit;
        autres->cellules[column] = *text;
        // The seconds are read once, when the text is stored, so debutEnSecondes and finEnSecondes
        // need not parse the text again.
        const double s = ModeleTableau::enSecondes(*text);
        if (column == Debut)
            autres->debutS = s;
        if (column == Fin)
            autres->finS = s;
    } else {
        brutsI &= uint8_t(~bit);
        autres->cellules[column] = QString();
    }
    // A row with no raw cell drops the block, so a canonical row holds only a null pointer.
    if (brutsI)
        autresI = std::move(autres);
    else
        autresI.reset();
}

void LigneSousTitre::setTempsCanonique(int column, int64_t ms)
{
    (column == Debut ? debutMsI : finMsI) = ms;
    // Clearing the raw bit is what makes the readers use the milliseconds just stored.
    setBrut(column, nullptr);
}

void LigneSousTitre::setCellule(int column, const QString &text)
{
    if (column == Texte) {
        texteI = text;
    } else if (column == Numero) {
        const int32_t n = numeroCanonique(text);
        if (n >= 0) {
            numeroI = n;
            setBrut(Numero, nullptr);
        } else {
            setBrut(Numero, &text);
        }
    } else if (column == Debut || column == Fin) {
        const int64_t ms = tempsCanonique(text);
        if (ms >= 0)
            setTempsCanonique(column, ms);
        else
            setBrut(column, &text);
    }
}

void LigneSousTitre::setTemps(int column, const FTime &t)
{
    // Fields in these ranges are exactly the ones a canonical time holds; any other time goes
    // through its tag text, which setCellule stores as milliseconds if it reads as canonical and
    // otherwise as raw text.
    if (t.heures() >= 0 && t.heures() <= kHeuresMax && t.minutes() >= 0 && t.minutes() < 60
        && t.secondes() >= 0 && t.secondes() < 60 && t.millisecondes() >= 0 && t.millisecondes() < 1000) {
        setTempsCanonique(column, t.heures() * kMsParHeure + t.minutes() * 60000 + t.secondes() * 1000
                                      + t.millisecondes());
    } else {
        setCellule(column, t.tag());
    }
}

void LigneSousTitre::setNumero(int32_t numero)
{
    if (numero >= 0) {
        numeroI = numero;
        setBrut(Numero, nullptr);
    } else {
        setCellule(Numero, QString::number(numero));
    }
}

bool LigneSousTitre::aLeNumero(int32_t numero) const
{
    // A raw number cell never has a number, even if its text is a signed decimal.
    return !brut(Numero) && numero >= 0 && numeroI == numero;
}

bool LigneSousTitre::tempsValide(int column) const
{
    // A time kept as milliseconds is in its canonical form, which is valid.
    return !brut(column) || ModeleTableau::tempsValide(autresI->cellules[column]);
}

double LigneSousTitre::debutEnSecondes() const
{
    return brut(Debut) ? autresI->debutS : enSecondes(debutMsI);
}

double LigneSousTitre::finEnSecondes() const
{
    return brut(Fin) ? autresI->finS : enSecondes(finMsI);
}

bool LigneSousTitre::operator==(const LigneSousTitre &o) const
{
    // Compares the written texts of the four cells; the identity is not compared, so two rows with
    // the same cells are equal whatever their identities.
    for (int c = 0; c < 4; ++c) {
        if (cellule(c) != o.cellule(c))
            return false;
    }
    return true;
}
