/*
 * Tests the shift dialog against a three-row subtitle table, from the defaults it opens with to
 * the rows it writes back. Each test loads the rows through a Fixture, fills the dialog's fields
 * the way a user would, and clicks Shift or Cancel. Afterwards it checks that the dialog has
 * closed, what the rows now hold, whether the document is marked modified, and which messages were
 * shown. Shifting works either by a constant amount, earlier or later, or by an affine map set by
 * two pairs of row number and position, and it applies to every row or to a numbered range.
 */
#include "common/TestRegistry.h"
#include "model/Localizables.h"
#include "operations/OperationsTest.h"
#include "operations/Wdecaler.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QtTest>

using namespace OperationsTest;

namespace {
// The three rows start at 10, 15 and 20 seconds, so the dialog's defaults are rows 1 to 3 and
// positions 10 s and 20 s. Every shift case starts from these rows.
Rows three()
{
    return numbered({{"a", "00:00:10,000", "00:00:12,000"},
                     {"b", "00:00:15,000", "00:00:16,000"},
                     {"c", "00:00:20,000", "00:00:23,000"}});
}
} // namespace

class TestWdecaler : public QObject
{
    Q_OBJECT
private slots:
    void opensWithTheDefaultsOfTheTable()
    {
        Fixture f;
        f.start(three());
        Wdecaler *w = Wdecaler::instance();
        w->show();
        QCOMPARE(w->windowTitle(), Localizables::Loc_Decalage());
        // The dialog opens at a fixed size of 389 by 366.
        QCOMPARE(w->size(), QSize(389, 366));
        QCOMPARE(w->EFduN->text(), QStringLiteral("1"));
        QCOMPARE(w->EFauN->text(), QStringLiteral("3"));
        // With All chosen, the range fields are disabled but still hold the table's first and last
        // row numbers.
        QVERIFY(!w->EFduN->isEnabled());
        QVERIFY(!w->EFauN->isEnabled());
        QVERIFY(w->RBtous->isChecked());
        QCOMPARE(w->TPtypedecalage->currentIndex(), 0);
        QCOMPARE(w->EFdecalage->text(), QStringLiteral("00:00:00,000"));
        QVERIFY(w->RBversDebut->isChecked());
        // The affine page starts out as the identity: row 1 at its own start of 10 s and row 3 at
        // its own start of 20 s.
        QCOMPARE(w->EFlineairenumero1->text(), QStringLiteral("1"));
        QCOMPARE(w->EFlineaireposition1->text(), QStringLiteral("00:00:10,000"));
        QCOMPARE(w->EFlineairenumero2->text(), QStringLiteral("3"));
        QCOMPARE(w->EFlineaireposition2->text(), QStringLiteral("00:00:20,000"));
        // The two pages show their fields in turn: the constant amount is visible only on page 0,
        // and the affine positions only on page 1.
        QVERIFY(w->EFdecalage->isVisible());
        QVERIFY(!w->EFlineaireposition1->isVisible());
        w->TPtypedecalage->setCurrentIndex(1);
        QVERIFY(!w->EFdecalage->isVisible());
        QVERIFY(w->EFlineaireposition1->isVisible());

        w->RBduNauN->click();
        QVERIFY(w->EFduN->isEnabled());
        w->EFduN->setText("2");
        w->RBtous->click();
        // Choosing All again disables the range fields but keeps what was typed in them.
        QVERIFY(!w->EFduN->isEnabled());
        QCOMPARE(w->EFduN->text(), QStringLiteral("2"));

        w->PBcancel->click();
        // Cancel closes the dialog without changing the rows or marking the document as modified.
        QVERIFY(!Wdecaler::existing());
        QCOMPARE(rows(), three());
        QVERIFY(!f.modified());
        // instance() builds a new dialog after the close, which is why the range starts from 1
        // again and not from the 2 typed earlier.
        QCOMPARE(Wdecaler::instance()->EFduN->text(), QStringLiteral("1")); // defaults again
    }

