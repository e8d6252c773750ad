#include "common/FullDisk.h"
#include "common/SpecialFiles.h"
#include "common/TestFiles.h"
#include "common/TestRegistry.h"
#include "model/MessagesFichiers.h"
#include "platform/FileWriting.h"
#include "settings/Globales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/resource.h>

namespace {

// Where the preferences are to be written, and what stands there instead of a file that can be
// written: a FIFO, a link to a device, a full disk, or nothing but a file-size limit (ulimit -f)
// smaller than the preferences.
enum Place { Fifo, DeviceLink, FullDiskFolder, FileSizeLimit };

// One start of the program whose preferences cannot be written, with its own settings folder.
class Start
{
public:
    // Empty when the place can be made; else why not. The file-size limit is `sizeLimit` bytes.
    QString prepare(Place place, rlim_t sizeLimit = 256)
    {
        if (!m_home.isValid())
            return QStringLiteral("no temporary folder");
        QString folder = m_home.filePath(QStringLiteral(".config"));
        if (place == FullDiskFolder) {
            m_disk = std::make_unique<FullDisk>();
            if (!m_disk->mounted())
                return m_disk->skipReason();
            folder = m_disk->path();
        } else if (!QDir().mkpath(folder)) {
            return QStringLiteral("no settings folder");
        }
        m_preferences = QDir(folder).filePath(Globales::preferencesFileName());
        switch (place) {
        case Fifo:
            if (!SpecialFiles::makeFifo(m_preferences))
                return QStringLiteral("no FIFO could be made");
            break;
        case DeviceLink: {
            const QString device = m_home.filePath(QStringLiteral("null"));
            if (!SpecialFiles::makeNullDevice(device))
                return QStringLiteral("making a device node needs root");
            if (!QFile::link(device, m_preferences))
                return QStringLiteral("no link could be made");
            break;
        }
        case FullDiskFolder:
            if (!m_disk->fill())
                return QStringLiteral("the small file system could not be filled");
            break;
        case FileSizeLimit: // set for the program's process only, below
            break;
        }
        if (place == FileSizeLimit) {
            // The system's reason; the limit is set in the program's process only.
            m_message = MessagesFichiers::ecriture(
                m_preferences, Files::Echec{std::nullopt, QString::fromLocal8Bit(std::strerror(EFBIG))});
            m_process.setChildProcessModifier([sizeLimit] {
                const rlimit limit{sizeLimit, sizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        } else {
            // What the program must say: the writer's own answer for this place.
            const std::optional<Files::Echec> echec =
                FileWriting::write(m_preferences, QByteArrayLiteral("<preferences/>"));
            if (!echec)
                return QStringLiteral("the preferences could be written");
            m_message = MessagesFichiers::ecriture(m_preferences, *echec);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
        m_process.setProcessEnvironment(env);
        return QString();
    }

    void run(const QString &road, const QStringList &files = {})
    {
        m_process.start(QStringLiteral(QUILLET_QUITROAD), QStringList{road} + files);
    }

    // The folder the program takes as its home, and the one of its settings.
    QString home() const { return m_home.path(); }
    QString settingsFolder() const { return QFileInfo(m_preferences).path(); }
    // What the program says when the preferences cannot be written.
    QString preferencesMessage() const { return m_message; }

    // The line the program writes for a message box.
    static QString shownMessage(const QString &message)
    {
        return QStringLiteral("message: ") + QString(message).replace(u'\n', QStringLiteral("\\n"));
    }

    // Empty when the program ended by itself with status 0 after showing the message
    // `messages` times; else what went wrong, with all it wrote.
    QString fault(int messages) { return fault(QStringList(messages, shownMessage(m_message))); }

    // Empty when the program ended by itself with status 0 after writing exactly the lines
    // `expected`; else what went wrong, with all it wrote.
    QString fault(const QStringList &expected)
    {
        const bool finished = m_process.waitForFinished(30000);
        if (!finished)
            m_process.kill();
        m_process.waitForFinished();
        const QString out = QString::fromUtf8(m_process.readAllStandardOutput());
        const QString err = QString::fromUtf8(m_process.readAllStandardError());
        const QStringList shown = out.split(u'\n', Qt::SkipEmptyParts);
        if (finished && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0
            && shown == expected)
            return QString();
        return QStringLiteral("%1, status %2, exit code %3\nexpected:\n%4\nshown:\n%5\nerrors:\n%6")
            .arg(finished ? (m_process.exitStatus() == QProcess::NormalExit ? "ended" : "crashed") : "never ended")
            .arg(int(m_process.exitStatus()))
            .arg(m_process.exitCode())
            .arg(expected.join(u'\n'), out, err);
    }

private:
    QTemporaryDir m_home;
    std::unique_ptr<FullDisk> m_disk;
    QString m_preferences;
    QString m_message;
    QProcess m_process;
};

} // namespace

// Quitting when the preferences cannot be written: every road out of the program shows why,
// once per writing of the preferences, and the program then ends cleanly. Each road is taken
// many times by the program on its real dialogs, since a window deleted under its message box
// crashed it only in some runs.
class TestQuitRoads : public QObject
{
    Q_OBJECT

private slots:
    void unwritablePreferences_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("runs");
        const QList<std::pair<const char *, int>> roads{
            {"PBquit", 1}, {"FileQuit", 1}, {"windowManager", 1}, {"lastWindow", 1}, {"session", 1},
            {"closeProject", 2}, // once as the project closes, once as the program quits
        };
        // The place changes only the reason given: each road is taken many times with one of
        // them, and checked once more with each of the others.
        const QList<std::tuple<const char *, Place, int>> places{
            {"FIFO", Fifo, 20}, {"device link", DeviceLink, 2}, {"full disk", FullDiskFolder, 2},
            {"file-size limit", FileSizeLimit, 2}};
        for (const auto &[road, messages] : roads)
            for (const auto &[name, place, runs] : places)
                QTest::addRow("%s, %s", road, name) << QString::fromLatin1(road) << int(place) << messages << runs;
    }

    void unwritablePreferences()
    {
        QFETCH(QString, road);
        QFETCH(int, place);
        QFETCH(int, messages);
        QFETCH(int, runs);
        constexpr int kAtOnce = 4;
        for (int first = 0; first < runs; first += kAtOnce) {
            std::vector<std::unique_ptr<Start>> starts;
            for (int i = first; i < std::min(runs, first + kAtOnce); ++i) {
                auto start = std::make_unique<Start>();
                const QString notMade = start->prepare(Place(place));
                if (!notMade.isEmpty())
                    QSKIP(qPrintable(notMade));
                start->run(road);
                starts.push_back(std::move(start));
            }
            for (size_t i = 0; i < starts.size(); ++i) {
                const QString fault = starts[i]->fault(messages);
                QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("run %1: %2").arg(first + int(i) + 1).arg(fault)));
            }
        }
    }

