#include "platform/TextEncoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>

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

} // namespace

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
    // UTF-16 needs at most two units per byte plus a few for a converter's pending state.
    QString text(qsizetype(bytes.size()) * 2 + 16, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(c.get(), reinterpret_cast<UChar *>(text.data()), int32_t(text.size()),
                                         bytes.constData(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return QString();
    text.truncate(length);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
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
