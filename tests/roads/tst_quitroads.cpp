#include "common/FullDisk.h"
#include "common/SpecialFiles.h"
#include "common/TestRegistry.h"
#include "model/MessagesFichiers.h"
#include "platform/FileWriting.h"
#include "settings/Globales.h"

#include <QDir>
#include <QFile>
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
    // Empty when the place can be made; else why not.
    QString prepare(Place place)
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
        }
        if (place == FileSizeLimit) {
            // The system's reason; the limit is set in the program's process only.
            m_message = MessagesFichiers::ecriture(
                m_preferences, Files::Echec{std::nullopt, QString::fromLocal8Bit(std::strerror(EFBIG))});
            m_process.setChildProcessModifier([] {
                const rlimit limit{256, 256};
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

    void run(const QString &road) { m_process.start(QStringLiteral(QUILLET_QUITROAD), {road}); }

    // Empty when the program ended by itself with status 0 after showing the message
    // `messages` times; else what went wrong, with all it wrote.
    QString fault(int messages)
    {
        const bool finished = m_process.waitForFinished(30000);
        if (!finished)
            m_process.kill();
        m_process.waitForFinished();
        const QString out = QString::fromUtf8(m_process.readAllStandardOutput());
        const QString err = QString::fromUtf8(m_process.readAllStandardError());
        QStringList expected;
        for (int i = 0; i < messages; ++i)
            expected << QStringLiteral("message: ") + QString(m_message).replace(u'\n', QStringLiteral("\\n"));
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
};

QUILLET_TEST(TestQuitRoads)
#include "tst_quitroads.moc"
