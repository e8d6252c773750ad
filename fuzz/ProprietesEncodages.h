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

struct Encodage {
    TextEncoding encodage;
    // Every byte sequence of a stateless encoding stands for characters, so its decoded text
    // is empty only for a byte-order mark. Stateful and compressing encodings have sequences
    // that only change the state (shifts, escapes, window definitions, resets).
    bool sansEtat;
    // Decoding and encoding are each other's inverse on the text that the encoding holds.
    // ICU's ISCII decoder turns some joiners into signs that its encoder writes otherwise.
    bool allerRetour;
};

inline const QList<Encodage> &encodages()
{
    static const QList<Encodage> list = [] {
        QList<Encodage> all;
        for (const char *name : {"UTF-8", "ISO-8859-1", "windows-1252", "macintosh", "UTF-16",
                                 "UTF-16LE", "UTF-32", "Shift_JIS", "GB18030", "Big5"})
            all.append({TextEncoding(QByteArray(name)), true, true});
        for (const char *name : {"ISO-2022-JP", "HZ", "UTF-7", "SCSU", "BOCU-1", "LMBCS-1", "ibm-1390"})
            all.append({TextEncoding(QByteArray(name)), false, true});
        all.append({TextEncoding(QByteArray("ISCII,version=0")), false, false});
        return all;
    }();
    return list;
}

inline QString verifierUn(const Encodage &en, const QByteArray &bytes)
{
    const TextEncoding &e = en.encodage;
    const QString name = QString::fromLatin1(e.icuName());
    if (!e.isValid())
        return QStringLiteral("encoding unknown");
    const QString text = e.decode(bytes);
    // A bad or cut character becomes a replacement character: the text is never lost whole.
    // (Up to two marks may go: the one the converter itself takes, and one more.)
    if (en.sansEtat && text.isEmpty() && bytes.size() > 8)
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
    if (en.allerRetour && !text.startsWith(QChar(0xFEFF))) {
        const TextEncoding::Encoded encoded = e.encode(text);
        if (encoded.ok() && e.decode(encoded.bytes) != text)
            return QStringLiteral("%1: decoded text does not survive encoding").arg(name);
    }
    return QString();
}

inline QString verifier(const QByteArray &bytes)
{
    for (const Encodage &e : encodages()) {
        const QString fault = verifierUn(e, bytes);
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

} // namespace ProprietesEncodages
