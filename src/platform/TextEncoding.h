#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One text encoding of the platform's list (an ICU converter). A default-made encoding is
// none: it is not valid and converts nothing.
class TextEncoding
{
public:
    TextEncoding() = default;
    // By ICU converter name or alias; not valid when ICU does not know it.
    explicit TextEncoding(const QByteArray &name);

    bool isValid() const { return !m_icuName.isEmpty(); }
    // ICU's canonical converter name: two encodings are equal when they name one converter.
    QByteArray icuName() const { return m_icuName; }
    // Its MIME name, else its IANA name, else ICU's own name.
    QString internetName() const;

    // The encoding named by a UTF-8, UTF-16 or UTF-32 byte-order mark at the start of the
    // bytes; none when they start with no such mark.
    static TextEncoding byByteOrderMark(const QByteArray &bytes);

    // The bytes this encoding reads as the text: all of them, or those after a byte-order mark
    // of another encoding that this one would read as characters. The result shares the
    // bytes' memory and is valid while they are.
    QByteArray withoutForeignMark(const QByteArray &bytes) const;

    // The text of the bytes, without a byte-order mark. Bytes that are not valid in this
    // encoding give replacement characters.
    QString decode(const QByteArray &bytes) const;

    struct Decoded {
        QString text;
        qsizetype replacedBytes = 0;   // bytes not valid in the encoding
        qsizetype firstReplaced = -1;  // index in text of the first character put for them
    };
    // The same text, with an account of the bytes that were replaced.
    Decoded decodeReporting(const QByteArray &bytes) const;

    // The text of about the first `maximum` bytes: exactly the beginning of what decode gives
    // for all of them (a character cut by the limit is left out, not replaced).
    QString decodeBeginning(const QByteArray &bytes, qsizetype maximum) const;

    struct Encoded {
        QByteArray bytes;
        QString unmappable; // each character the encoding cannot hold, once, in order met
        QString error;      // a failure of the converter itself
        bool ok() const { return unmappable.isEmpty() && error.isEmpty(); }
    };
    // The bytes of the text; characters the encoding cannot hold are left out and reported.
    Encoded encode(const QString &text) const;

    bool operator==(const TextEncoding &o) const { return m_icuName == o.m_icuName; }

private:
    QByteArray m_icuName;
};

// UTF-8 bytes given piece by piece (a file as it is read), decoded as they come into the text
// that decode() gives for all of them at once, as long as they hold no fault. From the first
// piece with a byte that is not valid UTF-8 on, the bytes are kept as they are instead, from
// the very first: the general decoding then makes and counts the replacements.
class Utf8Pieces
{
public:
    // About how many bytes will come: the text is given room for them at once.
    explicit Utf8Pieces(qsizetype expectedBytes);

    void add(QByteArrayView piece);

    // After the last piece: true with the text, without a leading byte-order mark, when every
    // byte was valid UTF-8; false with all the bytes given otherwise (a character cut at the
    // end included).
    bool finish(QString &text, QByteArray &bytes);

private:
    void keepBytes(QByteArrayView piece);
    void append(const QChar *units, qsizetype count);
    void written(qsizetype count);

    QString m_text;
    qsizetype m_written = 0;
    char m_cut[4] = {};     // the bytes of a character cut at the end of the last piece
    qsizetype m_cutSize = 0;
    bool m_markLooked = false;
    bool m_mark = false;    // the bytes began with a UTF-8 byte-order mark
    bool m_valid = true;
    QByteArray m_bytes;     // once a fault is met
};
