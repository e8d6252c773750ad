/*
 * Checks that ModeleTableau gives each row an identity that follows it through sorting,
 * renumbering, dropping, time rewrites, removal and appending. Each operation runs on an 80-row
 * table whose text-to-identity map is recorded first. Afterwards every row's identity must be
 * nonzero and unique, unchanged for old texts and recent for new ones, and found by ligneDe with
 * or without a guess. A second test checks that an identity, once dropped, names no row in the
 * same or a new table.
 */
#include "common/TestRegistry.h"
#include "table/ModeleTableau.h"

#include <QHash>
#include <QSet>
#include <QtTest>

#include <functional>

namespace {

using Operation = std::function<void(ModeleTableau &)>;

// Row k: text "t<k>", starting at (count - k) seconds, so the rows are in reverse order.
void fill(ModeleTableau &m, int count)
{
    // Replaces all rows at once. With count 80, row 0 starts at "00:00:80,000" and row 79 at
    // "00:00:01,000", so sorting by start reverses the table.
    QList<ModeleTableau::Ligne> lignes;
    for (int k = 0; k < count; ++k)
        lignes.append(ModeleTableau::Ligne(QString::number(k + 1), QStringLiteral("t%1").arg(k),
                                           QStringLiteral("00:00:%1,000").arg(count - k, 2, 10, QChar('0')),
                                           QStringLiteral("00:01:00,000")));
    m.remplacerLignes(lignes);
}

} // namespace

Q_DECLARE_METATYPE(Operation)

// A row keeps its identity through whatever the table does to it, and no two rows share one.
class TestIdentite : public QObject
{
    Q_OBJECT

private slots:
    void survivesWholeTableWork_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::newRow("sorted") << Operation([](ModeleTableau &m) { m.trierParDebut(); });
        QTest::newRow("renumbered") << Operation([](ModeleTableau &m) { m.renumeroter(); });
        QTest::newRow("a few rows dropped one by one")
            << Operation([](ModeleTableau &m) { m.garderLignes([](int32_t row) { return row % 10 != 3; }); });
        QTest::newRow("many rows dropped in one reset")
            << Operation([](ModeleTableau &m) { m.garderLignes([](int32_t row) { return row % 2 == 0; }); });
        QTest::newRow("times rewritten") << Operation([](ModeleTableau &m) {
            m.setTimes(0, {"00:00:01,000", "00:00:02,000"}, {"00:00:03,000", "00:00:04,000"});
            m.setCell(5, ModeleTableau::Debut, QStringLiteral("00:00:09,000"));
        });
        QTest::newRow("one removed") << Operation([](ModeleTableau &m) { m.RemoveRow(7); });
        QTest::newRow("rows appended") << Operation([](ModeleTableau &m) {
            m.AddRow(QStringLiteral("XXX"));
            m.ajouterLignes({ModeleTableau::Ligne("1", "new", "00:00:01,000", "00:00:02,000")});
        });
    }

    void survivesWholeTableWork()
    {
        QFETCH(Operation, operation);
        ModeleTableau m;
        fill(m, 80);
        // Keyed by text because "t0" to "t79" are unique and move with their rows, so each row can
        // be found again after it moves.
        QHash<QString, int32_t> identites; // text -> identity
        for (int32_t row = 0; row < m.ListCount(); ++row)
            identites.insert(m.Cell(row, ModeleTableau::Texte), m.identite(row));
        // 80 distinct identities for 80 rows show that none is shared before the operation.
        QCOMPARE(QSet<int32_t>(identites.cbegin(), identites.cend()).size(), 80);

        operation(m);

        QSet<int32_t> seen;
        for (int32_t row = 0; row < m.ListCount(); ++row) {
            const QString texte = m.Cell(row, ModeleTableau::Texte);
            const int32_t id = m.identite(row);
            QVERIFY(id != 0);
            QVERIFY2(!seen.contains(id), qPrintable(texte));
            seen.insert(id);
            if (identites.contains(texte))
                QCOMPARE(id, identites.value(texte));
            else
                QVERIFY(id >= ModeleTableau::prochaineIdentite() - 2); // a row that came in now
            // Found from any guess, and at once from the right one.
            QCOMPARE(m.ligneDe(id), row);
            // A guess of 0 and the exact row must both find the identity.
            QCOMPARE(m.ligneDe(id, 0), row);
            QCOMPARE(m.ligneDe(id, row), row);
        }
    }

    // A dropped row's identity names no row, even in a table filled again.
    void neverGivenTwice()
    {
        ModeleTableau m;
        fill(m, 3);
        const int32_t gone = m.identite(1);
        m.RemoveRow(1);
        QCOMPARE(m.ligneDe(gone), -1);
        // Refilling makes new identities. prochaineIdentite is read from the class, so the same
        // counter serves both tables and neither is given the dropped identity.
        fill(m, 3);
        ModeleTableau other;
        fill(other, 3);
        QCOMPARE(m.ligneDe(gone), -1);
        QCOMPARE(other.ligneDe(gone), -1);
        // Identity 0 names no row, which agrees with the nonzero check in the test above.
        QCOMPARE(m.ligneDe(0), -1);
    }
};

QUILLET_TEST(TestIdentite)
#include "tst_identite.moc"
