#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>

struct UConverter;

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

// A text given piece by piece (a file as it is written), each piece encoded as it comes: one
// after the other, the bytes are the file of the whole text in the encoding: for UTF-16 and
// UTF-32 the byte-order mark of the order their name gives first, then the text, as encode()
// gives it (those without an order in their name are written big-endian, after the big-endian
// mark); no mark for any other encoding, UTF-8 included. Characters the encoding cannot hold
// are left out and reported, as encode() does.
class EncodedPieces
{
public:
    explicit EncodedPieces(const TextEncoding &encoding);
    ~EncodedPieces();
    EncodedPieces(const EncodedPieces &) = delete;
    EncodedPieces &operator=(const EncodedPieces &) = delete;

    // Puts the bytes of the piece in `out`, in place of what it held (its room is kept);
    // `last` for the last piece. False at a failure of the converter (error()), for that piece
    // and every one after it.
    bool add(QStringView piece, bool last, QByteArray &out);

    // Each character the encoding cannot hold, once, in the order met so far.
    const QString &unmappable() const { return m_unmappable; }
    const QString &error() const { return m_error; }

private:
    struct Closer {
        void operator()(UConverter *c) const;
    };
    std::unique_ptr<UConverter, Closer> m_converter;
    QByteArray m_mark;       // still to be written before the first bytes
    bool m_utf8 = false;     // pieces without a lone surrogate go to Qt's encoder
    bool m_converterUsed = false;
    QString m_unmappable;
    QString m_error;
};

// UTF-8 bytes given piece by piece (a file as it is read), each piece decoded as it comes into
// room the caller gives: one after the other, the units are the text that decode() gives for
// all the bytes at once, as long as they hold no fault (a byte that is not valid UTF-8, or a
// character cut at the end).
class Utf8Pieces
{
public:
    // The most units a piece of that many bytes gives: a character cut at the end of the piece
    // before is completed by it.
    static constexpr qsizetype room(qsizetype bytes) { return bytes + 2; }

    // Decodes the piece at `out`, room(piece.size()) units; answers how many it wrote, or -1
    // at a fault (and for every piece after it).
    qsizetype add(QByteArrayView piece, QChar *out);

    // After the last piece: whether every byte was valid UTF-8, no character left cut.
    bool finish() const { return m_valid && m_cutSize == 0; }

private:
    qsizetype written(QChar *out, qsizetype count);

    char m_cut[4] = {};     // the bytes of a character cut at the end of the last piece
    qsizetype m_cutSize = 0;
    bool m_markLooked = false;
    bool m_valid = true;
};
