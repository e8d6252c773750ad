/*
 * Checks that a SourceTableau built from a list of subtitle rows answers each of its queries
 * (size, whole text, line count, line starts and ends, line of a position, capped longest line,
 * extracts) exactly as the string that TexteSubRip::texte makes from the same rows. Each answer is
 * compared with one computed directly on that string, for several sets of rows. A second test
 * changes the list after construction and expects the source's text to stay as before.
 */
#include "common/TestRegistry.h"
#include "palettes/SourceTableau.h"
#include "table/TexteSubRip.h"

#include <QtTest>

using Lignes = QList<LigneSousTitre>;

namespace {

Lignes rangees(int n)
{
    Lignes out;
    for (int i = 1; i <= n; ++i) {
        QString texte = QStringLiteral("line %1").arg(i);
        for (int k = 0; k < i % 4; ++k)
            texte += QStringLiteral("\nmore %1").arg(k);
        // Seconds are i % 60, zero-padded to two digits, so with 300 rows the times repeat.
        out.append(LigneSousTitre(QString::number(i), texte, QStringLiteral("00:00:%1,000").arg(i % 60, 2, 10, QChar(u'0')),
                                  QStringLiteral("00:01:%1,500").arg(i % 60, 2, 10, QChar(u'0'))));
    }
    return out;
}

} // namespace

// Lets Lignes serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Lignes)

// The table's SubRip text read by lines and pieces gives exactly what the whole text gives.
class TestSourceTableau : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheWholeText_data()
    {
        QTest::addColumn<Lignes>("lignes");
        QTest::newRow("no row") << Lignes{};
        QTest::newRow("one row") << Lignes{LigneSousTitre("1", "Hello", "00:00:01,000", "00:00:02,000")};
        QTest::newRow("empty lines and a line end inside the text")
            << Lignes{LigneSousTitre("1", "a\n\nb\n", "00:00:01,000", "00:00:02,000"),
                      LigneSousTitre("2", "\n", "00:00:03,000", "00:00:04,000")};
        QTest::newRow("cells in their own forms")
            << Lignes{LigneSousTitre("007", "x", "1:2:3,4", "00:00:02,000"),
                      LigneSousTitre("", "y", "00:00:05,000", "99:59:59,999"),
                      LigneSousTitre("123456", "z", "100:00:00,000", "bad")};
        // The emoji takes two UTF-16 units, and the 1500-character line is longer than the cap of
        // 1000 tested below.
        QTest::newRow("a surrogate pair and a line longer than shown")
            << Lignes{LigneSousTitre("1", QStringLiteral("\U0001F600") + QString(1500, u'w'), "00:00:01,000", "00:00:02,000")};
        QTest::newRow("rows past several noted blocks") << rangees(300);
    }

    void readsAsTheWholeText()
    {
        QFETCH(Lignes, lignes);
        const QString texte = TexteSubRip::texte(lignes);
        const SourceTableau source(lignes);
        QCOMPARE(source.taille(), texte.size());
        QCOMPARE(source.texte(), texte);
        const QStringList parLignes = texte.split(u'\n');
        QCOMPARE(source.nombreDeLignes(), parLignes.size());
        // debut is the offset where line k starts; adding the line's size plus 1 skips its '\n'.
        qsizetype debut = 0;
        qsizetype plusLongue = 0;
        for (qsizetype k = 0; k < parLignes.size(); ++k) {
            QCOMPARE(source.debutLigne(k), debut);
            QCOMPARE(source.finDepuis(debut), debut + parLignes[k].size());
            // Every position from the line's start up to and including its end (its '\n' or the
            // end of the text) must map to line k.
            for (qsizetype i = debut; i <= debut + parLignes[k].size(); ++i)
                QCOMPARE(source.ligneDe(i), k);
            plusLongue = std::max(plusLongue, parLignes[k].size());
            debut += parLignes[k].size() + 1;
        }
        QCOMPARE(source.plusLongueLigne(1000), std::min<qsizetype>(plusLongue, 1000));
        QCOMPARE(source.plusLongueLigne(1 << 20), plusLongue);
        // About 97 sampled starts, with a step of at least 1 so that an empty text still checks a
        // = 0; the length texte.size() runs past the end, as QString::mid allows.
        const qsizetype pas = std::max<qsizetype>(1, texte.size() / 97);
        for (qsizetype a = 0; a <= texte.size(); a += pas)
            for (qsizetype n : {qsizetype(0), qsizetype(1), qsizetype(7), qsizetype(40), texte.size()})
                QCOMPARE(source.extrait(a, n), texte.mid(a, n));
    }

    // The rows as they were when the source was made, whatever the table does after.
    void keepsTheRowsItWasMadeFrom()
    {
        Lignes lignes = rangees(5);
        const QString avant = TexteSubRip::texte(lignes);
        const SourceTableau source(lignes);
        lignes[2].setCellule(LigneSousTitre::Texte, QStringLiteral("changed"));
        lignes.removeFirst();
        QCOMPARE(source.texte(), avant);
        QCOMPARE(source.extrait(0, avant.size()), avant);
    }
};

QUILLET_TEST(TestSourceTableau)
#include "tst_sourcetableau.moc"
