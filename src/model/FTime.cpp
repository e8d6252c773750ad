#include "model/FTime.h"

#include "platform/Numbers.h"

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

} // namespace

FTime::FTime(QStringView text)
{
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

QString FTime::ajoutZero(int32_t value, int32_t width)
{
    // One "0" for each width from `width` down to 2 at which the value stays below
    // 10^(width - 1): a negative value gets width - 1 zeros before its sign, and a number
    // wider than the width is never cut.
    int32_t zeros = 0;
    for (int32_t w = width; w > 1 && double(value) < std::pow(10.0, w - 1); --w)
        ++zeros;
    return QString(zeros, u'0') + QString::number(value);
}

QString FTime::tag() const
{
    QString text;
    text.reserve(13);
    text += ajoutZero(heuresI, 2);
    text += u':';
    text += ajoutZero(minutesI, 2);
    text += u':';
    text += ajoutZero(secondesI, 2);
    text += u',';
    text += ajoutZero(millisecondesI, 3);
    return text;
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
