#include "model/SousTitre.h"

#include "model/EnsembleSousTitres.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <limits>

namespace {

constexpr QStringView kArrow = u" --> ";
constexpr QLatin1String kArrowText(" --> ");

// The line of the piece that begins at `from`; `from` moves to the next line's beginning, or
// past the end of the piece when that was the last line.
QStringView nextLine(QStringView piece, qsizetype &from)
{
    const qsizetype end = Text::indexOfUnit(piece, u'\n', from);
    const QStringView line = piece.mid(from, (end < 0 ? piece.size() : end) - from);
    from = end < 0 ? piece.size() + 1 : end + 1;
    return line;
}

// Nothing but ASCII digits, at least one.
bool onlyDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return true;
}

// The number of a line of digits, as Numbers::toInt32(Numbers::Val(text)) reads it: its value,
// or the largest Int32 above that.
int32_t valueOfDigits(QStringView text)
{
    int64_t value = 0;
    for (const QChar c : text) {
        value = value * 10 + (c.unicode() - u'0');
        if (value >= std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
    }
    return int32_t(value);
}

bool isInvisibleFormat(QChar c)
{
    return c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0xFEFF) || c == QChar(0x200B);
}

QStringView withoutLeadingFormats(QStringView line)
{
    qsizetype k = 0;
    while (k < line.size() && isInvisibleFormat(line[k]))
        ++k;
    return line.mid(k);
}

// The index of the first " --> " at or after `from`, or -1. Most lines of a subtitle file
// hold no ">": looking for that character alone passes over them fastest.
qsizetype indexOfArrow(QStringView line, qsizetype from)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(line.data());
    for (qsizetype i = Text::indexOfUnit(line, u'>', from + 3); i >= 0; i = Text::indexOfUnit(line, u'>', i + 1)) {
        if (i + 1 < line.size() && p[i + 1] == u' ' && p[i - 1] == u'-' && p[i - 2] == u'-' && p[i - 3] == u' ')
            return i - 3;
    }
    return -1;
}

// A time line splits on " --> " into exactly two parts.
bool isTimeLine(QStringView line, QStringView &start, QStringView &end)
{
    line = withoutLeadingFormats(line);
    const qsizetype first = indexOfArrow(line, 0);
    if (first < 0 || indexOfArrow(line, first + kArrow.size()) >= 0)
        return false;
    start = line.left(first).trimmed();
    end = line.mid(first + kArrow.size()).trimmed();
    return true;
}

// Digits from `k`; answers how many.
qsizetype digits(QStringView text, qsizetype &k)
{
    const qsizetype from = k;
    while (k < text.size() && text[k] >= u'0' && text[k] <= u'9')
        ++k;
    return k - from;
}

// "H:MM:SS,mmm" (a full stop for the comma, one or more digits in each field) at the start.
bool beginsWithTimeCode(QStringView text)
{
    qsizetype k = 0;
    if (digits(text, k) == 0)
        return false;
    for (const char16_t separator : {u':', u':'}) {
        if (k >= text.size() || text[k] != separator)
            return false;
        ++k;
        if (digits(text, k) == 0)
            return false;
    }
    if (k >= text.size() || (text[k] != u',' && text[k] != u'.'))
        return false;
    ++k;
    return digits(text, k) > 0 && (k == text.size() || text[k] == u' ' || text[k] == u'\t');
}

// A time read from a time line, where a full stop may stand for the comma before the
// milliseconds ("00:00:01.500").
FTime timeOfLine(QStringView part)
{
    if (std::find(part.begin(), part.end(), u'.') == part.end())
        return FTime(part);
    const qsizetype c1 = part.indexOf(u':');
    const qsizetype c2 = c1 < 0 ? -1 : part.indexOf(u':', c1 + 1);
    if (c2 < 0)
        return FTime(part);
    const qsizetype c3 = part.indexOf(u':', c2 + 1);
    const QStringView seconds = part.mid(c2 + 1, c3 < 0 ? -1 : c3 - c2 - 1);
    const qsizetype dot = seconds.indexOf(u'.');
    if (dot < 0 || seconds.contains(u','))
        return FTime(part);
    QString fixed = part.toString();
    fixed[c2 + 1 + dot] = u',';
    return FTime(fixed);
}

// The leftmost "{digits}" at or after `from`: its index and length, or index -1.
qsizetype findFrame(QStringView text, qsizetype from, qsizetype &length)
{
    for (qsizetype i = text.indexOf(u'{', from); i >= 0; i = text.indexOf(u'{', i + 1)) {
        qsizetype j = i + 1;
        while (j < text.size() && text[j] >= u'0' && text[j] <= u'9')
            ++j;
        if (j > i + 1 && j < text.size() && text[j] == u'}') {
            length = j + 1 - i;
            return i;
        }
    }
    return -1;
}

