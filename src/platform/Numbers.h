#pragma once

#include <QString>
#include <QStringView>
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

// Writes the decimal digits of the value, with a minus sign when it is negative, at `out`
// (11 characters at most for an Int32, 20 for an Int64); answers how many it wrote. The text is
// QString::number's.
int ecrireDecimal(char16_t *out, int64_t value);
// The same digits as bytes.
int ecrireDecimal(char *out, int64_t value);
// How many decimal digits the value has (1 for 0), counted without writing them.
int nombreDeChiffres(uint64_t value);

// A 64-bit sum brought back into Int32 range by saturation.
int32_t saturate(int64_t value);

// The decimal text of a Double, shortest form that reads back to the same value
// (integers without a fraction).
QString Str(double value);

} // namespace Numbers
