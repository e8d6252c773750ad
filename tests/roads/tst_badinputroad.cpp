#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "roads/RoadsProgram.h"

#include "model/Localizables.h"
#include "operations/Wappend.h"
#include "operations/Wsplit.h"
#include "palettes/Winformations.h"
#include "palettes/WindowPlaces.h"
#include "palettes/Wregrouper.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include <sys/stat.h>

using L = Localizables;

namespace {

// Bytes of every value, NULs and invalid UTF-8 included, from a fixed seed.
QByteArray noise(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray out(size, '\0');
    for (char &c : out)
        c = char(random.bounded(256));
    return out;
}

// A SubRip file of n subtitles of random words, one or two lines each, in order and without
// overlaps, from a fixed seed; as the program writes it.
QByteArray randomSubRip(int n, quint32 seed)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzéèàçœ ÉÀ?!.,'-");
    QRandomGenerator random(seed);
    auto line = [&] {
        QString s;
        const int length = 1 + random.bounded(40);
        for (int i = 0; i < length; ++i)
            s += letters[random.bounded(int(letters.size()))];
        return s.trimmed().isEmpty() ? QStringLiteral("x") : s.trimmed();
    };
    QString out;
    qint64 t = 500;
    for (int i = 1; i <= n; ++i) {
        const qint64 start = t + random.bounded(2000);
        const qint64 end = start + 200 + random.bounded(5000);
        t = end + 1;
        QString text = line();
        if (random.bounded(2))
            text += '\n' + line();
        out += QString("%1\n%2 --> %3\n%4\n\n")
                   .arg(QString::number(i), FTime(start / 1000.0).tag(), FTime(end / 1000.0).tag(), text);
    }
    return out.toUtf8();
}

} // namespace

// Road 5: what the user may hand the program by mistake. Every road ends in a clear message
// or an empty result, and what was on disk stays whole.
class TestBadInputRoad : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        return RoadsProgram::write(path, bytes) ? path : QString();
    }

