/*
 * Builds one list of ICU's converters, shown under captions. The common subtitle encodings of
 * kCommon come first, in its order and under its names, followed by the remaining converters
 * sorted by internet name as a reader would order them. The list is made once, on first use, and
 * available() mirrors it in the same order, so an index means the same entry in at(), caption()
 * and lastIndexOf(). proposed() guesses a file's encoding from its byte-order mark, then from
 * whether its bytes read as multi-byte UTF-8.
 */
#include "platform/Encodings.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstring>

namespace {

// The encodings subtitle files come in, in the order a user looks for them, by the names they
// go by.
const char *const kCommon[] = {
    "UTF-8",        "UTF-16LE",     "UTF-16BE",     "windows-1250", "windows-1251", "windows-1252",
    "windows-1253", "windows-1254", "windows-1255", "windows-1256", "windows-1257", "windows-1258",
    "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-3",   "ISO-8859-4",   "ISO-8859-5",   "ISO-8859-6",
    "ISO-8859-7",   "ISO-8859-8",   "ISO-8859-9",   "ISO-8859-10",  "ISO-8859-11",  "ISO-8859-13",
    "ISO-8859-14",  "ISO-8859-15",  "ISO-8859-16",  "KOI8-R",       "KOI8-U",       "IBM866",
    "Shift_JIS",    "EUC-JP",       "ISO-2022-JP",  "GB18030",      "GBK",          "GB2312",
    "Big5",         "Big5-HKSCS",   "EUC-KR",       "windows-874",  "macintosh",    "IBM437",
    "IBM850",
};

// One list entry: the encoding and the text shown for it.
struct Entry {
    TextEncoding encoding;
    QString caption;
};

// The value of the run of digits starting at `from`, and where the run ends.
QStringView digitsAt(const QString &text, qsizetype from, qsizetype &end)
{
    end = from;
    while (end < text.size() && text[end].isDigit())
        ++end;
    QStringView run = QStringView(text).sliced(from, end - from);
    // Leading zeros are dropped but one digit is always kept, so "0012" gives "12" and "000" gives
    // "0".
    while (run.size() > 1 && run.front() == u'0')
        run = run.sliced(1);
    return run;
}

// Names compared as a reader does: without case, and runs of digits by their value, so that
// "ISO-8859-2" comes before "ISO-8859-10".
bool readsBefore(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA, endB;
            const QStringView va = digitsAt(a, i, endA);
            const QStringView vb = digitsAt(b, j, endB);
            // Once leading zeros are gone, a longer run has a larger value: "10" against "2"
            // compares 2 digits to 1, so "2" comes first.
            if (va.size() != vb.size())
                return va.size() < vb.size();
            if (const int c = va.compare(vb); c != 0)
                return c < 0;
            i = endA;
            j = endB;
            continue;
        }
        // Other characters are compared after case folding, so "utf" and "UTF" read the same.
        const char16_t ca = a[i].toCaseFolded().unicode(), cb = b[j].toCaseFolded().unicode();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    // With one name a prefix of the other, the shorter remainder comes first.
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    // Names that read the same, such as "007" and "7", are still given a fixed order by their raw
    // text.
    return a < b;
}

QList<Entry> makeList()
{
    QList<Entry> rest;
    const int32_t n = ucnv_countAvailable();
    for (int32_t i = 0; i < n; ++i) {
        TextEncoding e{QByteArray(ucnv_getAvailableName(i))};
        // Only converters that make a valid TextEncoding are listed, under their internet names.
        if (e.isValid())
            rest.append({e, e.internetName()});
    }
    QList<Entry> list;
    for (const char *name : kCommon) {
        const TextEncoding e{QByteArray(name)};
        // Removing the match from rest keeps any encoding from being listed twice.
        const auto found = std::find_if(rest.begin(), rest.end(), [&e](const Entry &r) { return r.encoding == e; });
        if (found == rest.end())
            continue; // unknown to this ICU, or already listed under another name
        list.append({e, QString::fromLatin1(name)});
        rest.erase(found);
    }
    // The sort is stable, so entries with equal captions keep ICU's order.
    std::stable_sort(rest.begin(), rest.end(),
                     [](const Entry &a, const Entry &b) { return readsBefore(a.caption, b.caption); });
    list.append(rest);
    return list;
}

const QList<Entry> &entries()
{
    // Built once, on first call; later calls return the same list.
    static const QList<Entry> list = makeList();
    return list;
}

// Valid UTF-8 (no overlong form, surrogate or code point past U+10FFFF, nothing cut at the
// end) holding at least one character of more than one byte.
bool isMultiByteUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    bool multi = false;
    while (p < end) {
        // Eight ASCII bytes at a time.
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            // When no byte of the eight has its high bit set, all eight are ASCII and are skipped
            // together. The memcpy reads them without any alignment requirement.
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned char low = 0x80, high = 0xBF;
        // Lead bytes 0xC0 and 0xC1, and those above 0xF4, fall through to the last branch and are
        // refused, as UTF-8 allows no such lead byte.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            // These narrower second-byte ranges refuse overlong forms after 0xE0 and 0xF0,
            // surrogates after 0xED and code points past U+10FFFF after 0xF4.
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // The lead byte needs `more` bytes after it, so a sequence cut at the end of the data is
        // refused.
        if (end - p <= more)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int k = 2; k <= more; ++k) {
            if (p[k] < 0x80 || p[k] > 0xBF)
                return false;
        }
        p += more + 1;
        multi = true;
    }
    return multi;
}

} // namespace

const QList<TextEncoding> &Encodings::available()
{
    // Made once from entries(), in the same order, so its indices match caption().
    static const QList<TextEncoding> list = [] {
        QList<TextEncoding> all;
        for (const Entry &e : entries())
            all.append(e.encoding);
        return all;
    }();
    return list;
}

int Encodings::count()
{
    return int(available().size());
}

TextEncoding Encodings::at(int index)
{
    const QList<TextEncoding> &list = available();
    return index >= 0 && index < list.size() ? list.at(index) : TextEncoding();
}

QString Encodings::caption(int index)
{
    const QList<Entry> &list = entries();
    return index >= 0 && index < list.size() ? list.at(index).caption : QString();
}

TextEncoding Encodings::byInternetName(const QString &name)
{
    const QList<TextEncoding> &list = available();
    // Searched from the end, so when several entries share the name, the last one is returned.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).internetName() == name)
            return list.at(i);
    }
    return TextEncoding();
}

int Encodings::lastIndexOf(const TextEncoding &encoding)
{
    return int(available().lastIndexOf(encoding));
}

TextEncoding Encodings::proposed(const QByteArray &bytes, const TextEncoding &last)
{
    const TextEncoding byMark = TextEncoding::byByteOrderMark(bytes);
    if (byMark.isValid())
        return byMark;
    // Bytes that are all ASCII hold no multi-byte character and so give `last`.
    return isMultiByteUtf8(bytes) ? utf8() : last;
}

TextEncoding Encodings::utf8()
{
    return TextEncoding(QByteArrayLiteral("UTF-8"));
}

TextEncoding Encodings::latin1()
{
    return TextEncoding(QByteArrayLiteral("ISO-8859-1"));
}