    // Each row: how the dialog is filled, then Shift; the rows that result (none: refused).
    // The range's number fields stand clear of the words of their caption: the first between
    // "From n°" and "to n°", the second after "to n°".
    void rangeFieldsClearOfTheirCaption()
    {
        Fixture f;
        f.start(three());
        Wdecaler *w = Wdecaler::instance();
        w->show();
        QRadioButton *range = w->RBduNauN;
        QStyleOptionButton option;
        option.initFrom(range);
        // textLeft is the x position of the caption text inside the dialog: the radio button's x
        // plus the left edge of its contents area, which skips the indicator.
        const int textLeft = range->x() + range->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, range).left();
        const QFontMetrics metrics(range->font());
        const QString caption = range->text();
        const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The caption holds runs of two spaces where the fields sit; collapsing them must give
        // back the localised caption text.
        QCOMPARE(words.join(QLatin1Char(' ')), Localizables::Loc_DuNauN().simplified());
        // firstEnd is the pixel end of the words before the first double space; secondStart is
        // where the words after the last double space begin, with the +2 stepping over the two
        // spaces.
        const int firstEnd = textLeft + metrics.horizontalAdvance(caption.left(caption.indexOf(QStringLiteral("  "))));
        const int secondStart = textLeft + metrics.horizontalAdvance(caption.left(caption.lastIndexOf(QStringLiteral("  ")) + 2));
        const int captionEnd = textLeft + metrics.horizontalAdvance(caption);
        // Each field must leave at least 3 pixels on both sides between itself and the caption's
        // words.
        constexpr int kClear = 3;
        QVERIFY2(w->EFduN->x() >= firstEnd + kClear, qPrintable(QString::number(w->EFduN->x())));
        QVERIFY2(w->EFduN->geometry().right() + kClear < secondStart, qPrintable(QString::number(secondStart)));
        QVERIFY2(w->EFauN->x() >= captionEnd + kClear, qPrintable(QString::number(captionEnd)));
        // The second field, which comes after the whole caption, must still end inside the dialog.
        QVERIFY(w->EFauN->geometry().right() < w->width());
        w->close();
    }

    void shift_data()
    {
        // A range such as "2-3" is split at the dash into the from and to numbers.
        QTest::addColumn<QString>("range");  // empty: All, else "from-to" typed after choosing it
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("later");
        QTest::addColumn<QString>("amount"); // Constant page
        QTest::addColumn<QStringList>("affine"); // numero1, position1, numero2, position2
        // An empty list of rows means Shift is refused, so the three starting rows must come back
        // unchanged.
        QTest::addColumn<Rows>("after");
        QTest::addColumn<QString>("message");

        // Even a shift of zero rewrites every row, so the document is expected to be marked as
        // modified.
        QTest::newRow("constant at once: every row rewritten as it was")
            << "" << 0 << false << "00:00:00,000" << QStringList() << three() << "";
        QTest::newRow("affine at once: the identity")
            << "" << 1 << false << "" << QStringList() << three() << "";
        QTest::newRow("later by two seconds")
            << "" << 0 << true << "00:00:02,000" << QStringList()
            << numbered({{"a", "00:00:12,000", "00:00:14,000"},
                         {"b", "00:00:17,000", "00:00:18,000"},
                         {"c", "00:00:22,000", "00:00:25,000"}})
            << "";
        // Only row 3 is in the range, and the amount "5" means 5 hours, so 00:00:20,000 becomes
        // 05:00:20,000.
        QTest::newRow("one number is hours")
            << "3-3" << 0 << true << "5" << QStringList()
            << numbered({{"a", "00:00:10,000", "00:00:12,000"},
                         {"b", "00:00:15,000", "00:00:16,000"},
                         {"c", "05:00:20,000", "05:00:23,000"}})
            << "";
        // Rows 2 and 3 move 4 s earlier: 15 s to 11 s and 23 s to 19 s, while row 1 stays as it
        // was.
        QTest::newRow("range earlier")
            << "2-3" << 0 << false << "00:00:04,000" << QStringList()
            << numbered({{"a", "00:00:10,000", "00:00:12,000"},
                         {"b", "00:00:11,000", "00:00:12,000"},
                         {"c", "00:00:16,000", "00:00:19,000"}})
            << "";
        // Row 1 at 10 s and row 3 at 30 s give the map t to 2t - 10, so for example 12 s becomes
        // 14 s, 15 s becomes 20 s and 23 s becomes 36 s.
        QTest::newRow("affine doubling")
            << "" << 1 << false << "" << QStringList{"1", "00:00:10,000", "3", "00:00:30,000"}
            << numbered({{"a", "00:00:10,000", "00:00:14,000"},
                         {"b", "00:00:20,000", "00:00:22,000"},
                         {"c", "00:00:30,000", "00:00:36,000"}})
            << "";
        // 10,001 s earlier would put row 1's start of 10,000 s below zero, so the shift is refused
        // and a message is shown instead.
        QTest::newRow("earlier than the first start")
            << "" << 0 << false << "00:00:10,001" << QStringList() << Rows()
            << Localizables::Loc_DecalageTropImportant();
    }
    void shift()
    {
        QFETCH(QString, range);
        QFETCH(int, page);
        QFETCH(bool, later);
        QFETCH(QString, amount);
        QFETCH(QStringList, affine);
        QFETCH(Rows, after);
        QFETCH(QString, message);
        Fixture f;
        f.start(three());
        Wdecaler *w = Wdecaler::instance();
        w->show();
        // The range fields are only enabled after the range button is clicked, so the click has to
        // come before the texts.
        if (!range.isEmpty()) {
            w->RBduNauN->click();
            w->EFduN->setText(range.section('-', 0, 0));
            w->EFauN->setText(range.section('-', 1, 1));
        }
        // Empty amount or affine cells leave those fields at the defaults the dialog opened with.
        w->TPtypedecalage->setCurrentIndex(page);
        if (later)
            w->RBversFin->click();
        if (!amount.isEmpty())
            w->EFdecalage->setText(amount);
        if (!affine.isEmpty()) {
            w->EFlineairenumero1->setText(affine[0]);
            w->EFlineaireposition1->setText(affine[1]);
            w->EFlineairenumero2->setText(affine[2]);
            w->EFlineaireposition2->setText(affine[3]);
        }
        w->PBdecaler->click();

        // The dialog closes whether the shift is applied or refused.
        QVERIFY(!Wdecaler::existing());
        QCOMPARE(rows(), after.isEmpty() ? three() : after);
        // The document counts as modified whenever rows were rewritten, identity shifts included.
        QCOMPARE(f.modified(), after.isEmpty() ? false : true);
        QCOMPARE(f.services->messages, message.isEmpty() ? QStringList() : QStringList{message});
    }
};

QUILLET_TEST(TestWdecaler)
#include "tst_wdecaler.moc"
