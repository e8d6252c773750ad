/*
 * Tests the XML preferences file through Globales: readGlobales with no file, with something that
 * is not a regular file, and with fixture files; a write-then-read round trip; write failures on a
 * full disk and on a link to a device; and defaultGlobales resizing the window-position list. init
 * removes the file before each test, so each one starts with no preferences. settingNames and
 * settingText give every setting as text, in the file's order, so whole sets compare in one loop.
 * Tests that need an odd file change XDG_CONFIG_HOME only around the calls that resolve the path.
 */
#include "SettingsText.h"
#include "common/FullDisk.h"
#include "common/SpecialFiles.h"
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "platform/Encodings.h"
#include "platform/Paths.h"
#include "settings/Globales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestPreferences : public QObject
{
    Q_OBJECT

    static QString prefsPath() { return Paths::preferencesFile(Globales::preferencesFileName()); }

private slots:
    // Qt runs init before each test function and before each data row, so no row sees a file left
    // by an earlier one.
    void init() { QFile::remove(prefsPath()); }
    void cleanupTestCase() { QFile::remove(prefsPath()); }

    void defaultsWhenNoFile_data()
    {
        QTest::addColumn<bool>("askFramerate");
        QTest::newRow("ask frame rate was off") << false;
        QTest::newRow("ask frame rate was on") << true;
    }
    void defaultsWhenNoFile()
    {
        QFETCH(bool, askFramerate);
        // Non-default values that readGlobales must replace. The frame-rate question is the
        // exception: the last expected entry shows it keeps whatever it held before.
        Globales::Glo_AskFramerateAtEachLaunch = askFramerate;
        Globales::Glo_EmplacementDesFenetres = QList<int32_t>(40, 5);
        Globales::Glo_MasterEncoding = TextEncoding();
        Globales::readGlobales();
        const QStringList expected{emplacementsText({}), "True", "00:00:06,000", "00:00:03,500", "00:00:01,500",
                                   "00:00:01,500", "00:00:00,250", "1", "UTF-8", "37", "3", "True", "24",
                                   askFramerate ? "True" : "False"};
        for (int i = 0; i < settingNames().size(); ++i)
            QCOMPARE(settingText(settingNames().at(i)), expected.at(i));
        // The default encoding must be one the Encodings table knows, not just a text that prints
        // as UTF-8.
        QVERIFY(Encodings::lastIndexOf(Globales::Glo_MasterEncoding) >= 0);
    }

    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO without a writer") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("link to an endless device") << "link to /dev/zero";
    }
    // Read as no preferences at all: the defaults, at once.
    void notARegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir config;
        // The odd file is made in a temporary config folder, and the check that follows shows the
        // preferences path really moved there.
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        const QString path = prefsPath();
        QVERIFY2(path.startsWith(config.path() + '/'), qPrintable(path));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // A FIFO with no writer would block a plain open for reading, and /dev/zero never ends.
        // The test expects defaults at once, so neither may be read as a file.
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        // Twelve frames per second is not the default, so 24 afterwards proves the defaults were
        // applied.
        Globales::Glo_MasterFPS = 12.0;
        Globales::Glo_MasterEncoding = TextEncoding();

        Globales::readGlobales();
        // Restored before the checks, so a failing QCOMPARE cannot leave the next tests pointed at
        // the temporary folder.
        qputenv("XDG_CONFIG_HOME", before);

        QCOMPARE(Globales::Glo_MasterFPS, 24.0);
        QCOMPARE(Globales::Glo_MasterEncoding, Encodings::utf8());
    }

    void writtenThenReadRestoresEverySetting()
    {
        using G = Globales;
        G::defaultGlobales();
        // Negative, zero and INT32_MAX positions, plus 40 more entries, make 44, past the 39
        // defaults. This checks that extreme values and a longer list both survive the round trip.
        G::Glo_EmplacementDesFenetres = QList<int32_t>{-3, 0, 2147483647, 7};
        G::Glo_EmplacementDesFenetres.append(QList<int32_t>(40, 12)); // 44 entries
        G::Glo_ActiverContraintes = false;
        G::Glo_DureeMaxDeuxLignes = FTime(QStringLiteral("00:00:07,125"));
        // A non-zero hour and millisecond check that every field of a time is written.
        G::Glo_DureeMaxUneLignes = FTime(QStringLiteral("01:02:03,004"));
        G::Glo_DureeMinDeuxLignes = FTime(QStringLiteral("00:00:02,000"));
        G::Glo_DureeMinUneLignes = FTime(QStringLiteral("00:00:00,999"));
        G::Glo_EspacementMinimum = FTime(QStringLiteral("00:00:00,040"));
        // Negative counts, here and for the minimum below, must round-trip as written.
        G::Glo_LancementsAvantIncitation = -1;
        G::Glo_MasterEncoding = Encodings::latin1();
        G::Glo_NombreMaximumDeCaracteresParLigne = 42;
        G::Glo_NombreMinimumDeCaracteresParLigne = -2;
        G::Glo_AskEncodingAtEachLaunch = false;
        G::Glo_MasterFPS = 29.97;
        G::Glo_AskFramerateAtEachLaunch = true;
        QStringList before;
        for (const QString &name : settingNames())
            before << settingText(name);

        QVERIFY(G::writeGlobales());
        // Flipped after writing, so only the file can bring back true.
        G::Glo_AskFramerateAtEachLaunch = false;
        G::readGlobales();
        for (int i = 0; i < settingNames().size(); ++i)
            QCOMPARE(settingText(settingNames().at(i)), before.at(i));
        QCOMPARE(G::Glo_MasterEncoding, Encodings::latin1());

        // The file names the fourteen settings in their order, and nothing else.
        QFile file(prefsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Collects the text of every <name> element in file order. Any extra, missing or reordered
        // setting makes the list differ from settingNames.
        QXmlStreamReader xml(&file);
        QStringList names;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("name"))
                names << xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(names, settingNames());
    }

    // A full disk leaves the previous preferences whole and says why nothing was written.
    void fullDiskKeepsThePreviousFile()
    {
        FullDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.skipReason()));
        // The path is resolved with the full disk as config home, and the variable is restored
        // straight after so a failed check cannot leave it set.
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.path()));
        const QString path = prefsPath();
        qputenv("XDG_CONFIG_HOME", configHome);
        QVERIFY(path.startsWith(disk.path()));
        QFile old(path);
        // The old file is written before the disk is filled, so it exists whole when the write is
        // tried.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("<old/>") == 6);
        old.close();
        QVERIFY(disk.fill());
        Globales::defaultGlobales();

        qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.path()));
        QString failure;
        // The failure text must name the path and carry the system's "No space left on device"
        // message.
        const bool written = Globales::writeGlobales(&failure);
        qputenv("XDG_CONFIG_HOME", configHome);

        QVERIFY(!written);
        QVERIFY2(failure.contains(path) && failure.contains("No space left on device"), qPrintable(failure));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("<old/>"));
        // The only entry on the disk is the old file, so a failed write leaves no partial or
        // temporary file behind.
        QCOMPARE(disk.entries(), QStringList{QFileInfo(path).fileName()});
    }

    // A preferences file that is a link to a device is not replaced by a file.
    void linkToADeviceIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString device = dir.filePath("null");
        // Making a character device needs root, so the test is skipped elsewhere rather than
        // failed.
        if (!SpecialFiles::makeNullDevice(device))
            QSKIP("making a device node needs root");
        QVERIFY(QFile::link(device, prefsPath()));
        QString failure;
        const bool written = Globales::writeGlobales(&failure);
        // The file type is read, and the link removed, before the checks, so a failing check does
        // not leave the link for later tests.
        const mode_t linkType = SpecialFiles::typeAt(prefsPath());
        QVERIFY(QFile::remove(prefsPath()));
        QVERIFY(!written);
        QVERIFY2(failure.contains(prefsPath()) && failure.contains("a device"), qPrintable(failure));
        // The path is still a symbolic link, and the device it points to is still a character
        // device.
        QCOMPARE(linkType, mode_t(S_IFLNK));
        QCOMPARE(SpecialFiles::typeAt(device), mode_t(S_IFCHR));
    }

    void fixturesLoadWithExpectedValues_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected");
        // A count too large for 32 bits is expected to saturate at this limit.
        const QString limit = QString::number(INT32_MAX);
        QTest::newRow("only the setting's type counts") << "prefs_partial.xml" << "Glo_MasterFPS" << "25";
        QTest::newRow("negative counter") << "prefs_partial.xml" << "Glo_LancementsAvantIncitation" << "-1";
        // Rows name a setting by its settingText name. When a record repeats, the later value
        // counts.
        QTest::newRow("later entry wins") << "prefs_partial.xml" << "Glo_NombreMinimumDeCaracteresParLigne" << "6";
        QTest::newRow("unnamed setting keeps default") << "prefs_partial.xml" << "Glo_NombreMaximumDeCaracteresParLigne" << "37";
        QTest::newRow("only True is true") << "prefs_partial.xml" << "Glo_ActiverContraintes" << "False";
        QTest::newRow("no value: zero time") << "prefs_partial.xml" << "Glo_DureeMaxUneLignes" << "00:00:00,000";
        QTest::newRow("missing rank gives 0, short list completed")
            << "prefs_list_ranks.xml" << "Glo_EmplacementDesFenetres" << emplacementsText({11, 0, 33});
        QTest::newRow("rank beyond length grows the list")
            << "prefs_list_beyond.xml" << "Glo_EmplacementDesFenetres" << emplacementsText(QList<int32_t>(41, 0), 40) + ",8";
        QTest::newRow("text outside a record ignored") << "prefs_hostile.xml" << "Glo_MasterFPS" << "24";
        QTest::newRow("negative and huge ranks ignored")
            << "prefs_hostile.xml" << "Glo_EmplacementDesFenetres" << emplacementsText({0, 3});
        QTest::newRow("unknown encoding keeps default") << "prefs_hostile.xml" << "Glo_MasterEncoding" << "UTF-8";
        QTest::newRow("count saturates") << "prefs_hostile.xml" << "Glo_NombreMaximumDeCaracteresParLigne" << limit;
        // A list length field beyond the cap gives a list of 10000 entries rather than the length
        // asked for.
        QTest::newRow("length capped") << "prefs_huge_length.xml" << "size of Glo_EmplacementDesFenetres" << "10000";
        // In a cut-off file, complete records before the cut are applied; the cut record is not,
        // and its setting keeps the default 37.
        QTest::newRow("truncated: earlier record kept") << "prefs_truncated.xml" << "Glo_MasterFPS" << "29.97";
        QTest::newRow("truncated: encoding read") << "prefs_truncated.xml" << "Glo_MasterEncoding" << "ISO-8859-1";
        QTest::newRow("truncated: cut record not applied")
            << "prefs_truncated.xml" << "Glo_NombreMaximumDeCaracteresParLigne" << "37";
        QTest::newRow("malformed: before the fault") << "prefs_malformed.xml" << "Glo_DureeMinUneLignes" << "00:00:02,000";
        QTest::newRow("malformed: faulty record") << "prefs_malformed.xml" << "Glo_NombreMinimumDeCaracteresParLigne" << "3";
        QTest::newRow("malformed: after the fault") << "prefs_malformed.xml" << "Glo_MasterFPS" << "24";
        // The reader must neither fetch external entities nor expand nested ones. The setting
        // under the bomb keeps its default, while records after it are still read.
        QTest::newRow("external entity not read") << "prefs_entities.xml" << "Glo_NombreMaximumDeCaracteresParLigne" << "42";
        QTest::newRow("before the entity bomb") << "prefs_entities.xml" << "Glo_MasterFPS" << "30";
        QTest::newRow("entity bomb not expanded") << "prefs_entities.xml" << "Glo_DureeMaxDeuxLignes" << "00:00:06,000";
        QTest::newRow("after the entity bomb") << "prefs_entities.xml" << "Glo_NombreMinimumDeCaracteresParLigne" << "3";
    }
    void fixturesLoadWithExpectedValues()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        // QFile::copy fails if the target exists; init has already removed it.
        QVERIFY(QFile::copy(TestEnv::dataPath(fixture), prefsPath()));
        Globales::readGlobales();
        QCOMPARE(settingText(setting), expected);
    }

    void defaultsResizeTheGeometryList_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("old file's 35") << 35;
        QTest::newRow("one too many") << 40;
    }
    void defaultsResizeTheGeometryList()
    {
        QFETCH(int, size);
        // Lists shorter than, longer than and empty compared with the 39 defaults must all come
        // out as exactly the default list.
        Globales::Glo_EmplacementDesFenetres = QList<int32_t>(size, -9);
        Globales::defaultGlobales();
        QCOMPARE(Globales::Glo_EmplacementDesFenetres, Globales::defaultEmplacements());
        QCOMPARE(Globales::defaultEmplacements().size(), 39);
    }
};

QUILLET_TEST(TestPreferences)
#include "tst_preferences.moc"
