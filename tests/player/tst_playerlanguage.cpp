#include "common/SpecialFiles.h"
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "platform/Localisation.h"
#include "platform/gui/MpvBackend.h"
#include "platform/gui/MpvHandle.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

enum Road { OpenMissingFile, OpenPicture, PlayMovieWithoutTimes, LoadFileThatNeverComes };

// A movie whose times cannot be counted: the player refuses it.
class MovieWithoutTimes : public Movie
{
public:
    explicit MovieWithoutTimes(const QString &path)
        : m_path(path)
    {
    }
    QString path() const override { return m_path; }
    qint64 duration() const override { return 4000; }
    int timeScale() const override { return 0; }
    int baseWidth() const override { return 320; }
    int baseHeight() const override { return 240; }

private:
    QString m_path;
};

} // namespace

// The reasons the movie player gives for a file it cannot open or play, which the program
// shows in a message box, are in the interface language.
class TestPlayerLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Localisation::load(QLocale(QLocale::French, QLocale::France))); }
    void cleanup() { Localisation::unload(); }

    // `file`: the file of the road, in the test's folder unless it is a fixture.
    void reasonsInTheInterfaceLanguage_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("opening a file that does not exist")
            << int(OpenMissingFile) << "nowhere.avi" << QString::fromUtf8("ce fichier n'existe pas");
        QTest::newRow("opening a picture, which has no duration")
            << int(OpenPicture) << "picture.png"
            << QString::fromUtf8("ce n'est pas une vidéo (le fichier n'a pas de durée)");
        QTest::newRow("playing a movie whose times cannot be counted")
            << int(PlayMovieWithoutTimes) << TestEnv::dataPath("testpattern.mov")
            << QString::fromUtf8("ce n'est pas une vidéo");
        QTest::newRow("loading a file whose bytes never come")
            << int(LoadFileThatNeverComes) << "fifo.mov"
            << QString::fromUtf8("le lecteur vidéo n'a pas ouvert le fichier à temps");
    }

    void reasonsInTheInterfaceLanguage()
    {
        QFETCH(int, road);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(file);
        MpvBackend backend(MpvHandle::Output::Headless);
        QString error;
        switch (Road(road)) {
        case OpenMissingFile:
            QVERIFY(!backend.open(path, &error));
            break;
        case OpenPicture: {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(path));
            QVERIFY(!backend.open(path, &error));
            break;
        }
        case PlayMovieWithoutTimes: {
            QPointer<MoviePlayer> player = backend.createPlayer(nullptr);
            connect(player, &MoviePlayer::failed, this, [&error](const QString &message) { error = message; });
            player->setMovie(std::make_shared<MovieWithoutTimes>(path));
            QVERIFY(!player->movie());
            delete player;
            break;
        }
        case LoadFileThatNeverComes: {
            // Held open by the test, the FIFO opens at once and then gives no byte.
            QVERIFY(SpecialFiles::makeFifo(path));
            const int held = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
            QVERIFY(held >= 0);
            auto mpv = MpvHandle::create(MpvHandle::Output::Headless, &error);
            const bool loaded = mpv && mpv->load(path, 300, &error);
            ::close(held); // the end of the file: mpv stops waiting for it
            QVERIFY2(mpv, qPrintable(error));
            QVERIFY(!loaded);
            break;
        }
        }
        QCOMPARE(error, QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
    }
};

QUILLET_TEST(TestPlayerLanguage)
#include "tst_playerlanguage.moc"
