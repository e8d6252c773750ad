#include "platform/Text.h"

namespace Text {

namespace {

// The number of QString units of the character that begins at index i.
qsizetype unitsAt(const QString &text, qsizetype i)
{
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return 2;
    return 1;
}

// The UTF-8 size of the character of `units` QString units that begins at index i.
// A lone surrogate is written as U+FFFD, three bytes.
qsizetype utf8Bytes(const QString &text, qsizetype i, qsizetype units)
{
    if (units == 2)
        return 4;
    const char16_t c = text.at(i).unicode();
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    return 3;
}

// One for every character: positions counted in characters.
qsizetype oneEach(const QString &, qsizetype, qsizetype) { return 1; }

// The index of the first character that begins at or after the 1-based position, each
// character taking `size` of the positions (the end of the text when none does).
template <typename Size>
qsizetype indexAt(const QString &text, qsizetype position, Size size)
{
    qsizetype i = 0;
    qsizetype at = 1; // the position where the character at i begins
    while (i < text.size() && at < position) {
        const qsizetype units = unitsAt(text, i);
        at += size(text, i, units);
        i += units;
    }
    return i;
}

// The 1-based position where the character holding the index begins, each character taking
// `size` of the positions; the position after the last character for an index past the end.
template <typename Size>
qsizetype positionAt(const QString &text, qsizetype index, Size size)
{
    qsizetype i = 0;
    qsizetype at = 1;
    while (i < text.size()) {
        const qsizetype units = unitsAt(text, i);
        if (index < i + units)
            return at;
        at += size(text, i, units);
        i += units;
    }
    return at;
}

} // namespace

qsizetype toLineFeeds(char16_t *text, qsizetype from, qsizetype to, qsizetype size)
{
    qsizetype written = from;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            text[written++] = u'\n';
            // CR LF and CR CR LF are one line end each.
            if (i + 2 < size && text[i + 1] == u'\r' && text[i + 2] == u'\n')
                i += 2;
            else if (i + 1 < size && text[i + 1] == u'\n')
                ++i;
        } else {
            text[written++] = c;
        }
    }
    return written;
}

QString toLineFeeds(QString text)
{
    const qsizetype first = text.indexOf(u'\r');
    if (first < 0)
        return text;
    // Rewritten in its own memory: the ends only get shorter.
    const qsizetype n = text.size();
    text.truncate(toLineFeeds(reinterpret_cast<char16_t *>(text.data()), first, n, n));
    text.squeeze();
    return text;
}

qsizetype countLineFeeds(QStringView text)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype n = text.size();
    qsizetype total = 0;
    qsizetype i = 0;
    // A block of fixed length the compiler turns into vector compares; its count fits 16 bits.
    constexpr qsizetype kBloc = 32;
    for (; i + kBloc <= n; i += kBloc) {
        uint16_t bloc = 0;
        for (qsizetype k = 0; k < kBloc; ++k)
            bloc += p[i + k] == u'\n';
        total += bloc;
    }
    for (; i < n; ++i)
        total += p[i] == u'\n';
    return total;
}

qsizetype length(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i += unitsAt(text, i))
        ++count;
    return count;
}

qsizetype indexFromPosition(const QString &text, qsizetype position)
{
    return indexAt(text, position, oneEach);
}

qsizetype positionFromIndex(const QString &text, qsizetype index)
{
    return positionAt(text, index, oneEach);
}

QString left(const QString &text, qsizetype count)
{
    if (count <= 0)
        return QString();
    return text.left(indexFromPosition(text, count + 1));
}

QString mid(const QString &text, qsizetype position, qsizetype count)
{
    const qsizetype from = indexFromPosition(text, position);
    if (count < 0)
        return text.mid(from);
    qsizetype to = from;
    for (qsizetype k = 0; k < count && to < text.size(); ++k)
        to += unitsAt(text, to);
    return text.mid(from, to - from);
}

qsizetype indexFromBytePosition(const QString &text, qsizetype bytePosition)
{
    return indexAt(text, bytePosition, utf8Bytes);
}

qsizetype bytePositionFromIndex(const QString &text, qsizetype index)
{
    return positionAt(text, index, utf8Bytes);
}

qsizetype indexOfIgnoringCase(const QString &text, const QString &needle, qsizetype fromIndex)
{
    return text.indexOf(needle, fromIndex, Qt::CaseInsensitive);
}

QString coupe(QStringView text, qsizetype units)
{
    if (text.size() <= units)
        return text.toString();
    qsizetype n = units;
    if (n > 0 && text[n - 1].isHighSurrogate())
        --n; // never half of a surrogate pair
    return text.left(n).toString() + QChar(0x2026);
}

QString lignesCoupees(QStringView text, qsizetype units)
{
    QString shown;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(u'\n', start);
        const qsizetype size = (end < 0 ? text.size() : end) - start;
        if (size > units) {
            if (shown.isNull())
                shown = text.left(start).toString();
            shown += coupe(text.mid(start, size), units);
        } else if (!shown.isNull()) {
            shown += text.mid(start, size);
        }
        if (end < 0)
            return shown;
        if (!shown.isNull())
            shown += u'\n';
        start = end + 1;
    }
}

} // namespace Text
