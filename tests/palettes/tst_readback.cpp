#include "common/TestFiles.h"
#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"
#include "table/TableauTest.h"

#include "operations/Wsplit.h"
#include "palettes/Wboutons.h"
#include "platform/Encodings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using TableauTest::numbered;
using TableauTest::Rows;

namespace {

QString block(int number, const QString &text)
{
    return QStringLiteral("%1\n00:00:0%1,000 --> 00:00:0%1,500\n%2\n\n").arg(number).arg(text);
}

const QString kFirst = QString::fromUtf8("Deuxième « essai » à 5 €");
const QString kSecond = QString::fromUtf8("日本語 😀");

// The file of the two subtitles in the encoding, after its byte-order mark.
QByteArray marked(const QByteArray &mark, const QString &encoding)
{
    return mark + TextEncoding(encoding.toLatin1()).encode(block(1, kFirst) + block(2, kSecond)).bytes;
}

// The program started, the encoding question off, windows-1252 the encoding remembered.
void start(ShellFixture &f)
{
    f.start();
    Globales::Glo_MasterEncoding = Encodings::byInternetName("windows-1252");
    Globales::Glo_AskEncodingAtEachLaunch = false;
}

// Opens the file with the program's Open subtitles command.
void open(ShellFixture &f, const QString &path)
{
    f.fake->openAnswers = {path};
    Wboutons::instance()->PBopenSrtFile->click();
}

} // namespace

// A file the program writes in UTF-16 or UTF-32 starts with its byte-order mark: opened
// again the way it was first opened (the encoding question off, another encoding remembered),
// it reads into the rows it was written from.
class TestReadBack : public QObject
{
    Q_OBJECT
private slots:
    void marks_data()
    {
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE", 2) << "UTF-16LE";
        QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF", 2) << "UTF-16BE";
        QTest::newRow("UTF-32LE") << QByteArray("\xFF\xFE\x00\x00", 4) << "UTF-32LE";
        QTest::newRow("UTF-32BE") << QByteArray("\x00\x00\xFE\xFF", 4) << "UTF-32BE";
    }

    // Save as, Close project, Open subtitles: the same rows, the file written as it was read.
    void savedFileReadsBack_data() { marks_data(); }
    void savedFileReadsBack()
    {
        QFETCH(QByteArray, mark);
        QFETCH(QString, encoding);
        QTemporaryDir dir;
        const QString original = TestFiles::write(dir, "original.srt", marked(mark, encoding));
        const QString copy = dir.filePath("copy.srt");
        ShellFixture f;
        start(f);
        const Rows expected = numbered({{kFirst, "00:00:01,000", "00:00:01,500"},
                                        {kSecond, "00:00:02,000", "00:00:02,500"}});
        open(f, original);
        QCOMPARE(TableauTest::rows(), expected);

        f.fake->saveAnswers = {copy};
        Wboutons::instance()->PBsaveAs->click();
        QCOMPARE(f.fake->messages, QStringList());

        Wboutons::instance()->PBcloseProject->click();
        QCOMPARE(TableauTest::rows(), Rows());
        open(f, copy);
        QCOMPARE(f.fake->messages, QStringList());
        QCOMPARE(TableauTest::rows(), expected);
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), QString("windows-1252"));
        QCOMPARE(TestFiles::contents(copy), marked(mark, encoding));
    }

    // The split files are written as Save writes: each starts with the mark and reads back.
    void splitFilesReadBack_data() { marks_data(); }
    void splitFilesReadBack()
    {
        QFETCH(QByteArray, mark);
        QFETCH(QString, encoding);
        QTemporaryDir dir;
        const QString original = TestFiles::write(dir, "original.srt", marked(mark, encoding));
        const QString part1 = dir.filePath("part1.srt"), part2 = dir.filePath("part2.srt");
        ShellFixture f;
        start(f);
        open(f, original);
        f.fake->saveAnswers = {part1, part2};
        Wsplit::instance()->EFsplitDate->setText("00:00:01,750");
        Wsplit::instance()->PBsplit->click();
        QCOMPARE(f.fake->messages, QStringList());

        Wboutons::instance()->PBcloseProject->click();
        open(f, part1);
        QCOMPARE(TableauTest::rows(), numbered({{kFirst, "00:00:01,000", "00:00:01,500"}}));
        Wboutons::instance()->PBcloseProject->click();
        open(f, part2);
        QCOMPARE(TableauTest::rows(), numbered({{kSecond, "00:00:00,250", "00:00:00,750"}}));
        QCOMPARE(f.fake->messages, QStringList());
        QVERIFY(TestFiles::contents(part2).startsWith(mark));
    }
};

QUILLET_TEST(TestReadBack)
#include "tst_readback.moc"
