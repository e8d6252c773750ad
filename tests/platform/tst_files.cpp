#include "common/TestRegistry.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(Files::Lecture)

// Reading a whole file: a regular file is read to its end; anything else is refused at once,
// without waiting for a writer or reading an endless device.
class TestFiles : public QObject
{
    Q_OBJECT
private slots:
    void lire_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Files::Lecture>("expected");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("regular file") << "regular" << Files::Lecture::Lu << QByteArray("a\0b\n", 4);
        QTest::newRow("empty regular file") << "empty" << Files::Lecture::Lu << QByteArray();
        QTest::newRow("link to a regular file") << "link" << Files::Lecture::Lu << QByteArray("a\0b\n", 4);
        QTest::newRow("FIFO without a writer") << "fifo" << Files::Lecture::PasOrdinaire << QByteArray();
        QTest::newRow("link to a FIFO") << "link to fifo" << Files::Lecture::PasOrdinaire << QByteArray();
        QTest::newRow("folder") << "folder" << Files::Lecture::PasOrdinaire << QByteArray();
        QTest::newRow("endless device") << "/dev/zero" << Files::Lecture::PasOrdinaire << QByteArray();
        QTest::newRow("link to an endless device") << "link to /dev/zero" << Files::Lecture::PasOrdinaire
                                                   << QByteArray();
        QTest::newRow("missing") << "missing" << Files::Lecture::Echec << QByteArray();
    }
    void lire()
    {
        QFETCH(QString, kind);
        QFETCH(Files::Lecture, expected);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString regular = dir.filePath("regular");
        {
            QFile file(regular);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kind == "empty" ? QByteArray() : QByteArray("a\0b\n", 4));
        }
        const QString fifo = dir.filePath("fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        const QString link = dir.filePath("link");
        const QString target = kind == "link" ? regular : kind == "link to fifo" ? fifo : QStringLiteral("/dev/zero");
        QVERIFY(QFile::link(target, link));

        QString path = kind.startsWith('/') ? kind : dir.filePath(kind);
        if (kind == "empty")
            path = regular;
        else if (kind.startsWith("link"))
            path = link;
        QByteArray read("left over");
        QString reason;
        QCOMPARE(Files::lire(path, read, &reason), expected);
        QCOMPARE(read, bytes);
        QCOMPARE(reason.isEmpty(), expected != Files::Lecture::Echec);
    }

    // A file larger than one read of the system is read whole.
    void largeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("large");
        QByteArray bytes;
        for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i)
            bytes += QByteArray::number(i) + '\n';
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QByteArray read;
        QCOMPARE(Files::lire(path, read), Files::Lecture::Lu);
        QCOMPARE(read, bytes);
    }
};

QUILLET_TEST(TestFiles)
#include "tst_files.moc"
