/*
 * Fills the table window from a SubRip file in the test data and checks its row count, a few
 * cells, and the foreground colour each kind of remark gives a row. It then grabs the window
 * offscreen and counts pixels of those colours. A second test sets the table's geometry, runs its
 * resize handler, and checks where the remarks window is placed and that its size is fixed. The
 * shared App and the default preferences are set once in initTestCase, and cleanup closes any open
 * table window after each test.
 */
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "model/EnsembleSousTitres.h"
#include "platform/Text.h"
#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "table/TableauTest.h"
#include "table/Wremarques.h"

#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QtTest>

using namespace TableauTest;

// The table window filled from a subtitle file, drawn offscreen.
class TestAffichage : public QObject
{
    Q_OBJECT

    static int pixels(const QImage &image, const QColor &colour)
    {
        // Counts exact colour matches over every pixel, so a nonzero count shows that the colour
        // reached the drawn picture and not only the model.
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == colour)
                    ++n;
            }
        }
        return n;
    }

private slots:
    void initTestCase()
    {
        app();
        Globales::defaultGlobales();
    }

    void rowsOfAFileInTheirColours()
    {
        QFile file(TestEnv::dataPath(QStringLiteral("table_lisibilite.srt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const EnsembleSousTitres ensemble(Text::toLineFeeds(QString::fromUtf8(file.readAll())), 25.0);
        Wtableau *t = Wtableau::instance();
        t->afficherSousTitres(ensemble);
        // Row 3 is the fourth subtitle, and column 1 keeps its internal line break. Column 0 of
        // the last row, index 299, holds the number 300.
        QCOMPARE(t->LBst->ListCount(), 300);
        QCOMPARE(t->LBst->Cell(3, 1), QStringLiteral("Ça suffit maintenant.\nLe chat dort sur le canapé."));
        QCOMPARE(t->LBst->Cell(299, 0), QStringLiteral("300"));

        // Subtitle 11 overlaps 10, 6 is too short, 2 has no remark.
        const ModeleTableau *m = t->LBst->modele();
        // Model rows are zero-based: row 10 is subtitle 11, row 5 is subtitle 6 and row 1 is
        // subtitle 2.
        QCOMPARE(m->data(m->index(10, 1), Qt::ForegroundRole).value<QColor>(), Wtableau::couleurChevauchement());
        QCOMPARE(m->data(m->index(5, 1), Qt::ForegroundRole).value<QColor>(), Wtableau::couleurRemarque());
        QCOMPARE(m->data(m->index(1, 1), Qt::ForegroundRole).value<QColor>(), Wtableau::couleurSansRemarque());

        // The window is shown at a fixed size before grab, so only rows visible in that area can
        // add pixels to the counts.
        t->resize(590, 400);
        t->show();
        const QImage image = t->grab().toImage();
        QVERIFY(pixels(image, Wtableau::couleurChevauchement()) > 0);
        QVERIFY(pixels(image, Wtableau::couleurRemarque()) > 0);
    }

    // The table keeps its remarks window under itself, 10 in from each side and 15 below, at
    // the width it gives; the user cannot resize that window, and its list fills it.
    void remarksWindowFollowsTheTable_data()
    {
        QTest::addColumn<QRect>("table");
        QTest::newRow("as laid out") << QRect(100, 50, 590, 237);
        QTest::newRow("wider") << QRect(40, 30, 900, 300);
        QTest::newRow("narrow") << QRect(10, 20, 200, 120);
    }
    void remarksWindowFollowsTheTable()
    {
        QFETCH(QRect, table);
        // Constraints are switched on before the resize handler runs, and the expected placement
        // is checked with them on.
        Globales::Glo_ActiverContraintes = true;
        Wtableau *t = Wtableau::instance();
        t->setGeometry(table);
        t->Event_Resized();
        Wremarques *r = Wremarques::instance();
        // For "as laid out": left is 100 + 10 = 110, and QRect's bottom is 50 + 237 - 1 = 286, so
        // top is 286 + 1 + 15 = 302. Width is 590 - 20 = 570, and the height is always 307.
        const QRect expected(table.left() + 10, table.bottom() + 1 + 15, table.width() - 20, 307);
        QCOMPARE(r->geometry(), expected);
        // Equal minimum and maximum sizes are what keep the user from resizing the remarks window.
        QCOMPARE(r->minimumSize(), expected.size());
        QCOMPARE(r->maximumSize(), expected.size());
        QCOMPARE(r->LBremarques->geometry(), r->rect());
        // The remarks window is placed without being shown.
        QVERIFY(!r->isVisible());
        r->close();
    }

    void cleanup()
    {
        if (Wtableau *t = Wtableau::existing())
            t->close();
    }
};

QUILLET_TEST(TestAffichage)
#include "tst_affichage.moc"
