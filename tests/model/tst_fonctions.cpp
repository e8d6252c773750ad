/*
 * Data-driven checks of three string helpers in Fonctions. Replace swaps one hit, found ignoring
 * case, from a 1-based position counted in characters. ReplaceB matches case exactly from a
 * position counted in UTF-8 bytes. ReplaceInOrder fills numbered <i> placeholders from a list.
 * Each *_data slot builds a table of rows, and the slot of the same name fetches one row at a time
 * and compares the helper's result with the expected string.
 */
#include "common/TestRegistry.h"
#include "model/Fonctions.h"

#include <QtTest>

class TestFonctions : public QObject
{
    Q_OBJECT
private slots:
    void replace_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("expected");
        // Positions are 1-based. From 1, the first "bc" (at 2) is replaced and the second is left,
        // so one call replaces a single hit.
        QTest::newRow("first of two") << "abcabc" << "bc" << "X" << 1 << "aXabc";
        // From 3 the search starts at the "c" of the first hit, so the next hit, at 5, is the one
        // replaced.
        QTest::newRow("just after the first hit") << "abcabc" << "bc" << "X" << 3 << "abcaX";
        QTest::newRow("at the second hit") << "abcabc" << "bc" << "X" << 5 << "abcaX";
        // From 6 only "c" remains, which is shorter than the text to find, so the source comes
        // back unchanged, as it does for any start past the end.
        QTest::newRow("after the last hit") << "abcabc" << "bc" << "X" << 6 << "abcabc";
        QTest::newRow("one past the end") << "abcabc" << "bc" << "X" << 7 << "abcabc";
        QTest::newRow("far past the end") << "abcabc" << "bc" << "X" << 1000 << "abcabc";
        // A start of 0 is treated like 1.
        QTest::newRow("start below 1") << "abc" << "a" << "X" << 0 << "Xbc";
        // Only the first "a" is replaced, giving "aa" + "a" = "aaa".
        QTest::newRow("replacement holds the text") << "aa" << "a" << "aa" << 1 << "aaa";
        QTest::newRow("case ignored") << "Hello hello" << "HELLO" << "bye" << 2 << "Hello bye";
        QTest::newRow("accented capital") << "été été" << "É" << "E" << 2 << "étE été";
        // The final sigma ς is expected to match the capital Σ. The next row shows that ß is not
        // folded to "SS".
        QTest::newRow("final sigma folds like sigma") << "ΟΔΟΣ" << "ς" << "x" << 1 << "ΟΔΟx";
        QTest::newRow("sharp s is not ss") << "Straße" << "SS" << "x" << 1 << "Straße";
        // Code points count as one position: 😀 is 1, a is 2 and b is 3. From 3 the first "ab" is
        // passed, and the second one, at 5, becomes x.
        QTest::newRow("positions count a surrogate pair once")
            << "😀ab😀ab" << "AB" << "x" << 3 << "😀ab😀x";
        // Case is ignored for letters outside the BMP too. From 2, the lowercase 𐐨 matches its
        // capital 𐐀.
        QTest::newRow("letter outside the BMP") << "x𐐨" << "𐐀" << "y" << 2 << "xy";
        // An empty text to find leaves the source unchanged.
        QTest::newRow("empty text to find") << "abc" << "" << "X" << 1 << "abc";
    }
    void replace()
    {
        QFETCH(QString, source);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(int, start);
        QFETCH(QString, expected);
        QCOMPARE(Fonctions::Replace(source, find, replacement, start), expected);
    }

    void replaceBytes_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first of two") << "abcabc" << "bc" << "X" << 1 << "aXabc";
        QTest::newRow("just after the first hit") << "abcabc" << "bc" << "X" << 3 << "abcaX";
        QTest::newRow("past the end") << "abc" << "c" << "X" << 4 << "abc";
        // Unlike Replace, case must match, so "Hello" is passed over.
        QTest::newRow("case respected") << "Hello hello" << "hello" << "x" << 1 << "Hello x";
        // The start counts UTF-8 bytes: "été" is 5 bytes and the blank is 1, so the second "été"
        // begins at byte 7.
        QTest::newRow("hit after two-byte letters") << "été été" << "été" << "x" << 7 << "été x";
        // é fills bytes 1 and 2, so the a is byte 3.
        QTest::newRow("hit right after a two-byte letter") << "éa" << "a" << "b" << 3 << "éb";
        // Byte 2 is the second byte of the first é, so that é is not matched and the next one is
        // replaced.
        QTest::newRow("position inside a two-byte letter") << "éé" << "é" << "x" << 2 << "éx";
        // 😀 takes 4 bytes, so the first a is byte 5.
        QTest::newRow("hit after a four-byte character") << "😀a😀a" << "a" << "b" << 5 << "😀b😀a";
        // Byte 7 falls inside the second 😀 (bytes 6 to 9), so only the a at byte 10 is replaced.
        QTest::newRow("position inside a four-byte character") << "😀a😀a" << "a" << "b" << 7 << "😀a😀b";
    }
    void replaceBytes()
    {
        QFETCH(QString, source);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(int, start);
        QFETCH(QString, expected);
        QCOMPARE(Fonctions::ReplaceB(source, find, replacement, start), expected);
    }

    void replaceInOrder_data()
    {
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no values") << "a <0> b" << QStringList{} << "a <0> b";
        // Only <0> has a value, so <1> and <2> stay as written.
        QTest::newRow("later placeholders stay") << "<0> <1> <2>" << QStringList{"a"} << "a <1> <2>";
        QTest::newRow("every occurrence") << "<0>-<0>" << QStringList{"x"} << "x-x";
        // Placeholders match whole, so filling <1> leaves <10> for value 10.
        QTest::newRow("<1> does not match <10>")
            << "<1>|<10>" << QStringList{"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10"}
            << "v1|v10";
        QTest::newRow("empty value removes") << "a<0>b" << QStringList{""} << "ab";
        // A value goes into the text before the next placeholder is filled, so the "<1>" brought
        // in by value 0 is then filled by value 1.
        QTest::newRow("value holding a later placeholder") << "<0>!" << QStringList{"[<1>]", "two"}
                                                           << "[two]!";
        // A placeholder brought in by a later value is not filled again: <0> was already done when
        // value 1 put it back.
        QTest::newRow("value holding an earlier placeholder")
            << "<0> <1>" << QStringList{"one", "<0>"} << "one <0>";
    }
    void replaceInOrder()
    {
        QFETCH(QString, templ);
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        QCOMPARE(Fonctions::ReplaceInOrder(templ, values), expected);
    }
};

QUILLET_TEST(TestFonctions)
#include "tst_fonctions.moc"