QString withoutFirstFrame(const QString &text)
{
    qsizetype length = 0;
    const qsizetype at = findFrame(text, 0, length);
    return at < 0 ? text : QString(text).remove(at, length);
}

} // namespace

bool SousTitre::estChiffresSeuls(QStringView line)
{
    return onlyDigits(line);
}

namespace {

// A time code in the usual form at the start of `text`: two to nine digits of hours, then
// ":MM:SS,mmm". Answers its length, and the time in `t`, or 0.
qsizetype tempsUsuel(QStringView text, FTime *t)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype n = text.size();
    const auto chiffre = [](char16_t c) { return unsigned(c) - u'0'; }; // above 9 for any other
    qsizetype k = 0;
    int32_t heures = 0;
    while (k < n && k < 9 && chiffre(p[k]) <= 9)
        heures = heures * 10 + int32_t(chiffre(p[k++]));
    if (k < 2 || n - k < 10)
        return 0;
    const char16_t *q = p + k;
    const unsigned m1 = chiffre(q[1]), m2 = chiffre(q[2]), s1 = chiffre(q[4]), s2 = chiffre(q[5]);
    const unsigned ms1 = chiffre(q[7]), ms2 = chiffre(q[8]), ms3 = chiffre(q[9]);
    if ((q[0] != u':') | (q[3] != u':') | (q[6] != u',') | (m1 > 9) | (m2 > 9) | (s1 > 9) | (s2 > 9) | (ms1 > 9)
        | (ms2 > 9) | (ms3 > 9))
        return 0;
    if (t)
        *t = FTime(heures, int32_t(m1 * 10 + m2), int32_t(s1 * 10 + s2), int32_t(ms1 * 100 + ms2 * 10 + ms3));
    return k + 10;
}

// A time line in the usual form: its two times, or false.
bool ligneDeTempsUsuelle(QStringView line, FTime *debut, FTime *fin)
{
    const qsizetype d = tempsUsuel(line, debut);
    if (d == 0 || !line.mid(d).startsWith(kArrow))
        return false;
    const QStringView reste = line.mid(d + kArrow.size());
    return tempsUsuel(reste, fin) == reste.size();
}

} // namespace

bool SousTitre::estLigneDeTempsUsuelle(QStringView line)
{
    return ligneDeTempsUsuelle(line, nullptr, nullptr);
}

bool SousTitre::estLigneBlanche(QStringView line)
{
    for (const QChar c : line) {
        if (c != u' ' && c != u'\t' && !isInvisibleFormat(c))
            return false;
    }
    return true;
}

bool SousTitre::estNombreSeul(QStringView line)
{
    line = withoutLeadingFormats(line).trimmed();
    qsizetype k = 0;
    return digits(line, k) > 0 && k == line.size();
}

bool SousTitre::estLigneDeTemps(QStringView line)
{
    QStringView start, end;
    return isTimeLine(line, start, end);
}

bool SousTitre::estLigneDeTempsValide(QStringView line)
{
    // The start's time code is the first thing on the line after blanks: a line that begins
    // otherwise is not looked for an arrow.
    const QStringView visible = withoutLeadingFormats(line);
    qsizetype k = 0;
    while (k < visible.size() && visible[k].isSpace())
        ++k;
    if (k == visible.size() || visible[k] < u'0' || visible[k] > u'9')
        return false;
    QStringView start, end;
    return isTimeLine(line, start, end) && beginsWithTimeCode(start) && beginsWithTimeCode(end);
}

bool SousTitre::estLigneDeNumero(QStringView line)
{
    // Digits alone are no time line, and a number alone.
    if (onlyDigits(withoutLeadingFormats(line)))
        return true;
    // The number first: most lines that are no number are looked at no further.
    return (Numbers::Val(withoutLeadingFormats(line)) > 0 || estNombreSeul(line)) && !estLigneDeTemps(line);
}

SousTitre::SousTitre(const FTime &debut, const FTime &fin, const QString &texte)
    : Texte(texte), Debut(debut), Fin(fin)
{
}

SousTitre::SousTitre(QStringView piece, double framesParSeconde)
{
    if (EnsembleSousTitres::defineType(piece) == TypeFrames)
        lireFrames(piece, framesParSeconde);
    else
        lireSubRip(piece);
}

// A piece that begins with the usual lines, a number of digits alone and a time line in the
// usual form, is read as the lines below read it, without looking for anything else.
bool SousTitre::lireSubRipUsuel(QStringView piece)
{
    const qsizetype numero = Text::indexOfUnit(piece, u'\n');
    if (numero <= 0 || !estChiffresSeuls(piece.first(numero)))
        return false;
    const qsizetype temps = numero + 1;
    const qsizetype finTemps = Text::indexOfUnit(piece, u'\n', temps);
    FTime debut, fin;
    if (!ligneDeTempsUsuelle(piece.mid(temps, (finTemps < 0 ? piece.size() : finTemps) - temps), &debut, &fin))
        return false;
    Numero = valueOfDigits(piece.first(numero));
    Debut = debut;
    Fin = fin;
    qsizetype lineStart = finTemps < 0 ? piece.size() + 1 : finTemps + 1;
    while (lineStart < piece.size() && piece[lineStart] == u'\n')
        ++lineStart;
    if (lineStart < piece.size())
        Texte = piece.mid(lineStart).toString();
    return true;
}

