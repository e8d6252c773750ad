#include "common/TestRegistry.h"
#include "platform/Files.h"
#include "platform/TextEncoding.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

Q_DECLARE_METATYPE(Files::Lecture)

// A file larger than its reader can hold is refused before a byte is read, and a text whose
// encoding gives more UTF-16 than bytes is decoded whole.
class TestFilesLimits : public QObject
{
    Q_OBJECT
private slots:
    void limits_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("largest");
        QTest::addColumn<int>("perByte");
        QTest::addColumn<Files::Lecture>("expected");

        const qint64 any = std::numeric_limits<qint64>::max();
        QTest::newRow("at the largest size") << 1000 << qint64(1000) << 3 << Files::Lecture::Lu;
        QTest::newRow("one byte over the largest size") << 1001 << qint64(1000) << 3 << Files::Lecture::TropGrand;
        QTest::newRow("an empty file under a zero size") << 0 << qint64(0) << 3 << Files::Lecture::Lu;
        // No machine gives two thousand million times a megabyte.
        QTest::newRow("more memory than the system has")
            << (1 << 20) << any << std::numeric_limits<int>::max() << Files::Lecture::TropGrand;
        QTest::newRow("an empty file needs no memory")
            << 0 << any << std::numeric_limits<int>::max() << Files::Lecture::Lu;
        QTest::newRow("no memory asked beyond the bytes") << (1 << 20) << any << 0 << Files::Lecture::Lu;
    }
    void limits()
    {
        QFETCH(int, size);
        QFETCH(qint64, largest);
        QFETCH(int, perByte);
        QFETCH(Files::Lecture, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("file");
        const QByteArray bytes(size, 'x');
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(size));
        file.close();
        QByteArray read("left from before");
        QCOMPARE(Files::lire(path, read, nullptr, {largest, perByte}), expected);
        QCOMPARE(read, expected == Files::Lecture::Lu ? bytes : QByteArray());
    }

    // In SCSU a window set on a supplementary plane gives two UTF-16 units for one byte: the
    // decoder's room grows to hold them.
    void moreTextThanBytes()
    {
        const TextEncoding scsu("SCSU");
        QVERIFY(scsu.isValid());
        QString text;
        for (int i = 0; i < 5000; ++i)
            text += QString::fromUcs4(U"\U00010400\U00010401\U00010402", 3);
        const TextEncoding::Encoded encoded = scsu.encode(text);
        QVERIFY(encoded.ok());
        QVERIFY(encoded.bytes.size() < text.size());
        QCOMPARE(scsu.decode(encoded.bytes), text);
        const TextEncoding::Decoded decoded = scsu.decodeReporting(encoded.bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.replacedBytes, 0);
    }
};

QUILLET_TEST(TestFilesLimits)
#include "tst_fileslimits.moc"
