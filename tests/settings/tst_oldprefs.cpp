/*
 * Checks that reading the old preferences deletes the three old files, reads fields only from the
 * binary "v110b" one, and leaves any other file in the preferences folder alone. Each test writes
 * its files where Paths::preferencesFile puts them, calls Globales::readAndDeleteOldPrefsFile, and
 * then checks which files are left and what the globals hold. oldBinaryPrefs builds the binary
 * layout that binaryFieldsAreRead checks field by field.
 */
#include "SettingsText.h"
#include "common/TestRegistry.h"
#include "platform/Paths.h"
#include "settings/Globales.h"

#include <QDataStream>
#include <QFile>
#include <QtTest>

namespace {

const QString layoutFile = QStringLiteral("Quillet - Disposition des fenêtres");
const QString v110File = QStringLiteral("Préférences Quillet v110");
const QString v110bFile = QStringLiteral("Préférences Quillet v110b");

bool present(const QString &name)
{
    // Looks at the same path the reader uses, so a file the reader missed shows up here.
    return QFile::exists(Paths::preferencesFile(name));
}

void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(Paths::preferencesFile(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A binary preferences file of the old layout, in the reader's byte order.
QByteArray oldBinaryPrefs()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Layout, in order: launch countdown 3 as 16 bits, a byte 0 for the constraints flag, five
    // durations as doubles in seconds, the maximum 40 and minimum 2 characters per line as 32
    // bits, then 35 window positions as 16 bits, 100 to 134.
    out << qint16(3) << quint8(0);
    for (double seconds : {7.0, 4.25, 2.0, 1.0, 0.5})
        out << seconds;
    out << qint32(40) << qint32(2);
    for (int i = 0; i < 35; ++i)
        out << qint16(100 + i);
    return bytes;
}

} // namespace

class TestOldPrefs : public QObject
{
    Q_OBJECT
private slots:
    void olderFilesAreRemoved_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("binary");
        QTest::newRow("none") << QStringList() << QByteArray();
        QTest::newRow("the two unread ones") << QStringList{layoutFile, v110File} << QByteArray();
        QTest::newRow("all three") << QStringList{layoutFile, v110File, v110bFile} << oldBinaryPrefs();
        // Three bytes are far shorter than the layout. The row still expects the file to be
        // deleted and the other checks to hold.
        QTest::newRow("short binary file") << QStringList{v110bFile} << QByteArray("\x00\x05\x01", 3);
    }
    void olderFilesAreRemoved()
    {
        QFETCH(QStringList, files);
        QFETCH(QByteArray, binary);
        for (const QString &name : files)
            writeFile(name, name == v110bFile ? binary : QByteArray("old"));
        writeFile(QStringLiteral("unrelated"), "keep");
        // Emptied first, so the size checked below shows what filled the list: 35 entries after
        // the binary file was read, 39 (the defaults) otherwise.
        Globales::Glo_EmplacementDesFenetres.clear();

        Globales::readAndDeleteOldPrefsFile();
        QVERIFY(!present(layoutFile));
        QVERIFY(!present(v110File));
        QVERIFY(!present(v110bFile));
        QVERIFY(present(QStringLiteral("unrelated")));
        QCOMPARE(Globales::Glo_EmplacementDesFenetres.size(), files.contains(v110bFile) ? 35 : 39);

        // The settings loaded next come from the defaults and the XML file alone.
        Globales::readGlobales();
        QCOMPARE(Globales::Glo_EmplacementDesFenetres, Globales::defaultEmplacements());
        // Six seconds is the default, not the binary file's 7.0. The constraints flag below is
        // likewise its default true, not the file's 0 byte.
        QCOMPARE(settingText("Glo_DureeMaxDeuxLignes"), QStringLiteral("00:00:06,000"));
        QCOMPARE(Globales::Glo_ActiverContraintes, true);
    }

    void binaryFieldsAreRead()
    {
        writeFile(v110bFile, oldBinaryPrefs());
        Globales::readAndDeleteOldPrefsFile();
        // Each value traces to oldBinaryPrefs: qint16 3 is the countdown and byte 0 makes the flag
        // false. The doubles become h:m:s,ms text, for example 4.25 becomes 00:00:04,250.
        QCOMPARE(Globales::Glo_LancementsAvantIncitation, 3);
        QCOMPARE(Globales::Glo_ActiverContraintes, false);
        QCOMPARE(settingText("Glo_DureeMaxDeuxLignes"), QStringLiteral("00:00:07,000"));
        QCOMPARE(settingText("Glo_DureeMaxUneLignes"), QStringLiteral("00:00:04,250"));
        QCOMPARE(settingText("Glo_DureeMinDeuxLignes"), QStringLiteral("00:00:02,000"));
        QCOMPARE(settingText("Glo_DureeMinUneLignes"), QStringLiteral("00:00:01,000"));
        QCOMPARE(settingText("Glo_EspacementMinimum"), QStringLiteral("00:00:00,500"));
        QCOMPARE(Globales::Glo_NombreMaximumDeCaracteresParLigne, 40);
        QCOMPARE(Globales::Glo_NombreMinimumDeCaracteresParLigne, 2);
        QCOMPARE(Globales::Glo_EmplacementDesFenetres.size(), 35);
        QCOMPARE(Globales::Glo_EmplacementDesFenetres.first(), 100);
        QCOMPARE(Globales::Glo_EmplacementDesFenetres.last(), 134);
        // Reading the binary file also deletes it.
        QVERIFY(!present(v110bFile));
    }
};

QUILLET_TEST(TestOldPrefs)
#include "tst_oldprefs.moc"
