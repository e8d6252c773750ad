#include "common/SpecialFiles.h"
#include "common/TestRegistry.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(Files::Lecture)

// Reading a whole file: a regular file is read to its end; anything else is refused at once,
// without waiting for a writer or reading an endless device.
class TestFiles : public QObject
{
    Q_OBJECT
private slots:
    // What is refused is said the same way by reading and by the check alone: what it is, and
    // where a link leads.
    void lire_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Files::Lecture>("expected");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("nature"); // -1: a regular file, or nothing
        QTest::addColumn<QString>("leadsTo"); // the link's target, by its name in the folder
        const auto refused = Files::Lecture::PasOrdinaire;
        const QByteArray content("a\0b\n", 4);
        QTest::newRow("regular file") << "regular" << Files::Lecture::Lu << content << -1 << "";
        QTest::newRow("empty regular file") << "empty" << Files::Lecture::Lu << QByteArray() << -1 << "";
        QTest::newRow("link to a regular file") << "link" << Files::Lecture::Lu << content << -1 << "";
        QTest::newRow("FIFO without a writer") << "fifo" << refused << QByteArray() << int(Files::Nature::Tube) << "";
        QTest::newRow("link to a FIFO") << "link to fifo" << refused << QByteArray() << int(Files::Nature::Tube)
                                        << "fifo";
        QTest::newRow("folder") << "folder" << refused << QByteArray() << int(Files::Nature::Dossier) << "";
        QTest::newRow("endless device") << "/dev/zero" << refused << QByteArray()
                                        << int(Files::Nature::Peripherique) << "";
        QTest::newRow("link to an endless device") << "link to /dev/zero" << refused << QByteArray()
                                                   << int(Files::Nature::Peripherique) << "/dev/zero";
        QTest::newRow("missing") << "missing" << Files::Lecture::Echec << QByteArray() << -1 << "";
    }
    void lire()
    {
        QFETCH(QString, kind);
        QFETCH(Files::Lecture, expected);
        QFETCH(QByteArray, bytes);
        QFETCH(int, nature);
        QFETCH(QString, leadsTo);
        QTemporaryDir dir;
        const QString regular = dir.filePath("regular");
        {
            QFile file(regular);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kind == "empty" ? QByteArray() : QByteArray("a\0b\n", 4));
        }
        const QString fifo = dir.filePath("fifo");
        QVERIFY(SpecialFiles::makeFifo(fifo));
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
        Files::Echec echec{Files::NonOrdinaire{}, QStringLiteral("left over")};
        QCOMPARE(Files::lire(path, read, &echec), expected);
        QCOMPARE(read, bytes);
        // Read in pieces: the same answer and the same reason, the same bytes; the size is
        // told only of a file that is read.
        QByteArray pieces;
        qint64 size = -1;
        Files::Echec enPieces{Files::NonOrdinaire{}, QStringLiteral("left over")};
        QCOMPARE(Files::lireParMorceaux(
                     path, [&](qint64 taille) { size = taille; }, [&](QByteArrayView piece) {
                         pieces += piece;
                         return true;
                     },
                     &enPieces),
                 expected);
        QCOMPARE(pieces, bytes);
        QCOMPARE(size, expected == Files::Lecture::Lu ? bytes.size() : -1);
        if (expected != Files::Lecture::Lu) {
            QCOMPARE(enPieces.raison, echec.raison);
            QCOMPARE(enPieces.nonOrdinaire.has_value(), echec.nonOrdinaire.has_value());
            if (echec.nonOrdinaire) {
                QCOMPARE(enPieces.nonOrdinaire->nature, echec.nonOrdinaire->nature);
                QCOMPARE(enPieces.nonOrdinaire->cible, echec.nonOrdinaire->cible);
            }
        }
        const std::optional<Files::NonOrdinaire> alone = Files::nonOrdinaire(path);
        if (expected == Files::Lecture::Lu) {
            QVERIFY(!alone);
            return;
        }
        QCOMPARE(echec.raison.isEmpty(), expected != Files::Lecture::Echec);
        QCOMPARE(echec.nonOrdinaire.has_value(), nature >= 0);
        QCOMPARE(alone.has_value(), nature >= 0);
        if (nature < 0)
            return;
        const QString cible = leadsTo.isEmpty() ? QString() : QFileInfo(QDir(dir.path()).filePath(leadsTo)).canonicalFilePath();
        QCOMPARE(int(echec.nonOrdinaire->nature), nature);
        QCOMPARE(echec.nonOrdinaire->cible, cible);
        QCOMPARE(int(alone->nature), nature);
        QCOMPARE(alone->cible, cible);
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

        // In pieces, every piece full but the last: a piece never ends early on a short read.
        QList<qsizetype> sizes;
        read.clear();
        QCOMPARE(Files::lireParMorceaux(path, [](qint64) {}, [&](QByteArrayView piece) {
                     sizes.append(piece.size());
                     read += piece;
                     return true;
                 }),
                 Files::Lecture::Lu);
        QCOMPARE(read, bytes);
        QVERIFY(sizes.size() > 1);
        for (qsizetype k = 0; k + 1 < sizes.size(); ++k)
            QCOMPARE(sizes[k], sizes.first());
        QVERIFY(sizes.last() > 0 && sizes.last() <= sizes.first());

        // A piece that answers false is the last one given.
        int given = 0;
        QCOMPARE(Files::lireParMorceaux(path, [](qint64) {}, [&](QByteArrayView) { return ++given < 2; }),
                 Files::Lecture::Lu);
        QCOMPARE(given, 2);
    }

    // Memory that runs out while the pieces are worked on refuses the file as too large.
    void piecesOutOfMemory()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("file");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("some bytes");
        file.close();
        QCOMPARE(Files::lireParMorceaux(path, [](qint64) {}, [](QByteArrayView) -> bool { throw std::bad_alloc(); }),
                 Files::Lecture::TropGrand);
    }
};

QUILLET_TEST(TestFiles)
#include "tst_files.moc"
