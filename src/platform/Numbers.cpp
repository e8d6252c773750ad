/*
 * Converts between text, Double and Int32 the same way everywhere. Val copies the longest C-locale
 * number prefix into a small char buffer and parses it with std::from_chars, turning overflow into
 * infinity and underflow into zero; toInt32 and saturate clamp at the Int32 limits, and Str prints
 * integral values without a fraction.
 */
#include "platform/Numbers.h"

#include <QLocale>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace Numbers {

namespace {

bool isAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

} // namespace

double Val(QStringView text)
{
    // Only the longest prefix that forms a C-locale number counts.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QVarLengthArray<char, 64> buf;
    // Only a minus is copied: std::from_chars accepts no leading plus, so a plus is skipped.
    if (i < n && text[i] == u'-')
        buf.append('-');
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype mantissaDigits = 0;
    while (i < n && isAsciiDigit(text[i])) {
        buf.append(char(text[i++].unicode()));
        ++mantissaDigits;
    }
    if (i < n && text[i] == u'.') {
        buf.append('.');
        ++i;
        while (i < n && isAsciiDigit(text[i])) {
            buf.append(char(text[i++].unicode()));
            ++mantissaDigits;
        }
    }
    // No digit on either side of the point, as in ".", "-" or "abc", gives 0 before any exponent
    // is looked at.
    if (mantissaDigits == 0)
        return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        const bool negative = j < n && text[j] == u'-';
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        // The exponent counts only when a digit follows its sign: "2e+" is read as 2.
        if (j < n && isAsciiDigit(text[j])) {
            buf.append('e');
            if (negative)
                buf.append('-');
            while (j < n && isAsciiDigit(text[j]))
                buf.append(char(text[j++].unicode()));
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(buf.constData(), buf.constData() + buf.size(), value);
    // A negative exponent out of range is underflow, else overflow by sign: "1e-400" gives 0,
    // "-1e400" negative infinity.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives infinity; too small a magnitude gives zero.
        if (std::string_view(buf.constData(), buf.size()).find("e-") != std::string_view::npos)
            return 0.0;
        return buf.front() == '-' ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
    }
    return result.ec == std::errc() ? value : 0.0;
}

int32_t toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    // 2.5 gives 3 and -2.5 gives -3; the clamping below works on the rounded value.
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
    // Integral values under 1e15 print as integers, 3.0 as "3" and -0.0 as "0"; the rest,
    // infinities and NaN included, take the shortest form.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace Numbers
