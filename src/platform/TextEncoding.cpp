#include "platform/TextEncoding.h"

#include "platform/LargeBuffers.h"

#include <QStringEncoder>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct ConverterCloser {
    void operator()(UConverter *c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openConverter(const QByteArray &name, QString *error)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(name.constData(), &status));
    if (U_FAILURE(status)) {
        if (error)
            *error = QString::fromLatin1(u_errorName(status));
        c.reset();
    }
    return c;
}

// Records each character that the encoding cannot hold and leaves it out.
void recordUnmappable(const void *context, UConverterFromUnicodeArgs *, const UChar *, int32_t,
                      UChar32 codePoint, UConverterCallbackReason reason, UErrorCode *status)
{
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR)
        return;
    auto *found = static_cast<QString *>(const_cast<void *>(context));
    const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t *>(&codePoint), 1);
    if (!found->contains(ch))
        found->append(ch);
    *status = U_ZERO_ERROR;
}

struct Replacements {
    const UChar *start = nullptr;
    qsizetype bytes = 0;
    qsizetype first = -1;
};

// Counts the bytes that are not valid, then puts the replacement character as usual.
void countReplaced(const void *context, UConverterToUnicodeArgs *args, const char *codeUnits,
                   int32_t length, UConverterCallbackReason reason, UErrorCode *status)
{
    if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR) {
        auto *found = static_cast<Replacements *>(const_cast<void *>(context));
        if (found->first < 0)
            found->first = args->target - found->start;
        found->bytes += length;
    }
    UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, args, codeUnits, length, reason, status);
}

// Decodes `length` bytes; without `flush`, an incomplete character at their end is left out.
// The text starts with room for one UTF-16 unit a byte, what every encoding of subtitle files
// needs at most, and grows only for one that gives more.
QString toText(UConverter *c, const char *bytes, qsizetype length, bool flush, Replacements *found)
{
    QString text(length + 16, Qt::Uninitialized);
    qsizetype written = 0;
    const char *source = bytes;
    UErrorCode status = U_ZERO_ERROR;
    if (found)
        ucnv_setToUCallBack(c, countReplaced, found, nullptr, nullptr, &status);
    for (;;) {
        auto *begin = reinterpret_cast<UChar *>(text.data());
        UChar *target = begin + written;
        if (found)
            found->start = begin;
        ucnv_toUnicode(c, &target, begin + text.size(), &source, bytes + length, nullptr, flush, &status);
        written = target - begin;
        if (status != U_BUFFER_OVERFLOW_ERROR)
            break;
        status = U_ZERO_ERROR;
        text.resize(text.size() + text.size() / 2 + 16);
    }
    if (U_FAILURE(status))
        return QString();
    text.truncate(written);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
        if (found && found->first > 0)
            --found->first;
    }
    return text;
}

bool isUtf8(const QByteArray &icuName)
{
    return icuName == "UTF-8";
}

// Decodes UTF-8 bytes that hold whole characters into `out` (room for as many units as
// bytes); answers the end of the units written, or nullptr at the first byte that is not
// valid UTF-8 as the Unicode standard defines it: a continuation byte without a lead, an
// overlong form, an encoded surrogate, a value beyond U+10FFFF, a character cut short.
// Runs of ASCII, most of a subtitle file, go sixteen bytes at a time.
QChar *decodeValidUtf8(QByteArrayView bytes, QChar *out)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *const end = p + bytes.size();
    auto *o = reinterpret_cast<char16_t *>(out);
    const auto suite = [](uchar c) { return (c & 0xC0) == 0x80; };
    while (p < end) {
#if defined(__SSE2__)
        if (end - p >= 16) {
            // Sixteen bytes widened at once; the ASCII ones before the first other byte are
            // kept. The room left holds at least as many units as the bytes left.
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o + 8), _mm_unpackhi_epi8(v, _mm_setzero_si128()));
            const unsigned autres = unsigned(_mm_movemask_epi8(v));
            if (autres == 0) {
                p += 16;
                o += 16;
                continue;
            }
            const int ascii = __builtin_ctz(autres);
            p += ascii;
            o += ascii;
        }
