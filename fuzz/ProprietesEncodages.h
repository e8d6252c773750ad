#pragma once

// What must hold when any bytes are decoded in the encodings subtitle files come in. Shared by
// the fuzz target and the regression tests; each check answers the first fault found, or an
// empty text.

#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>

namespace ProprietesEncodages {

inline const QList<TextEncoding> &encodages()
{
    static const QList<TextEncoding> list = [] {
        QList<TextEncoding> all;
        for (const char *name : {"UTF-8", "ISO-8859-1", "windows-1252", "macintosh", "UTF-16",
                                 "UTF-16LE", "Shift_JIS", "GB18030", "Big5", "ISO-2022-JP"})
            all.append(TextEncoding(QByteArray(name)));
        return all;
    }();
    return list;
}

inline QString verifierUn(const TextEncoding &e, const QByteArray &bytes)
{
    const QString name = QString::fromLatin1(e.icuName());
    if (!e.isValid())
        return QStringLiteral("encoding unknown");
    const QString text = e.decode(bytes);
    // Only a byte-order mark may vanish whole: a bad or cut character becomes a replacement.
    if (text.isEmpty() && bytes.size() > 4)
        return QStringLiteral("%1: %2 bytes decoded to nothing").arg(name).arg(bytes.size());
    if (e.icuName() == "ISO-8859-1" && text != QString::fromLatin1(bytes))
        return QStringLiteral("ISO-8859-1: not one character per byte");
    if (e.icuName() == "UTF-8") {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString expected = utf8.decode(bytes);
        if (!utf8.hasError() && text != expected)
            return QStringLiteral("UTF-8: well-formed bytes decoded differently");
    }
    // Text that the encoding can hold comes back whole from its own bytes. A leading U+FEFF
    // would be taken for a byte-order mark.
    if (!text.startsWith(QChar(0xFEFF))) {
        const TextEncoding::Encoded encoded = e.encode(text);
        if (encoded.ok() && e.decode(encoded.bytes) != text)
            return QStringLiteral("%1: decoded text does not survive encoding").arg(name);
    }
    return QString();
}

inline QString verifier(const QByteArray &bytes)
{
    for (const TextEncoding &e : encodages()) {
        const QString fault = verifierUn(e, bytes);
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

} // namespace ProprietesEncodages