    // Qt's file dialogs write settings of their own as they close, before the program writes
    // anything. Under a file-size limit of one byte, a file chosen in the Save as or the Open
    // dialog is saved or opened as without the limit, every write past it fails with the
    // program's message where the write is the program's own, and the program runs on to its
    // end: no settings written, no lock of them left behind.
    void fileDialogsUnderAFileSizeLimit_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("Save as") << "saveAs";
        QTest::newRow("Open") << "open";
    }
    void fileDialogsUnderAFileSizeLimit()
    {
        QFETCH(QString, road);
        Start start;
        const QString notMade = start.prepare(FileSizeLimit, 1);
        if (!notMade.isEmpty())
            QSKIP(qPrintable(notMade));
        const QDir home(start.home());
        const QString subtitles = home.filePath(QStringLiteral("Episode.srt"));
        const QByteArray content("1\n00:00:01,000 --> 00:00:02,000\nOne\n\n");
        QVERIFY(TestFiles::write(subtitles, content));
        const QString saved = home.filePath(QStringLiteral("Saved.srt"));
        const Files::Echec tooLarge{std::nullopt, QString::fromLocal8Bit(std::strerror(EFBIG))};

        QStringList expected;
        if (road == QLatin1String("saveAs")) {
            start.run(road, {subtitles, saved});
            expected << Start::shownMessage(MessagesFichiers::ecriture(saved, tooLarge));
        } else {
            start.run(road, {subtitles});
        }
        expected << QStringLiteral("subtitles: ") + subtitles << Start::shownMessage(start.preferencesMessage());
        const QString fault = start.fault(expected);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(start.settingsFolder()).entryList(everything), QStringList());
        QCOMPARE(home.entryList(QDir::Files | QDir::Hidden), QStringList{"Episode.srt"});
        QCOMPARE(TestFiles::contents(subtitles), content);
    }
};

QUILLET_TEST(TestQuitRoads)
#include "tst_quitroads.moc"
