#pragma once

// What must hold for any time code read from a text or from a number of seconds. Shared by the
// fuzz target and the regression tests; each check answers the first fault found, or an empty
// text.

#include "model/FTime.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace ProprietesFTime {

inline QString champs(const FTime &t)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(t.heures()).arg(t.minutes()).arg(t.secondes()).arg(t.millisecondes());
}

inline bool sansChampNegatif(const FTime &t)
{
    return t.heures() >= 0 && t.minutes() >= 0 && t.secondes() >= 0 && t.millisecondes() >= 0;
}

inline int64_t totalMs(const FTime &t)
{
    return ((int64_t(t.heures()) * 60 + t.minutes()) * 60 + t.secondes()) * 1000 + t.millisecondes();
}

// After the carry rule a field is never above its range; a negative field stays as it came.
inline QString retenues(const FTime &t, const QString &from)
{
    if (t.millisecondes() > 999 || t.secondes() > 59 || t.minutes() > 59)
        return QStringLiteral("%1 gives fields out of range %2").arg(from, champs(t));
    if (sansChampNegatif(t)) {
        const QString tag = t.tag();
        if (!FTime::isValidText(tag) || FTime(tag) != t)
            return QStringLiteral("%1: the text %2 does not read back").arg(from, tag);
    }
    return QString();
}

// The valid time texts are exactly: two hour digits, or the decimal text of 100 hours or more
// (up to the Int32 limit); two minute digits below 60; two second digits below 60; a comma and
// three millisecond digits.
inline QString texteValide(const QString &text)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9]{2}|[1-9][0-9]{2,}):[0-5][0-9]:[0-5][0-9],[0-9]{3}")));
    const QRegularExpressionMatch m = form.match(text);
    const bool expected = m.hasMatch() && m.captured(1).size() <= 10
                          && m.captured(1).toLongLong() <= std::numeric_limits<int32_t>::max();
    if (FTime::isValidText(text) != expected)
        return QStringLiteral("\"%1\" taken as %2 time text").arg(text, expected ? "an invalid" : "a valid");
    return QString();
}

// Seconds to time code keeps the time to the millisecond, for any number of whole seconds that
// an Int32 holds.
inline QString depuisSecondes(double x)
{
    const FTime t(x);
    QString fault = retenues(t, QStringLiteral("%1 s").arg(x, 0, 'g', 17));
    if (!fault.isEmpty())
        return fault;
    if (std::isfinite(x) && std::fabs(x) < 2e9 && std::fabs(t.toutEnSecondes() - x) > 0.0006)
        return QStringLiteral("%1 s became %2").arg(x, 0, 'g', 17).arg(t.tag());
    return QString();
}

// A sum keeps every millisecond when no field comes near the Int32 limits.
inline QString somme(const FTime &a, const FTime &b)
{
    const FTime s = a.ajouter(b);
    QString fault = retenues(s, QStringLiteral("the sum of %1 and %2").arg(champs(a), champs(b)));
    if (!fault.isEmpty())
        return fault;
    const auto small = [](const FTime &t) {
        const auto within = [](int32_t v) { return v > -(1 << 29) && v < (1 << 29); };
        return within(t.heures()) && within(t.minutes()) && within(t.secondes()) && within(t.millisecondes());
    };
    if (small(a) && small(b) && totalMs(s) != totalMs(a) + totalMs(b))
        return QStringLiteral("%1 plus %2 gives %3").arg(champs(a), champs(b), champs(s));
    return QString();
}

// The input is a time text; when it holds at least 8 bytes, its first 8 are also a number of
// seconds (a Double as the machine stores it).
inline QString verifier(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const FTime fromText(text);
    QString fault = retenues(fromText, QStringLiteral("\"%1\"").arg(text));
    if (fault.isEmpty())
        fault = texteValide(text);
    if (fault.isEmpty() && bytes.size() >= qsizetype(sizeof(double))) {
        double x = 0;
        std::memcpy(&x, bytes.constData(), sizeof x);
        fault = depuisSecondes(x);
        if (fault.isEmpty())
            fault = somme(fromText, FTime(x));
    }
    return fault;
}

} // namespace ProprietesFTime
