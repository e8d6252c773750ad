#pragma once

#include <QString>
#include <QStringView>

#include <bit>
#include <cstdint>

// The number functions every part of the program shares, so that a text or a Double
// becomes the same integer wherever it is read.
namespace Numbers {

// The number at the start of a text, read in the C locale: leading blanks, a sign, digits,
// a fraction and an exponent. A text that does not begin with a number gives 0.
double Val(QStringView text);
inline double Val(const QString &text) { return Val(QStringView(text)); }

// The one Double to Int32 conversion: round half away from zero, saturate at the Int32
// limits, NaN gives 0.
int32_t toInt32(double value);

// How many decimal digits the value has (1 for 0), counted without writing them.
inline int nombreDeChiffres(uint64_t value)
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
    // less; the table of powers settles it. Zero is counted as one, which has a digit too (the
    // powers above 1 are even).
    const uint64_t v = value | 1;
    const int estime = (std::bit_width(v) * 1233) >> 12;
    return estime + 1 - (v < puissances[estime]);
}

namespace Detail {

// The digits written in place from the right, two for each division: nothing is copied after
// it was written. Counted in unsigned arithmetic, where the smallest value has a magnitude too.
template <typename Caractere>
inline int ecrireEnDecimal(Caractere *out, int64_t value)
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

} // namespace Detail

// Writes the decimal digits of the value, with a minus sign when it is negative, at `out`
// (11 characters at most for an Int32, 20 for an Int64); answers how many it wrote. The text is
// QString::number's.
inline int ecrireDecimal(char16_t *out, int64_t value) { return Detail::ecrireEnDecimal(out, value); }
// The same digits as bytes.
inline int ecrireDecimal(char *out, int64_t value) { return Detail::ecrireEnDecimal(out, value); }

// A 64-bit sum brought back into Int32 range by saturation.
int32_t saturate(int64_t value);

// The decimal text of a Double, shortest form that reads back to the same value
// (integers without a fraction).
QString Str(double value);

} // namespace Numbers
