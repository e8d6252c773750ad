#include "common/TestRegistry.h"

#include "palettes/TaillePolice.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QtTest>

namespace {

const QString kTime = QStringLiteral("00:00:00,000");

QFont fixedFont(bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(bold);
    return font;
}

// What the size must be: every size tried from the start down to the first that fits.
int lineBySize(QFont font, int start, int smallest, const QString &text, QSize room)
{
    for (int size = start;; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (size <= smallest
            || (metrics.horizontalAdvance(text) <= room.width() && metrics.tightBoundingRect(text).height() <= room.height()))
            return size;
    }
}

int linesBySize(QFont font, int start, int smallest, int lines, int height)
{
    for (int size = start;; --size) {
        font.setPixelSize(size);
        if (size <= smallest || QFontMetrics(font).height() * lines <= height)
            return size;
    }
}

} // namespace

// The size found for a time label or a subtitle label is the one that trying every size
// from the start down finds, whatever the room: narrow or low, roomy, or too small for any.
class TestTaillePolice : public QObject
{
    Q_OBJECT
private slots:
    void pourLigne_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QSize>("room");
        QTest::newRow("meter") << 50 << QSize(351, 37);
        QTest::newRow("grouped player") << 50 << QSize(659, 37);
        QTest::newRow("narrow, width decides") << 50 << QSize(120, 37);
        QTest::newRow("low, height decides") << 50 << QSize(659, 12);
        QTest::newRow("roomy, the start fits") << 20 << QSize(659, 60);
        QTest::newRow("one pixel short of the start") << 50 << QSize(359, 37);
        QTest::newRow("nothing fits, the smallest") << 50 << QSize(10, 3);
        QTest::newRow("start under the smallest") << 6 << QSize(10, 3);
        QTest::newRow("empty room") << 40 << QSize(0, 0);
    }
    void pourLigne()
    {
        QFETCH(int, start);
        QFETCH(QSize, room);
        const QFont font = fixedFont(false);
        const int expected = lineBySize(font, start, 8, kTime, room);
        QCOMPARE(TaillePolice::pourLigne(font, start, 8, kTime, room), expected);
        QCOMPARE(TaillePolice::pourLigne(font, start, 8, kTime, room), expected); // as kept
    }

    // Every height from nothing to roomy, for two lines of the bold face from two starts.
    void pourLignes_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("bold");
        QTest::newRow("current subtitle, bold") << 30 << true;
        QTest::newRow("grouped player, bold") << 24 << true;
        QTest::newRow("plain") << 30 << false;
    }
    void pourLignes()
    {
        QFETCH(int, start);
        QFETCH(bool, bold);
        const QFont font = fixedFont(bold);
        for (int height = 0; height <= 90; height += 3)
            QCOMPARE(TaillePolice::pourLignes(font, start, 8, 2, height), linesBySize(font, start, 8, 2, height));
    }

    // The same room for another text, or the same text in another face, has its own answer.
    void answersKeptApart()
    {
        const QSize room(200, 37);
        const QFont plain = fixedFont(false);
        const QFont bold = fixedFont(true);
        const QString longer = kTime + kTime;
        QCOMPARE(TaillePolice::pourLigne(plain, 50, 8, kTime, room), lineBySize(plain, 50, 8, kTime, room));
        QCOMPARE(TaillePolice::pourLigne(plain, 50, 8, longer, room), lineBySize(plain, 50, 8, longer, room));
        QCOMPARE(TaillePolice::pourLigne(bold, 50, 8, longer, room), lineBySize(bold, 50, 8, longer, room));
        QVERIFY(TaillePolice::pourLigne(plain, 50, 8, longer, room) < TaillePolice::pourLigne(plain, 50, 8, kTime, room));
    }
};

QUILLET_TEST(TestTaillePolice)
#include "tst_taillepolice.moc"