#endif
        const uchar c = *p;
        if (c < 0x80) {
            *o++ = c;
            ++p;
        } else if (c < 0xC2) { // a continuation byte, or the lead of an overlong form
            return nullptr;
        } else if (c < 0xE0) {
            if (end - p < 2 || !suite(p[1]))
                return nullptr;
            *o++ = char16_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (c < 0xF0) {
            if (end - p < 3 || !suite(p[1]) || !suite(p[2]) || (c == 0xE0 && p[1] < 0xA0)
                || (c == 0xED && p[1] >= 0xA0))
                return nullptr;
            *o++ = char16_t(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else if (c < 0xF5) {
            if (end - p < 4 || !suite(p[1]) || !suite(p[2]) || !suite(p[3]) || (c == 0xF0 && p[1] < 0x90)
                || (c == 0xF4 && p[1] >= 0x90))
                return nullptr;
            const char32_t u = (char32_t(c & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12)
                               | (char32_t(p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F);
            *o++ = QChar::highSurrogate(u);
            *o++ = QChar::lowSurrogate(u);
            p += 4;
        } else {
            return nullptr;
        }
    }
    return reinterpret_cast<QChar *>(o);
}

// UTF-8 bytes without a fault, decoded, like toText, without a leading byte-order mark; false
// when a byte is not valid (or a character is cut at the end), which is left to ICU so that
// every replacement is made and counted as it does.
bool fastUtf8Text(const QByteArray &bytes, QString &text)
{
    QByteArrayView in(bytes);
    if (in.startsWith("\xEF\xBB\xBF"))
        in = in.sliced(3);
    // Never more UTF-16 units than bytes.
    QString out(in.size(), Qt::Uninitialized);
    LargeBuffers::preferLargePages(out.constData(), out.size() * qsizetype(sizeof(QChar)));
    const QChar *end = decodeValidUtf8(in, out.data());
    if (!end)
        return false;
    out.truncate(end - out.constData());
    text = std::move(out);
    return true;
}

// A high surrogate not followed by a low one, or a low one not after a high one.
bool hasLoneSurrogate(QStringView text)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0xD800 || c > 0xDFFF)
            continue;
        if (c >= 0xDC00 || i + 1 == n || p[i + 1] < 0xDC00 || p[i + 1] > 0xDFFF)
            return true;
        ++i;
    }
    return false;
}

} // namespace

namespace {

struct ByteOrderMark {
    QByteArray mark;
    QByteArray name;
};

// The mark at the start of the bytes; none when they start with no such mark.
const ByteOrderMark *byteOrderMarkOf(const QByteArray &bytes)
{
    // UTF-32LE before UTF-16LE: its mark begins with UTF-16LE's.
    static const ByteOrderMark marks[] = {
        {QByteArrayLiteral("\xEF\xBB\xBF"), QByteArrayLiteral("UTF-8")},
        {QByteArray("\xFF\xFE\x00\x00", 4), QByteArrayLiteral("UTF-32LE")},
        {QByteArray("\x00\x00\xFE\xFF", 4), QByteArrayLiteral("UTF-32BE")},
        {QByteArrayLiteral("\xFF\xFE"), QByteArrayLiteral("UTF-16LE")},
        {QByteArrayLiteral("\xFE\xFF"), QByteArrayLiteral("UTF-16BE")},
    };
    for (const auto &m : marks) {
        if (bytes.startsWith(m.mark))
            return &m;
    }
    return nullptr;
}

} // namespace

namespace {

// How a file in the encoding is written: by which converter, and the byte-order mark put
// before what it writes.
struct FileForm {
    QByteArray converter;
    QByteArray mark; // put before what the converter writes
};

FileForm fileFormOf(const TextEncoding &encoding)
{
    // What the converter writes for the mark's character alone: the mark itself for UTF-16 and
    // UTF-32 with an order; two of them for those that write a mark of their own first, in
    // the machine's order unless their name gives one. Those are written big-endian, the order
    // of a text without a mark, unless their name says otherwise.
    static const QByteArray marks[] = {QByteArray("\xFE\xFF", 2), QByteArray("\x00\x00\xFE\xFF", 4),
                                       QByteArray("\xFF\xFE", 2), QByteArray("\xFF\xFE\x00\x00", 4)};
    const QByteArray name = encoding.icuName();
    const QByteArray own = encoding.encode(QString(QChar(0xFEFF))).bytes;
    for (const QByteArray &mark : marks) {
        if (own == mark)
            return {name, mark};
        if (own == mark + mark) {
            const QByteArray upper = name.toUpper();
            if (upper.contains("LE") || upper.contains("BE"))
                return {name, QByteArray()}; // the converter writes the mark itself
            return mark.size() == 2 ? FileForm{"UTF-16BE", marks[0]} : FileForm{"UTF-32BE", marks[1]};
        }
    }
    return {name, QByteArray()};
}

} // namespace

