#include "common/TestRegistry.h"
#include "platform/Encodings.h"
#include "settings/Globales.h"
#include "settings/SavableEntity.h"
#include "settings/Wencodage.h"
#include "settings/Wpreferences.h"

#include <QComboBox>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <unicode/ucnv.h>

namespace {

QStringList captions(const QComboBox *menu)
{
    QStringList out;
    for (int i = 0; i < menu->count(); ++i)
        out << menu->itemText(i);
    return out;
}

} // namespace

// The encoding pop-ups list the encodings subtitle files come in first, by the names users
// know, then the others by name; what is stored of a choice does not change.
class TestEncodingList : public QObject
{
    Q_OBJECT
private slots:
    void init() { Globales::defaultGlobales(); }
    void cleanup()
    {
        for (QWidget *w : WindowRegistry::windows())
            w->close();
    }

    void commonEncodingsComeFirst()
    {
        QComboBox menu;
        Wencodage::fillEncodingMenu(&menu, Encodings::utf8());
        const QStringList shown = captions(&menu);
        const QStringList first{"UTF-8",        "UTF-16LE",     "UTF-16BE",     "windows-1250",
                                "windows-1251", "windows-1252", "windows-1253", "windows-1254",
                                "windows-1255", "windows-1256", "windows-1257", "windows-1258",
                                "ISO-8859-1",   "ISO-8859-2"};
        QCOMPARE(shown.mid(0, first.size()), first);
        // Among the first rows, by the names users know rather than ICU's own.
        for (const char *known : {"ISO-8859-11", "ISO-8859-15", "KOI8-R", "KOI8-U", "Shift_JIS", "EUC-JP",
                                  "GB18030", "Big5", "EUC-KR", "windows-874"}) {
            const int row = int(shown.indexOf(QString::fromLatin1(known)));
            QVERIFY2(row >= 0 && row < 50, known);
            QCOMPARE(Encodings::at(row), TextEncoding(QByteArray(known)));
        }
        QCOMPARE(menu.currentIndex(), 0);
    }

    // The other encodings by name, as a reader orders names: without case, numbers by value.
    void theRestByName_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("numbers by value") << "IBM860" << "IBM1026";
        QTest::newRow("without case") << "euc-tw-2014" << "GB_2312-80";
        QTest::newRow("zeros in front") << "IBM037" << "IBM273";
        QTest::newRow("common ones are not repeated among the rest") << "UTF-8" << "UTF-7";
    }
    void theRestByName()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QComboBox menu;
        Wencodage::fillEncodingMenu(&menu, Encodings::utf8());
        const QStringList shown = captions(&menu);
        QCOMPARE(shown.count(before), 1);
        QCOMPARE(shown.count(after), 1);
        QVERIFY2(shown.indexOf(before) < shown.indexOf(after), qPrintable(before + " / " + after));
    }

    // Every converter once, in both pop-ups; a row's choice is stored under the name it always
    // had and comes back as the same encoding.
    void everyEncodingOnceAndStoredAsBefore()
    {
        QSet<QByteArray> converters;
        for (int32_t i = 0; i < ucnv_countAvailable(); ++i) {
            const TextEncoding e{QByteArray(ucnv_getAvailableName(i))};
            if (e.isValid())
                converters.insert(e.icuName());
        }
        QCOMPARE(Encodings::count(), int(converters.size()));
        QSet<QByteArray> listed;
        for (int i = 0; i < Encodings::count(); ++i) {
            const TextEncoding e = Encodings::at(i);
            listed.insert(e.icuName());
            const SavableEntity stored(e, QStringLiteral("Glo_MasterEncoding"));
            QCOMPARE(stored.getValue(TextEncoding()), e);
            QCOMPARE(stored.getValue(QString()), e.internetName());
        }
        QCOMPARE(listed, converters);

        // windows-874 is shown by its usual name and stored, as ever, by its internet name.
        QComboBox menu;
        Wencodage::fillEncodingMenu(&menu, Encodings::utf8());
        Wpreferences *preferences = Wpreferences::instance();
        QCOMPARE(captions(preferences->PMencodages), captions(&menu));
        preferences->PMencodages->setCurrentIndex(preferences->PMencodages->findText("windows-874"));
        preferences->PBok->click();
        QCOMPARE(SavableEntity(Globales::Glo_MasterEncoding, QStringLiteral("Glo_MasterEncoding")).getValue(QString()),
                 QStringLiteral("windows-874-2000"));
    }
};

QUILLET_TEST(TestEncodingList)
#include "tst_encodinglist.moc"
