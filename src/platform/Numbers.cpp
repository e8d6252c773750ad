#include "platform/Numbers.h"

#include <QLocale>
#include <QVarLengthArray>

#include <bit>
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
    if (mantissaDigits == 0)
        return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        const bool negative = j < n && text[j] == u'-';
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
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

int nombreDeChiffres(uint64_t value)
{
    static constexpr uint64_t puissances[20] = {1ull,
                                                10ull,
                                                100ull,
                                                1000ull,
                                                10000ull,
                                                100000ull,
                                                1000000ull,
                                                10000000ull,
                                                100000000ull,
                                                1000000000ull,
                                                10000000000ull,
                                                100000000000ull,
                                                1000000000000ull,
                                                10000000000000ull,
                                                100000000000000ull,
                                                1000000000000000ull,
                                                10000000000000000ull,
                                                100000000000000000ull,
                                                1000000000000000000ull,
                                                10000000000000000000ull};
    // From the number of bits: log10(2) is about 1233 / 4096, which gives the count or one
    // less; the table of powers settles it.
    // Zero is counted as one, which has a digit too (the powers above 1 are even).
    const uint64_t v = value | 1;
    const int estime = (std::bit_width(v) * 1233) >> 12;
    return estime + 1 - (v < puissances[estime]);
}

namespace {

// The digits written in place from the right, two for each division: nothing is copied after
// it was written. Counted in unsigned arithmetic, where the smallest value has a magnitude too.
template <typename Caractere>
int ecrireEnDecimal(Caractere *out, int64_t value)
{
    int n = 0;
    uint64_t v = uint64_t(value);
    if (value < 0) {
        out[n++] = Caractere('-');
        v = 0 - v;
    }
    const int chiffres = nombreDeChiffres(v);
    static constexpr char paires[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    Caractere *at = out + n + chiffres;
    while (v >= 100) {
        const unsigned r = unsigned(v % 100);
        v /= 100;
        *--at = Caractere(paires[2 * r + 1]);
        *--at = Caractere(paires[2 * r]);
    }
    if (v >= 10) {
        *--at = Caractere(paires[2 * v + 1]);
        *--at = Caractere(paires[2 * v]);
    } else {
        *--at = Caractere('0' + v);
    }
    return n + chiffres;
}

} // namespace

int ecrireDecimal(char16_t *out, int64_t value)
{
    return ecrireEnDecimal(out, value);
}

int ecrireDecimal(char *out, int64_t value)
{
    return ecrireEnDecimal(out, value);
}

} // namespace Numbers
