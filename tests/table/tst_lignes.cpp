/*
 * Checks that the cells of ModeleTableau::Ligne read back exactly as written. Time and number
 * cells given any text, canonical or not, must come back unchanged through cellule, celluleEgale,
 * longueurCellule and ajouterCellule. The seconds of a time cell must equal FTime's reading of the
 * same text. Further tests build rows from FTime values and expect tag-formatted cells, and check
 * that only the displayed copy of a very long text is cut, while the stored cell stays whole.
 */
#include "common/TestRegistry.h"
#include "table/ModeleTableau.h"

#include <QtTest>

#include <limits>

// Lets FTime values be used as a column of test data.
Q_DECLARE_METATYPE(FTime)

// The rows keep numbers and times as integers when they can: every cell must still read back
// exactly as it was written, and be read as seconds as FTime reads its text.
class TestLignes : public QObject
{
    Q_OBJECT
private slots:
    void timeCellsReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("canonical") << "01:02:03,004";
        QTest::newRow("zero") << "00:00:00,000";
        QTest::newRow("one-digit hours padded") << "05:00:00,100";
        QTest::newRow("nine hour digits") << "999999999:59:59,999";
        QTest::newRow("ten hour digits") << "1234567890:00:00,000";
        QTest::newRow("hours with a leading zero") << "005:00:00,000";
        QTest::newRow("one-digit hours") << "0:00:01,000";
        QTest::newRow("seconds over 59") << "00:00:75,000";
        // Malformed forms, such as a sign inside a field, a full stop, a leading blank, empty text
        // or letters, must also come back character for character.
        QTest::newRow("negative field") << "00:00:0-1,000";
        QTest::newRow("full stop") << "00:00:01.500";
        QTest::newRow("blank before") << " 00:00:01,000";
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "XXX";
    }
    void timeCellsReadBackAsWritten()
    {
        QFETCH(QString, text);
        // Each text is tried in the start column and in the end column, each time on a fresh row.
        for (int column : {ModeleTableau::Debut, ModeleTableau::Fin}) {
            ModeleTableau::Ligne l(QStringLiteral("1"), QStringLiteral("t"), QStringLiteral("00:00:01,000"),
                                   QStringLiteral("00:00:02,000"));
            l.setCellule(column, text);
            QCOMPARE(l.cellule(column), text);
            QVERIFY(l.celluleEgale(column, text));
            QCOMPARE(l.longueurCellule(column), text.size());
            // ajouterCellule appends the cell to the given string, so the result is ">" followed
            // by the text.
            QString appended(QStringLiteral(">"));
            l.ajouterCellule(column, appended);
            QCOMPARE(appended, QStringLiteral(">") + text);
            const double seconds = column == ModeleTableau::Debut ? l.debutEnSecondes() : l.finEnSecondes();
            // The seconds must match FTime's reading of the text, whatever form the cell was
            // stored in.
            QCOMPARE(seconds, FTime(text).toutEnSecondes());
            // Back to a canonical time after a text of another form.
            l.setCellule(column, QStringLiteral("00:00:03,000"));
            QCOMPARE(l.cellule(column), QStringLiteral("00:00:03,000"));
            QCOMPARE(l.cellule(ModeleTableau::Numero), QStringLiteral("1"));
        }
    }

    void numberCellsReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << "1";
        QTest::newRow("zero") << "0";
        QTest::newRow("largest Int32") << "2147483647";
        // 2147483648 is one past the largest int32, so it cannot be held as one and must still
        // read back as text.
        QTest::newRow("beyond Int32") << "2147483648";
        QTest::newRow("leading zero") << "007";
        QTest::newRow("sign") << "-5";
        QTest::newRow("placeholder") << "XXX";
        QTest::newRow("empty") << "";
        QTest::newRow("trailing text") << "12 ab";
    }
    void numberCellsReadBackAsWritten()
    {
        QFETCH(QString, text);
        ModeleTableau::Ligne l(text, QStringLiteral("t"), QStringLiteral("00:00:01,000"), QStringLiteral("00:00:02,000"));
        QCOMPARE(l.cellule(ModeleTableau::Numero), text);
        QVERIFY(l.celluleEgale(ModeleTableau::Numero, text));
        QCOMPARE(l.longueurCellule(ModeleTableau::Numero), text.size());
        // Only the exact text "7" counts as number 7, so "007" does not.
        QCOMPARE(l.aLeNumero(7), text == QLatin1String("7"));
        // setNumero replaces whatever text was there with "7", and aLeNumero must agree.
        l.setNumero(7);
        QCOMPARE(l.cellule(ModeleTableau::Numero), QStringLiteral("7"));
        QVERIFY(l.aLeNumero(7));
    }

    // Times given as time codes print as FTime::tag prints them, fields out of range included.
    void timesFromTimeCodes_data()
    {
        QTest::addColumn<FTime>("time");
        QTest::newRow("plain") << FTime(1, 2, 3, 4);
        QTest::newRow("hundred hours") << FTime(100, 0, 0, 0);
        QTest::newRow("negative seconds") << FTime(-0.25);
        // Uses the largest int32 as hours to test the widest hour field an FTime built from time
        // codes can give.
        QTest::newRow("largest hours") << FTime(std::numeric_limits<int32_t>::max(), 0, 0, 0);
        QTest::newRow("negative milliseconds") << FTime(0, 0, 0, -5);
    }
    void timesFromTimeCodes()
    {
        QFETCH(FTime, time);
        // Built from the integer 3 and FTime values, so the number cell must print as "3" and the
        // start cell as the tag.
        ModeleTableau::Ligne l(3, QStringLiteral("t"), time, FTime(2, 0, 0, 0));
        QCOMPARE(l.cellule(ModeleTableau::Debut), time.tag());
        // The stored seconds must equal FTime reading back its own tag.
        QCOMPARE(l.debutEnSecondes(), FTime(time.tag()).toutEnSecondes());
        l.setTemps(ModeleTableau::Fin, time);
        QCOMPARE(l.cellule(ModeleTableau::Fin), time.tag());
        QCOMPARE(l.cellule(ModeleTableau::Numero), QStringLiteral("3"));
    }

    // A text far too long to lay out is cut on screen only.
    void longTextCutOnScreenOnly()
    {
        ModeleTableau m;
        // Three million 'x' followed by an emoji stored as a surrogate pair.
        const QString longue = QString(3000000, u'x') + QStringLiteral("\U0001F600");
        QList<ModeleTableau::Ligne> lignes{ModeleTableau::Ligne(QStringLiteral("1"), longue,
                                                                 QStringLiteral("00:00:01,000"),
                                                                 QStringLiteral("00:00:02,000"))};
        m.remplacerLignes(lignes);
        QCOMPARE(m.Cell(0, ModeleTableau::Texte), longue);
        const QString shown = m.data(m.index(0, ModeleTableau::Texte)).toString();
        // The shown text is kCaracteresAffiches long plus one more character, and all but that
        // last character are a prefix of the stored text.
        QCOMPARE(shown.size(), ModeleTableau::kCaracteresAffiches + 1);
        QVERIFY(longue.startsWith(shown.chopped(1)));
        // A surrogate pair at the cut is never split.
        const QString paire = QString(ModeleTableau::kCaracteresAffiches - 1, u'x') + QStringLiteral("\U0001F600") + longue;
        QVERIFY(!ModeleTableau::texteAffiche(paire).chopped(1).back().isHighSurrogate());
    }
};

QUILLET_TEST(TestLignes)
#include "tst_lignes.moc"
