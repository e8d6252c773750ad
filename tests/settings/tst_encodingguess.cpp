/*
 * Checks the encoding proposed for a subtitle file's bytes, and the encoding dialog that opens on
 * that proposal. Encodings::proposed takes the bytes and the last stored answer, and the first
 * test pins down which of the two wins. The other tests open Wencodage on the same kinds of bytes
 * and read its pop-up, its preview and, after a click, the stored Glo_MasterEncoding. Each test
 * function starts from the defaults restored by init(), because the dialog test stores a new
 * answer.
 */
#include "common/TestRegistry.h"
#include "platform/Encodings.h"
#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "settings/Wencodage.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QtTest>

namespace {

// One SRT cue whose third line holds accented letters, guillemets and a euro sign. UTF-8, UTF-16
// and single-byte encodings give different bytes for it, so a wrong reading shows in the preview.
const QString kText = QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\nDeuxième « essai » à 5 €\n");

// Encodes text in the named encoding through the project's own encoder and keeps only the bytes;
// any report of characters the encoding lacks is dropped.
QByteArray in(const char *encoding, const QString &text = kText)
{
    return Encodings::byInternetName(QString::fromLatin1(encoding)).encode(text).bytes;
}

// Qt's encoder with default flags writes no byte order mark, so rows that need a mark prepend it
// themselves.
QByteArray utf16le(const QString &text)
{
    return QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text));
}

} // namespace

// The encoding the question proposes for a file: the one the bytes tell, else the last answer.
class TestEncodingGuess : public QObject
{
    Q_OBJECT
private slots:
    void init() { Globales::defaultGlobales(); }

    void proposed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("expected");