void SousTitre::lireSubRip(QStringView piece)
{
    if (lireSubRipUsuel(piece))
        return;
    qsizetype from = 0;
    qsizetype lineStart = from;
    QStringView line = nextLine(piece, from);
    QStringView start, end;
    // The number line is optional; a first line that is a time line is never taken for one.
    if (estLigneDeNumero(line)) {
        const QStringView number = withoutLeadingFormats(line);
        Numero = onlyDigits(number) ? valueOfDigits(number) : Numbers::toInt32(Numbers::Val(number));
        if (from > piece.size())
            return;
        lineStart = from;
        line = nextLine(piece, from);
    }
    if (isTimeLine(line, start, end)) {
        Debut = timeOfLine(start);
        Fin = timeOfLine(end);
        lineStart = from;
    }
    // The remaining lines joined by LF are the rest of the piece, less the empty lines before
    // the first one that holds something.
    while (lineStart < piece.size() && piece[lineStart] == u'\n')
        ++lineStart;
    if (lineStart < piece.size())
        Texte = piece.mid(lineStart).toString();
}

void SousTitre::lireFrames(QStringView line, double framesParSeconde)
{
    qsizetype firstLength = 0, secondLength = 0;
    const qsizetype first = findFrame(line, 0, firstLength);
    const qsizetype second = first < 0 ? -1 : findFrame(line, first + firstLength, secondLength);
    if (second >= 0 && framesParSeconde > 0) {
        const double startFrame = Numbers::Val(line.mid(first + 1, firstLength - 2));
        const double endFrame = Numbers::Val(line.mid(second + 1, secondLength - 2));
        Debut = FTime(startFrame / framesParSeconde);
        Fin = FTime(endFrame / framesParSeconde);
    }
    Texte = withoutFirstFrame(withoutFirstFrame(line.toString()));
    Texte.replace(u'|', u'\n');
}

FTime SousTitre::getDuree() const
{
    return FTime(Fin.toutEnSecondes() - Debut.toutEnSecondes());
}

bool SousTitre::aUneDuree() const
{
    // A difference at or below 0 makes no positive time; above 0, FTime keeps its whole
    // seconds and rounds the rest to the nearest millisecond, half away from zero: it is
    // above 0 from half a millisecond on.
    return 1000.0 * (Fin.toutEnSecondes() - Debut.toutEnSecondes()) >= 0.5;
}

void SousTitre::decalerVersLaFin(const FTime &amount)
{
    const double by = amount.toutEnSecondes();
    Debut = FTime(Debut.toutEnSecondes() + by);
    Fin = FTime(Fin.toutEnSecondes() + by);
}

void SousTitre::decalerVersLeDebut(const FTime &amount)
{
    const double by = amount.toutEnSecondes();
    if (Debut.toutEnSecondes() - by > 0) {
        Debut = FTime(Debut.toutEnSecondes() - by);
        Fin = FTime(Fin.toutEnSecondes() - by);
    } else {
        Debut = FTime();
        Fin = FTime(Fin.toutEnSecondes());
    }
}

QString SousTitre::formater(int32_t type, double framesParSeconde) const
{
    QString out;
    ajouterFormate(out, type, framesParSeconde);
    return out;
}

void SousTitre::ajouterFormate(QString &out, int32_t type, double framesParSeconde) const
{
    if (type == TypeSubRip) {
        // Number, LF, "start --> end" and LF, written at once.
        char16_t head[12 + 1 + 2 * FTime::kLongueurMax + kArrow.size() + 1];
        int n = Numbers::ecrireDecimal(head, Numero);
        head[n++] = u'\n';
        n += Debut.ecrire(head + n);
        for (const QChar c : kArrow)
            head[n++] = c.unicode();
        n += Fin.ecrire(head + n);
        head[n++] = u'\n';
        out.append(reinterpret_cast<const QChar *>(head), n);
        out += Texte;
    } else if (type == TypeFrames) {
        QString text = Texte;
        text.replace(Text::EndOfLine, QLatin1String("|"));
        out += QLatin1Char('{') + Numbers::Str(Debut.toutEnSecondes() * framesParSeconde)
               + QLatin1String("}{") + Numbers::Str(Fin.toutEnSecondes() * framesParSeconde)
               + QLatin1Char('}') + text;
    }
}
