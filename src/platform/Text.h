#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Text helpers shared by the whole program.
//
// Characters are Unicode code points: a surrogate pair is one character. Character positions
// are 1-based; QString indices are 0-based UTF-16 offsets. Byte positions are 1-based offsets
// into the text's UTF-8 form.
namespace Text {

// The line end used inside the program. Readers turn every line end into it.
inline constexpr QLatin1String EndOfLine("\n");

// The text with every CR LF, CR CR LF and lone CR turned into LF.
QString toLineFeeds(QString text);
// The same, in place, for the units from `from` up to `to` of a text of `size` units (a CR
// before `to` may look at the two units after it): answers where the units rewritten end.
qsizetype toLineFeeds(char16_t *text, qsizetype from, qsizetype to, qsizetype size);

// The index of the first `unit` at or after `from` (0 or more), or -1. Eight units are looked
// at a time where the processor can, which on the short lines of subtitle files costs less
// than the general search.
inline qsizetype indexOfUnit(QStringView text, char16_t unit, qsizetype from = 0)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype n = text.size();
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i cherche = _mm_set1_epi16(short(unit));
    for (; n - i >= 8; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const auto trouves = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, cherche)));
        if (trouves != 0)
            return i + __builtin_ctz(trouves) / 2;
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == unit)
            return i;
    }
    return -1;
}

// How many LF the text holds; long texts are counted several units at a time.
qsizetype countLineFeeds(QStringView text);

// The number of characters (code points) of the text.
qsizetype length(const QString &text);

// The first `count` characters; the whole text when it is shorter, empty when count <= 0.
QString left(const QString &text, qsizetype count);

// The characters from the 1-based `position` on, `count` of them (all of the rest when
// count < 0). A position below 1 counts as 1; a position past the end gives the empty text.
QString mid(const QString &text, qsizetype position, qsizetype count = -1);

// The QString index where the character at the 1-based `position` begins. A position below 1
// gives 0; a position past the last character gives text.size().
qsizetype indexFromPosition(const QString &text, qsizetype position);

// The 1-based position of the character that holds the QString `index` (an index on the second
// half of a surrogate pair gives the pair's position). An index at or past the end gives
// length(text) + 1; a negative index gives 1.
qsizetype positionFromIndex(const QString &text, qsizetype index);

// The QString index of the first character whose UTF-8 form begins at or after the 1-based
// `bytePosition`. A byte position that falls inside a character therefore moves on to the next
// character, so a text is never cut inside a character. Below 1 gives 0; past the end gives
// text.size().
qsizetype indexFromBytePosition(const QString &text, qsizetype bytePosition);

// The 1-based byte position, in the text's UTF-8 form, of the first byte of the character that
// holds the QString `index`. An index at or past the end gives the UTF-8 size + 1.
qsizetype bytePositionFromIndex(const QString &text, qsizetype index);

// The rule of every search that ignores case: two texts match when they have the same
// characters after simple Unicode case folding, one character for one (QString's
// Qt::CaseInsensitive, QChar::toCaseFolded). "é" matches "É", "ß" does not match "ss".
// Answers the QString index of the first match at or after `fromIndex`, or -1.
qsizetype indexOfIgnoringCase(const QString &text, const QString &needle, qsizetype fromIndex = 0);

// How many QString units of one line the program lays out on screen: a longer line is shown
// cut (the text itself is never cut).
inline constexpr qsizetype CaracteresAffiches = 1000;

// The first `units` QString units of a text (one fewer when the cut would split a surrogate
// pair), then "…"; the text itself when it is no longer than that.
QString coupe(QStringView text, qsizetype units);

// A text as a field or label shows it when a line of it would be too long to lay out: every
// line longer than `units` QString units cut as `coupe` cuts it. A null string when no line is
// that long: the text is shown as it is.
QString lignesCoupees(QStringView text, qsizetype units);

} // namespace Text