        const QByteArray ascii = "1\n00:00:01,000 --> 00:00:02,000\nHello\n";
        QTest::newRow("UTF-16LE mark") << QByteArray("\xFF\xFE") + utf16le(kText) << "UTF-8" << "UTF-16LE";
        // The explicit length 4 is needed because a zero byte follows the mark, and a plain C
        // string would end there after two bytes.
        QTest::newRow("UTF-16BE mark") << QByteArray("\xFE\xFF\x00" "1", 4) << "UTF-8" << "UTF-16BE";
        // The mark wins over the content: the bytes after it are windows-1252 and not valid UTF-8,
        // yet UTF-8 is proposed.
        QTest::newRow("UTF-8 mark on windows-1252 bytes")
            << QByteArray("\xEF\xBB\xBF") + in("windows-1252") << "windows-1252" << "UTF-8";
        QTest::newRow("UTF-8 accents") << in("UTF-8") << "windows-1252" << "UTF-8";
        // The only non-ASCII bytes come after two whole ASCII cues, so detection has to look
        // beyond the start of the data.
        QTest::newRow("UTF-8 past the first eight bytes")
            << ascii + ascii + QByteArray("caf\xC3\xA9") << "ISO-8859-15" << "UTF-8";
        QTest::newRow("four-byte character") << QByteArray("smile \xF0\x9F\x98\x80") << "windows-1252" << "UTF-8";
        // Pure ASCII reads the same in UTF-8 and in the last answer, so the last answer is kept.
        QTest::newRow("ASCII only: the last answer") << ascii << "windows-1252" << "windows-1252";
        // Invalid UTF-8 falls back to the last answer as it stands. ISO-8859-15 is kept although
        // the bytes are windows-1252, so no single-byte encoding is guessed from content.
        QTest::newRow("windows-1252 accents: the last answer") << in("windows-1252") << "ISO-8859-15"
                                                               << "ISO-8859-15";
        QTest::newRow("no bytes: the last answer") << QByteArray() << "KOI8-R" << "KOI8-R";
        // Bytes that only look like UTF-8 are not taken for it.
        QTest::newRow("UTF-8, then one windows-1252 byte")
            << in("UTF-8") + QByteArray("caf\xE9") << "windows-1252" << "windows-1252";
        // C3 starts a two-byte character, but the data ends right after it.
        QTest::newRow("character cut at the end") << QByteArray("caf\xC3") << "windows-1252" << "windows-1252";
        // C0 AF writes '/' in two bytes instead of one, an overlong form that UTF-8 forbids.
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << "windows-1252" << "windows-1252";
        // E0 80 AF is the same '/' in three bytes.
        QTest::newRow("overlong three bytes") << QByteArray("a\xE0\x80\xAF") << "windows-1252" << "windows-1252";
        // ED A0 80 would encode U+D800, a UTF-16 surrogate, which UTF-8 may not carry.
        QTest::newRow("surrogate") << QByteArray("a\xED\xA0\x80") << "windows-1252" << "windows-1252";
        // F4 90 80 80 would be U+110000, one past the last code point.
        QTest::newRow("past U+10FFFF") << QByteArray("a\xF4\x90\x80\x80") << "windows-1252" << "windows-1252";
        // 80 is a continuation byte with no lead byte before it.
        QTest::newRow("lone continuation byte") << QByteArray("a\x80z") << "windows-1252" << "windows-1252";
        // The edges just inside the rules: U+D7FF just before the surrogates, U+E000 just after
        // them, and U+10FFFF, the last code point.
        QTest::newRow("last valid characters")
            << QByteArray("\xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF") << "windows-1252" << "UTF-8";
    }
    void proposed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, last);
        QFETCH(QString, expected);
        // Compared by internet name, so each row's strings must be exactly the names the encodings
        // report.
        QCOMPARE(Encodings::proposed(bytes, Encodings::byInternetName(last)).internetName(), expected);
    }

    // The question opens on the proposal and previews the file in it; OK stores it.
    void dialogOpensOnTheProposal_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("row");
        QTest::newRow("UTF-16LE with a mark") << QByteArray("\xFF\xFE") + utf16le(kText) << "UTF-16LE";
        QTest::newRow("UTF-8 without a mark") << in("UTF-8") << "UTF-8";
        QTest::newRow("windows-1252: the last answer") << in("windows-1252") << "windows-1252";
    }
    void dialogOpensOnTheProposal()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, row);
        // The last answer is windows-1252. The third row therefore shows the fallback, while the
        // first two show what the bytes tell.
        Globales::Glo_MasterEncoding = Encodings::byInternetName(QStringLiteral("windows-1252"));
        // Declared before the dialog, so it is destroyed after it.
        FakeSystemServices fake;
        Wencodage dialog(QStringLiteral("subtitles.srt"), bytes);
        QCOMPARE(dialog.PMencodages->currentText(), row);
        // Every row previews as kText, which shows the UTF-16LE mark is not displayed as a
        // character.
        QCOMPARE(dialog.EFpreview->toPlainText(), kText);
        dialog.PushButton1->click();
        // After the click, the stored answer is the row the dialog opened on; in the first two
        // rows this replaces windows-1252.
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), row);
    }

    // Another encoding than the mark's reads the bytes after the mark: the preview shows
    // neither the mark's bytes as characters nor the mark's own reading.
    void dialogReadsAfterAForeignMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("preview");
        QTest::newRow("UTF-8 mark, windows-1252 bytes")
            << QByteArray("\xEF\xBB\xBF") + in("windows-1252") << "windows-1252" << kText;
        // The UTF-8 mark is skipped even when ISO-8859-1 is chosen, and C3 A9 is then read as two
        // Latin-1 characters.
        QTest::newRow("UTF-8 mark, ISO-8859-1 chosen on UTF-8 bytes")
            << QByteArray("\xEF\xBB\xBF") + QByteArray("caf\xC3\xA9") << "ISO-8859-1"
            << QString::fromUtf8("cafÃ©");
        QTest::newRow("UTF-16LE mark, UTF-16 reads the mark itself")
            << QByteArray("\xFF\xFE") + utf16le(kText) << "UTF-16" << kText;
        QTest::newRow("UTF-16LE mark, its own encoding") << QByteArray("\xFF\xFE") + utf16le(kText) << "UTF-16LE"
                                                         << kText;
    }
    void dialogReadsAfterAForeignMark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, chosen);
        QFETCH(QString, preview);
        Wencodage dialog(QStringLiteral("subtitles.srt"), bytes);
        // findText gives -1 for a name that is not in the pop-up, which would clear the selection;
        // the next check catches that case.
        dialog.PMencodages->setCurrentIndex(dialog.PMencodages->findText(chosen));
        QCOMPARE(dialog.PMencodages->currentText(), chosen);
        QCOMPARE(dialog.EFpreview->toPlainText(), preview);
    }
};

QUILLET_TEST(TestEncodingGuess)
#include "tst_encodingguess.moc"