private slots:
    void cleanup() { QFile::remove(RoadsProgram::preferencesFile()); }

    void openSubtitles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("texts"); // of the rows shown
        QTest::newRow("binary renamed .srt") << file("binary.srt", noise(20000, 7)) << QStringList();
        QTest::newRow("empty") << file("empty.srt", QByteArray()) << QStringList();
        QTest::newRow("invalid times")
            << file("times.srt", "1\n00:00:01,000 --> 00:00:02,000\nGood\n\n"
                                 "2\nab:cd:ef,ghi --> ij:kl:mn,opq\nLetters\n\n"
                                 "3\n00:00:05,000 --> 00:00:04,000\nBackwards\n\n"
                                 "4\n00:00:06,000 00:00:07,000\nNo arrow\n\n"
                                 "5\n00:00:08,000 --> 00:00:09,000\nAlso good\n\n")
            << QStringList{"Good", "Also good"};
        QTest::newRow("missing") << m_dir.filePath("nowhere.srt") << QStringList();
        QTest::newRow("a folder") << m_dir.path() << QStringList();
    }

    // Opening never writes, and gives the subtitles that can be read or a message.
    void openSubtitles()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, texts);
        QVERIFY(!path.isEmpty());
        const QByteArray before = RoadsProgram::readAll(path);
        RoadsProgram program;
        program.system.questionAnswers = {3}; // bytes that are not UTF-8: read anyway
        program.openSubtitles(path);
        QStringList shown;
        for (const QStringList &row : RoadsProgram::rows())
            shown << row[1];
        QCOMPARE(shown, texts);
        QCOMPARE(RoadsProgram::readAll(path), before);
        if (!QFileInfo(path).isFile()) {
            QCOMPARE(program.system.messages.size(), 1);
            QVERIFY2(program.system.messages[0].contains(path), qPrintable(program.system.messages[0]));
            QVERIFY(!program.app->SrtFileLoaded);
            QVERIFY(Wboutons::instance()->PBopenSrtFile->isEnabled());
        }
        // Whatever was read, the program goes on: a click on every subtitle button is safe.
        Wpalettes *manager = Wpalettes::existing();
        if (manager->CBtableau->isEnabled())
            RoadsProgram::tick(manager->CBtableau);
        program.app->goToNextSt();
        program.app->goToLastSt();
    }

    // Five thousand subtitles of random text open whole, save as they came and read back the same.
    void fiveThousandRandomSubtitles()
    {
        const QByteArray bytes = randomSubRip(5000, 2024);
        const QString path = file("random.srt", bytes);
        RoadsProgram program;
        program.openSubtitles(path);
        const QList<QStringList> rows = RoadsProgram::rows();
        QCOMPARE(rows.size(), 5000);
        QCOMPARE(rows.last()[0], QString("5000"));
        RoadsProgram::tick(Wpalettes::existing()->CBtableau);
        QVERIFY(QTest::qWaitForWindowExposed(Wtableau::instance()));
        const QString copy = m_dir.filePath("random copy.srt");
        program.system.saveAnswers = {copy};
        RoadsProgram::push(Wboutons::instance()->PBsaveAs);
        QCOMPARE(RoadsProgram::readAll(copy), bytes);
        RoadsProgram::push(Wboutons::instance()->PBcloseProject);
        program.openSubtitles(copy);
        QCOMPARE(RoadsProgram::rows(), rows);
        QCOMPARE(program.system.messages, QStringList());
    }

    void openNotAMovie_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("subtitles renamed .avi")
            << file("subtitles.avi", RoadsProgram::readAll(TestEnv::dataPath("roads_pattern.srt")));
        QTest::newRow("noise renamed .mov") << file("noise.mov", noise(65536, 11));
        QTest::newRow("empty .avi") << file("empty.avi", QByteArray());
        QTest::newRow("missing") << m_dir.filePath("nowhere.mov");
    }

    void openNotAMovie()
    {
        QFETCH(QString, path);
        RoadsProgram program;
        program.openSubtitles(TestEnv::dataPath("roads_pattern.srt"));
        program.openMovie(path);
        QCOMPARE(program.system.messages, QStringList({L::Loc_DocumentPasOuvert()}));
        QVERIFY(Wboutons::instance()->PBopenFilm->isEnabled());
        QVERIFY(!Wpalettes::existing()->CBregrouper->isEnabled());
        QVERIFY(!program.app->FilmDuration);
        QCOMPARE(Winformations::instance()->EFpisteFilm->text(), L::Loc_Aucune());
        // The subtitles are still there, and playing without a movie does nothing.
        QCOMPARE(RoadsProgram::rows().size(), 4);
        program.app->playFilm();
        QVERIFY(!program.app->isPlaying());
        // A good movie opens after a bad one.
        program.openMovie(TestEnv::dataPath("testpattern.avi"));
        QCOMPARE(program.system.messages.size(), 1);
        QCOMPARE(Winformations::instance()->EFlongFilm->text(), QString("00:00:04,000"));
    }

    // A movie whose only track is its picture, and a file of sound alone, open, show their
    // length and play to their end like any movie, the time running in the display.
    void pictureOrSoundAlonePlays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("picture without sound") << "silent_testpattern.mov";
        QTest::newRow("sound without picture") << "tone.mov";
    }
    void pictureOrSoundAlonePlays()
    {
        QFETCH(QString, name);
        RoadsProgram program;
        program.openMovie(TestEnv::dataPath(name));
        QCOMPARE(program.system.messages, QStringList());
        QVERIFY(!Wboutons::instance()->PBopenFilm->isEnabled());
        const double length = FTime(Winformations::instance()->EFlongFilm->text()).toutEnSecondes();
        QVERIFY2(std::abs(length - 3.0) < 0.05, qPrintable(Winformations::instance()->EFlongFilm->text()));
        Wregrouper *viewer = Wregrouper::instance();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        program.app->playFilm();
        QVERIFY(program.app->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(FTime(viewer->STtime->text()).toutEnSecondes() > 1.0, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!program.app->isPlaying(), 8000);
        QVERIFY2(program.app->getPosition().toutEnSecondes() > length - 0.2,
                 qPrintable(program.app->getPosition().tag()));
        QCOMPARE(viewer->STtime->text(), program.app->getPosition().tag());
        QCOMPARE(program.system.messages, QStringList());
    }

    void saveWhereWritingFails_data()
    {
        QTest::addColumn<QString>("target");
        const QString regular = file("regular file", "not a folder");
        QTest::newRow("under a regular file") << regular + "/out.srt";
        QTest::newRow("a folder") << m_dir.path();
        QTest::newRow("a missing folder") << m_dir.filePath("no such folder/out.srt");
    }

    // A save that cannot be written says so and keeps the subtitles modified, their file
    // unchanged; the split says so too.
    void saveWhereWritingFails()
    {
        QFETCH(QString, target);
        const QString source = m_dir.filePath("kept.srt");
        QFile::remove(source);
        QVERIFY(QFile::copy(TestEnv::dataPath("roads_pattern.srt"), source));
        const QByteArray before = RoadsProgram::readAll(source);
        RoadsProgram program;
        program.openSubtitles(source);
        RoadsProgram::tick(Wpalettes::existing()->CBtableau);
        program.app->goToFirstSt();
        RoadsProgram::push(Wtableau::instance()->BBsupprimer);
        QVERIFY(program.app->soustitresSontModifies());

        program.system.saveAnswers = {target};
        RoadsProgram::push(Wboutons::instance()->PBsaveAs);
        QCOMPARE(program.system.messages.size(), 1);
        QVERIFY2(program.system.messages[0].contains(target), qPrintable(program.system.messages[0]));
        QVERIFY(program.app->soustitresSontModifies());
        QCOMPARE(Winformations::instance()->EFpisteST->text(), source);
        QCOMPARE(RoadsProgram::readAll(source), before);
        QCOMPARE(RoadsProgram::rows().size(), 3);

        const QString part2 = m_dir.filePath("part 2 of a failed split.srt");
        program.system.saveAnswers = {target, part2};
        program.driver = [](QWidget *w) {
            auto *split = qobject_cast<Wsplit *>(w);
            if (split)
                RoadsProgram::push(split->PBsplit);
            else
                w->close();
        };
        RoadsProgram::push(Wboutons::instance()->PBsaveCut);
        QCOMPARE(program.system.messages.size(), 2);
        QVERIFY2(program.system.messages[1].contains(target), qPrintable(program.system.messages[1]));
        QVERIFY(!QFileInfo::exists(part2)); // no half of a split
        QCOMPARE(RoadsProgram::readAll(source), before);
    }

    void windowPlacesBeyondTheScreen_data()
    {
        QTest::addColumn<qint64>("value"); // of every entry but the information palette's
        QTest::newRow("largest integer") << qint64(2147483647);
        QTest::newRow("smallest integer") << qint64(-2147483648LL);
        QTest::newRow("negative") << qint64(-5000);
        QTest::newRow("beyond the right and the bottom") << qint64(40000);
    }

    // Window places from a preferences file that no screen shows (an unplugged monitor, a
    // hand-edited file): every window opens where its title bar can be reached, no larger
    // than the screen; the information palette's place, on screen, is kept exactly.
    void windowPlacesBeyondTheScreen()
    {
        QFETCH(qint64, value);
        QList<qint64> entries(Globales::EmplacementsCount, value);
        const QRect userPlace(250, 300, 400, 167);
        entries[Globales::PlaceWinformations] = userPlace.top();
        entries[Globales::PlaceWinformations + 1] = userPlace.left();
        entries[Globales::PlaceWinformations + 2] = userPlace.height();
        entries[Globales::PlaceWinformations + 3] = userPlace.width();
        QByteArray xml = "<preferencesquillet><globales><globale><name>Glo_EmplacementDesFenetres</name>"
                         "<type>IntegersList</type><length>39</length><content>";
        for (int i = 0; i < entries.size(); ++i)
            xml += QStringLiteral("<item><rank>%1</rank><onevalue>%2</onevalue></item>").arg(i).arg(entries[i]).toUtf8();
        xml += "</content></globale></globales></preferencesquillet>";
        QVERIFY(RoadsProgram::write(RoadsProgram::preferencesFile(), xml));

        RoadsProgram program;
        QCOMPARE(qint64(Globales::Glo_EmplacementDesFenetres.value(Globales::PlaceWtableau + 3)), value);
        program.openMovie(TestEnv::dataPath("testpattern.avi"));
        program.openSubtitles(TestEnv::dataPath("roads_pattern.srt"));
        Wpalettes *manager = Wpalettes::existing();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        auto check = [&] {
            for (QWidget *w : WindowRegistry::windows()) {
                if (!w->isVisible() || qobject_cast<QDialog *>(w))
                    continue;
                const QRect g = w->geometry();
                const QString name = QStringLiteral("%1 at %2,%3 %4x%5").arg(w->metaObject()->className())
                                         .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
                QVERIFY2(g.width() <= screen.width() && g.height() <= screen.height(), qPrintable(name));
                QVERIFY2(g.top() - WindowPlaces::kTitleBar >= screen.top() && g.top() < screen.bottom(), qPrintable(name));
                QVERIFY2(g.left() < screen.right() - 32 && g.right() > screen.left() + 32, qPrintable(name));
            }
        };
        for (QCheckBox *box : manager->findChildren<QCheckBox *>())
            if (box->isEnabled() && !box->isChecked())
                RoadsProgram::tick(box);
        check();
        RoadsProgram::tick(manager->CBregrouper); // the separate players
        check();
        QCOMPARE(Winformations::instance()->geometry(), userPlace);
    }

    void concatenateBadFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("binary") << file("binary append.srt", noise(20000, 5));
        QTest::newRow("empty") << file("empty append.srt", QByteArray());
        QTest::newRow("missing") << m_dir.filePath("nowhere append.srt");
    }

    // The subtitles already in the table stay as they were; whatever the reader makes of the
    // file comes after them.
    void concatenateBadFile()
    {
        QFETCH(QString, path);
        RoadsProgram program;
        program.openSubtitles(TestEnv::dataPath("roads_pattern.srt"));
        const QList<QStringList> before = RoadsProgram::rows();
        program.system.openAnswers = {path};
        program.system.questionAnswers = {3}; // bytes that are not UTF-8: read anyway
        RoadsProgram::push(Wboutons::instance()->PBappend);
        if (Wappend *append = Wappend::existing()) {
            RoadsProgram::push(append->PBappend);
            QTRY_VERIFY(!Wappend::existing());
        }
        const QList<QStringList> after = RoadsProgram::rows();
        QCOMPARE(after.mid(0, 4), before);
        for (const QStringList &row : after.mid(4))
            QVERIFY2(FTime(row[2]).toutEnSecondes() >= 3.9, qPrintable(row[2]));
        if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
            QCOMPARE(after.size(), 4);
    }

    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO without a writer") << "fifo";
        QTest::newRow("endless device") << "/dev/zero";
    }

    // A FIFO or a device handed to opening or to concatenating is refused at once with a
    // message naming it; the program goes on with what it had.
    void notARegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = kind;
        if (kind == "fifo") {
            path = dir.filePath("pipe.srt");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        RoadsProgram program;
        program.openSubtitles(path);
        QCOMPARE(program.system.messages.size(), 1);
        QVERIFY2(program.system.messages[0].contains(path), qPrintable(program.system.messages[0]));
        QVERIFY(!program.app->SrtFileLoaded);
        QVERIFY(Wboutons::instance()->PBopenSrtFile->isEnabled());

        program.openSubtitles(TestEnv::dataPath("roads_pattern.srt"));
        const QList<QStringList> before = RoadsProgram::rows();
        QCOMPARE(before.size(), 4);
        program.system.openAnswers = {path};
        RoadsProgram::push(Wboutons::instance()->PBappend);
        if (Wappend *append = Wappend::existing()) {
            RoadsProgram::push(append->PBappend);
            QTRY_VERIFY(!Wappend::existing());
        }
        QCOMPARE(program.system.messages.size(), 2);
        QVERIFY2(program.system.messages[1].contains(path), qPrintable(program.system.messages[1]));
        QCOMPARE(RoadsProgram::rows(), before);
        QVERIFY(!program.app->soustitresSontModifies());
    }

    // A preferences file that is a FIFO does not stop the start: the program starts with the
    // default settings.
    void preferencesFileIsAFifo()
    {
        QTemporaryDir config;
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        const QString path = RoadsProgram::preferencesFile();
        QVERIFY2(path.startsWith(config.path() + '/'), qPrintable(path));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        Globales::Glo_MasterFPS = 12.0;
        {
            RoadsProgram program;
            QVERIFY(Wpalettes::existing());
            QCOMPARE(Globales::Glo_MasterFPS, 24.0);
            program.openSubtitles(TestEnv::dataPath("roads_pattern.srt"));
            QCOMPARE(RoadsProgram::rows().size(), 4);
        }
        qputenv("XDG_CONFIG_HOME", configHome);
    }
};

QUILLET_TEST(TestBadInputRoad)
#include "tst_badinputroad.moc"