TextEncoding TextEncoding::byByteOrderMark(const QByteArray &bytes)
{
    const ByteOrderMark *m = byteOrderMarkOf(bytes);
    return m ? TextEncoding(m->name) : TextEncoding();
}

QByteArray TextEncoding::withoutForeignMark(const QByteArray &bytes) const
{
    const ByteOrderMark *m = byteOrderMarkOf(bytes);
    if (!m || !isValid() || TextEncoding(m->name) == *this)
        return bytes;
    // An encoding that reads the mark as a mark (UTF-16 with either order, say) keeps it.
    if (decode(m->mark).isEmpty())
        return bytes;
    const qsizetype n = m->mark.size();
    return QByteArray::fromRawData(bytes.constData() + n, bytes.size() - n);
}

TextEncoding::TextEncoding(const QByteArray &name)
{
    UErrorCode status = U_ZERO_ERROR;
    const char *canonical = ucnv_getAlias(name.constData(), 0, &status);
    if (U_SUCCESS(status) && canonical)
        m_icuName = QByteArray(canonical);
}

QString TextEncoding::internetName() const
{
    if (!isValid())
        return QString();
    for (const char *standard : {"MIME", "IANA"}) {
        UErrorCode status = U_ZERO_ERROR;
        const char *name = ucnv_getStandardName(m_icuName.constData(), standard, &status);
        if (U_SUCCESS(status) && name && *name)
            return QString::fromLatin1(name);
    }
    return QString::fromLatin1(m_icuName);
}

QString TextEncoding::decode(const QByteArray &bytes) const
{
    Converter c = isValid() ? openConverter(m_icuName, nullptr) : Converter();
    if (!c || bytes.isEmpty())
        return QString();
    QString text;
    if (isUtf8(m_icuName) && fastUtf8Text(bytes, text))
        return text;
    return toText(c.get(), bytes.constData(), bytes.size(), true, nullptr);
}

TextEncoding::Decoded TextEncoding::decodeReporting(const QByteArray &bytes) const
{
    Decoded result;
    Converter c = isValid() ? openConverter(m_icuName, nullptr) : Converter();
    if (!c || bytes.isEmpty())
        return result;
    if (isUtf8(m_icuName) && fastUtf8Text(bytes, result.text))
        return result;
    Replacements found;
    result.text = toText(c.get(), bytes.constData(), bytes.size(), true, &found);
    result.replacedBytes = found.bytes;
    result.firstReplaced = found.first;
    return result;
}

QString TextEncoding::decodeBeginning(const QByteArray &bytes, qsizetype maximum) const
{
    Converter c = isValid() ? openConverter(m_icuName, nullptr) : Converter();
    if (!c || bytes.isEmpty() || maximum <= 0)
        return QString();
    const bool all = maximum >= bytes.size();
    return toText(c.get(), bytes.constData(), all ? bytes.size() : maximum, all, nullptr);
}

