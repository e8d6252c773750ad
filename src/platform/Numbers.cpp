#include "platform/Numbers.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace Numbers {

double Val(const QString &text)
{
    // Only the longest prefix that forms a C-locale number counts.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QByteArray buf;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        buf += char(text[i++].unicode());
    const qsizetype digitsStart = buf.size();
    while (i < n && text[i].unicode() < 128 && text[i].isDigit())
        buf += char(text[i++].unicode());
    if (i < n && text[i] == u'.') {
        buf += '.';
        ++i;
        while (i < n && text[i].unicode() < 128 && text[i].isDigit())
            buf += char(text[i++].unicode());
    }
    const QByteArray mantissa = buf.mid(digitsStart);
    if (mantissa.isEmpty() || mantissa == ".")
        return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        QByteArray exp("e");
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exp += char(text[j++].unicode());
        const qsizetype expDigits = j;
        while (j < n && text[j].unicode() < 128 && text[j].isDigit())
            exp += char(text[j++].unicode());
        if (j > expDigits)
            buf += exp;
    }
    if (buf.startsWith('+'))
        buf.remove(0, 1);
    double value = 0.0;
    const auto result = std::from_chars(buf.constData(), buf.constData() + buf.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return buf.startsWith('-') ? -std::numeric_limits<double>::infinity()
                                   : std::numeric_limits<double>::infinity();
    return result.ec == std::errc() ? value : 0.0;
}

int32_t toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = std::round(value); // halves go away from zero
    if (r >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

int32_t saturate(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

QString Str(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace Numbers
