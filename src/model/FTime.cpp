#include "model/FTime.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

using Numbers::saturate;
using Numbers::toInt32;

namespace {

// The part of `text` from `from` up to the next `sep` (or the end); `from` moves past the
// separator, or to -1 when there is no further part.
QStringView nextPart(QStringView text, qsizetype &from, char16_t sep)
{
    const qsizetype end = text.indexOf(sep, from);
    const QStringView part = text.mid(from, end < 0 ? text.size() - from : end - from);
    from = end < 0 ? -1 : end + 1;
    return part;
}

// Reads the usual "H:M:S,ms" of plain digits, at most nine in each field and nothing
// around them; false for any other text. For such text each field's number is its digits.
bool lireChiffres(QStringView text, int32_t (&champs)[4])
{
    static constexpr char16_t separateurs[4] = {u':', u':', u',', 0};
    const char16_t *p = reinterpret_cast<const char16_t *>(text.data());
    const char16_t *const fin = p + text.size();
    for (int k = 0; k < 4; ++k) {
        int32_t value = 0;
        const char16_t *const debut = p;
        while (p < fin && *p >= u'0' && *p <= u'9' && p - debut < 9)
            value = value * 10 + (*p++ - u'0');
        if (p == debut)
            return false;
        champs[k] = value;
        if (k < 3) {
            if (p == fin || *p != separateurs[k])
                return false;
            ++p;
        }
    }
    return p == fin;
}

} // namespace

FTime::FTime(QStringView text)
{
    int32_t champs[4];
    if (lireChiffres(text, champs)) {
        heuresI = champs[0];
        minutesI = champs[1];
        secondesI = champs[2];
        millisecondesI = champs[3];
        check();
        return;
    }
    // As splitting on ":" then the third part on ",": further parts are ignored.
    qsizetype from = 0;
    heuresI = toInt32(Numbers::Val(nextPart(text, from, u':')));
    if (from >= 0)
        minutesI = toInt32(Numbers::Val(nextPart(text, from, u':')));
    if (from >= 0) {
        const QStringView sec = nextPart(text, from, u':');
        qsizetype s = 0;
        secondesI = toInt32(Numbers::Val(nextPart(sec, s, u',')));
        if (s >= 0)
            millisecondesI = toInt32(Numbers::Val(nextPart(sec, s, u',')));
    }
    check();
}

FTime::FTime(int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
    : millisecondesI(milliseconds), secondesI(seconds), heuresI(hours), minutesI(minutes)
{
    check();
}

FTime::FTime(double seconds)
{
    const double f = std::floor(seconds);
    secondesI = toInt32(f);
    const double a = 1000.0 * seconds;
    const double b = 1000.0 * f;
    millisecondesI = toInt32(a - b);
    check();
}

void FTime::check()
{
    // Carries go upward only; a negative field is kept as it is. Sums in 64 bits so that a
    // carry into a field near the Int32 limit saturates instead of wrapping.
    if (millisecondesI >= 1000) {
        secondesI = saturate(int64_t(secondesI) + millisecondesI / 1000);
        millisecondesI %= 1000;
    }
    if (secondesI >= 60) {
        minutesI = saturate(int64_t(minutesI) + secondesI / 60);
        secondesI %= 60;
    }
    if (minutesI >= 60) {
        heuresI = saturate(int64_t(heuresI) + minutesI / 60);
        minutesI %= 60;
    }
}

namespace {

// ajoutZero's zeros: one for each width from `width` down to 2 at which the value stays below
// 10^(width - 1). A negative value gets width - 1 of them before its sign, and a number wider
// than the width is never cut.
int32_t zerosDevant(int32_t value, int32_t width)
{
    int32_t zeros = 0;
    int64_t limite = 10; // 10^(w - 1)
    for (int32_t w = 2; w <= std::min(width, 11); ++w, limite *= 10) {
        if (value < limite)
            ++zeros;
    }
    // From width 12 on, 10^(w - 1) is above every Int32.
    return width > 11 ? zeros + (width - 11) : zeros;
}

// The value as ajoutZero writes it at width 2 or 3.
int ecrireAvecZeros(char16_t *out, int32_t value, int32_t width)
{
    const int32_t zeros = zerosDevant(value, width);
    for (int32_t k = 0; k < zeros; ++k)
        out[k] = u'0';
    return zeros + Numbers::ecrireDecimal(out + zeros, value);
}

} // namespace

QString FTime::ajoutZero(int32_t value, int32_t width)
{
    char16_t chiffres[12];
    const int n = Numbers::ecrireDecimal(chiffres, value);
    QString text(zerosDevant(value, width), u'0');
    text.append(reinterpret_cast<const QChar *>(chiffres), n);
    return text;
}

QString FTime::tag() const
{
    char16_t buf[kLongueurMax];
    const int n = ecrire(buf);
    return QString(reinterpret_cast<const QChar *>(buf), n);
}

int FTime::ecrire(char16_t *out) const
{
    // The usual time code: every field fits its width, so each is written in full.
    if (uint32_t(heuresI) < 100 && uint32_t(minutesI) < 100 && uint32_t(secondesI) < 100
        && uint32_t(millisecondesI) < 1000) {
        const auto deux = [](char16_t *at, uint32_t v) {
            at[0] = char16_t(u'0' + v / 10);
            at[1] = char16_t(u'0' + v % 10);
        };
        deux(out, uint32_t(heuresI));
        out[2] = u':';
        deux(out + 3, uint32_t(minutesI));
        out[5] = u':';
        deux(out + 6, uint32_t(secondesI));
        out[8] = u',';
        const uint32_t ms = uint32_t(millisecondesI);
        out[9] = char16_t(u'0' + ms / 100);
        deux(out + 10, ms % 100);
        return 12;
    }
    int n = ecrireAvecZeros(out, heuresI, 2);
    out[n++] = u':';
    n += ecrireAvecZeros(out + n, minutesI, 2);
    out[n++] = u':';
    n += ecrireAvecZeros(out + n, secondesI, 2);
    out[n++] = u',';
    n += ecrireAvecZeros(out + n, millisecondesI, 3);
    return n;
}

double FTime::toutEnSecondes() const
{
    const int64_t whole = int64_t(heuresI) * 3600 + int64_t(minutesI) * 60 + secondesI;
    return double(whole) + millisecondesI / 1000.0;
}

FTime FTime::ajouter(const FTime &other) const
{
    int64_t ms = int64_t(millisecondes()) + other.millisecondes();
    int64_t s = int64_t(secondes()) + other.secondes();
    int64_t m = int64_t(minutes()) + other.minutes();
    int64_t h = int64_t(heures()) + other.heures();
    if (ms >= 1000) {
        s += ms / 1000;
        ms %= 1000;
    }
    if (s >= 60) {
        m += s / 60;
        s %= 60;
    }
    if (m >= 60) {
        h += m / 60;
        m %= 60;
    }
    return FTime(saturate(h), saturate(m), saturate(s), saturate(ms));
}

bool FTime::isValidText(const QString &text)
{
    return FTime(text).tag() == text;
}
