#include "common/TestRegistry.h"
#include "platform/Text.h"

#include <QtTest>

// A part that shares the memory of the whole text behaves as a text of its own: it outlives
// the whole, and a change to either never shows in the other.
class TestTextShare : public QObject
{
    Q_OBJECT
private slots:
    void parts_data()
    {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("part");
        QTest::newRow("middle") << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nDéjà\nvu") << 32 << 7
                                << QString::fromUtf8("Déjà\nvu");
        QTest::newRow("whole") << QStringLiteral("abc") << 0 << 3 << QStringLiteral("abc");
        QTest::newRow("first unit") << QStringLiteral("abc") << 0 << 1 << QStringLiteral("a");
        QTest::newRow("nothing") << QStringLiteral("abc") << 1 << 0 << QString();
    }
    void parts()
    {
        QFETCH(QString, whole);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, part);
        QString owner = whole;
        owner.detach(); // memory of its own, as a text read from a file has
        QString shared = Text::partage(owner, from, length);
        QCOMPARE(shared, part);
        QCOMPARE(shared.size(), qsizetype(length));

        owner[from] = u'#'; // the whole changes: the part does not
        QCOMPARE(shared, part);

        QString other = whole;
        other.detach();
        QString second = Text::partage(other, from, length);
        other = QString(); // the part outlives the whole
        second += u'!'; // and grows as a text of its own
        QCOMPARE(second, part + u'!');
        if (length > 0)
            second[0] = u'%';
        QCOMPARE(shared, part);
    }

    // A text whose memory is not its own (a literal) gives a copy.
    void literal()
    {
        const QString literal = QStringLiteral("static text");
        QCOMPARE(Text::partage(literal, 7, 4), QStringLiteral("text"));
    }
};

QUILLET_TEST(TestTextShare)
#include "tst_textshare.moc"