TextEncoding::Encoded TextEncoding::encode(const QString &text) const
{
    Encoded result;
    if (!isValid()) {
        result.error = QStringLiteral("no encoding");
        return result;
    }
    Converter c = openConverter(m_icuName, &result.error);
    if (!c)
        return result;
    // Text without a lone surrogate has one UTF-8 form, which Qt's vectorised encoder writes.
    if (isUtf8(m_icuName) && !hasLoneSurrogate(text)) {
        // At most three bytes for each UTF-16 unit.
        QByteArray out(text.size() * 3, Qt::Uninitialized);
        LargeBuffers::preferLargePages(out.constData(), out.size());
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        const char *end = encoder.appendToBuffer(out.data(), text);
        out.truncate(end - out.constData());
        result.bytes = std::move(out);
        return result;
    }
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(c.get(), recordUnmappable, &result.unmappable, nullptr, nullptr, &status);
    const auto *source = reinterpret_cast<const UChar *>(text.constData());
    const int32_t needed = ucnv_fromUChars(c.get(), nullptr, 0, source, int32_t(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        result.error = QString::fromLatin1(u_errorName(status));
        return result;
    }
    result.unmappable.clear();
    ucnv_reset(c.get());
    status = U_ZERO_ERROR;
    result.bytes.resize(needed);
    ucnv_fromUChars(c.get(), result.bytes.data(), needed, source, int32_t(text.size()), &status);
    if (U_FAILURE(status)) {
        result.error = QString::fromLatin1(u_errorName(status));
        result.bytes.clear();
    }
    return result;
}

void EncodedPieces::Closer::operator()(UConverter *c) const { ucnv_close(c); }

EncodedPieces::EncodedPieces(const TextEncoding &encoding)
{
    if (!encoding.isValid()) {
        m_error = QStringLiteral("no encoding");
        return;
    }
    const FileForm form = fileFormOf(encoding);
    m_converter.reset(openConverter(form.converter, &m_error).release());
    if (!m_converter)
        return;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(m_converter.get(), recordUnmappable, &m_unmappable, nullptr, nullptr, &status);
    m_mark = form.mark;
    m_utf8 = isUtf8(form.converter);
}

EncodedPieces::~EncodedPieces() = default;

bool EncodedPieces::add(QStringView piece, bool last, QByteArray &out)
{
    out.truncate(0);
    if (!m_error.isEmpty())
        return false;
    // The converter may hold the first half of a pair from the piece before: once it has been
    // used, it takes every piece.
    if (m_utf8 && !m_converterUsed && !hasLoneSurrogate(piece)) {
        // At most three bytes for each UTF-16 unit.
        out.resize(piece.size() * 3);
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        const char *end = encoder.appendToBuffer(out.data(), piece);
        out.truncate(end - out.constData());
        return true;
    }
    m_converterUsed = true;
    UConverter *c = m_converter.get();
    out.resize((piece.size() + 16) * ucnv_getMaxCharSize(c));
    const auto *source = reinterpret_cast<const UChar *>(piece.data());
    const UChar *const sourceEnd = source + piece.size();
    qsizetype written = 0;
    UErrorCode status = U_ZERO_ERROR;
    for (;;) {
        char *begin = out.data();
        char *target = begin + written;
        ucnv_fromUnicode(c, &target, begin + out.size(), &source, sourceEnd, nullptr, last, &status);
        written = target - begin;
        if (status != U_BUFFER_OVERFLOW_ERROR)
            break;
        status = U_ZERO_ERROR;
        out.resize(out.size() + out.size() / 2 + 16);
    }
    if (U_FAILURE(status)) {
        m_error = QString::fromLatin1(u_errorName(status));
        out.truncate(0);
        return false;
    }
    out.truncate(written);
    // The mark before the first bytes: an empty text stays an empty file.
    if (!m_mark.isEmpty() && !out.isEmpty()) {
        out.prepend(m_mark);
        m_mark.clear();
    }
    return true;
}

namespace {

// How many bytes at the end of the piece begin a character that goes on beyond it: at most
// three, the lead byte of a longer sequence and the continuation bytes after it. Invalid
// bytes are left to the decoder, which reports them.
qsizetype cutAtEnd(QByteArrayView piece)
{
    const qsizetype n = piece.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const auto c = uchar(piece[n - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: its lead is further back
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

qsizetype Utf8Pieces::add(QByteArrayView piece, QChar *out)
{
    if (!m_valid)
        return -1;
    QChar *end = out;
    // The character cut at the end of the last piece, completed from the start of this one.
    QByteArrayView rest = piece;
    if (m_cutSize > 0) {
        const auto lead = uchar(m_cut[0]);
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const qsizetype taken = std::min(length - m_cutSize, rest.size());
        std::copy(rest.data(), rest.data() + taken, m_cut + m_cutSize);
        m_cutSize += taken;
        if (m_cutSize < length) // still cut: a piece of one or two bytes
            return 0;
        end = decodeValidUtf8(QByteArrayView(m_cut, length), end);
        if (!end) {
            m_valid = false;
            return -1;
        }
        m_cutSize = 0;
        rest = rest.sliced(taken);
    }
    const qsizetype cut = cutAtEnd(rest);
    end = decodeValidUtf8(rest.first(rest.size() - cut), end);
    if (!end) {
        m_valid = false;
        return -1;
    }
    std::copy(rest.end() - cut, rest.end(), m_cut);
    m_cutSize = cut;
    return written(out, end - out);
}

qsizetype Utf8Pieces::written(QChar *out, qsizetype count)
{
    // A byte-order mark first in the bytes is no character of the text: taken off once the
    // first character is there.
    if (count > 0 && !m_markLooked) {
        m_markLooked = true;
        if (out[0] == QChar(0xFEFF)) {
            std::copy(out + 1, out + count, out);
            --count;
        }
    }
    return count;
}
