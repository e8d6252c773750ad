/*
 * Checks the readability rules for subtitle rows and how their outcome shows in the table.
 * Data-driven rows feed text, times, a previous end and a minimum gap to
 * Wtableau::verifierLisibilite and compare the ordered list of remarks it returns, while other
 * cases push the line-length limits to extreme values. The remaining cases load a table with
 * setRows and check the foreground colour the model gives each cell, the colour the item delegate
 * and the painted viewport give the selected row, and the single dataChanged the preferences
 * dialog emits when the rules are switched. Settings live in Globales, which init resets before
 * every row.
 */
#include "common/TestRegistry.h"
#include "model/Localizables.h"
#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "settings/Wpreferences.h"
#include "table/TableauTest.h"

#include <QCheckBox>
#include <QColor>
#include <QPushButton>
#include <QImage>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>
#include <QtTest>

using namespace TableauTest;
using L = Localizables;

// Lets std::optional<FTime> be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(std::optional<FTime>)

class TestLisibilite : public QObject
{
    Q_OBJECT

    // The contrast ratio of two colours, from their relative luminances.
    static double contrast(const QColor &a, const QColor &b)
    {
        // Relative luminance of a colour: each channel in 0..1 is linearised, dark values by a
        // straight division and the rest by a 2.4 power curve, then the channels are weighted with
        // green counting most.
        auto luminance = [](const QColor &c) {
            auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        const double la = luminance(a), lb = luminance(b);
        // Adding 0.05 keeps the ratio finite when one colour is black, and max/min make the
        // argument order irrelevant, so the result runs from 1 (equal colours) to 21 (black
        // against white, 1.05 / 0.05).
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

private slots:
    void initTestCase() { app(); }

    // init runs before each data row as well as each test function, so a minimum gap, line limit
    // or rules switch set by one row never leaks into the next.
    void init() { Globales::defaultGlobales(); }

    // Each row gives the remarks expected, in the order verifierLisibilite must return them; an
    // empty list means the subtitle passes. prev2 is a previous subtitle ending at 2 s and gap the
    // 0.25 s minimum that rules() installs.
    void rules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<std::optional<FTime>>("previousEnd");
        QTest::addColumn<QString>("minimumGap");
        QTest::addColumn<QStringList>("remarks");

        const QString ok = QStringLiteral("A readable line");
        const std::optional<FTime> none;
        const std::optional<FTime> prev2 = FTime(QStringLiteral("00:00:02,000"));
        const QString gap = QStringLiteral("00:00:00,250");
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

        // Start 1.0 s is before the previous end at 2.0 s, yet an empty text draws no remark at
        // all.
        row("empty text: nothing, not even an overlap")
            << "" << "00:00:01,000" << "00:00:01,100" << prev2 << gap << QStringList();
        row("no previous end: no gap rule") << ok << "00:00:00,000" << "00:00:02,000" << none << gap
                                            << QStringList();
        // A default FTime as previous end is handled as if there were none, so the gap rule is
        // skipped.
        row("previous end of zero: no gap rule")
            << ok << "00:00:00,000" << "00:00:02,000" << std::optional(FTime()) << gap << QStringList();
        // Gap = start − previous end = 2.000 − 2.000 = 0, below 0.250: not enough space, but not
        // an overlap.
        row("gap of zero is too close") << ok << "00:00:02,000" << "00:00:04,000" << prev2 << gap
                                        << QStringList{L::Loc_PasAssezEspaces()};
        // 2.250 − 2.000 = 0.250 equals the minimum, so the gap comparison is strict.
        row("gap equal to the minimum is fine") << ok << "00:00:02,250" << "00:00:04,250" << prev2
                                                << gap << QStringList();
        // 1.999 − 2.000 = −0.001: a negative gap is reported as an overlap instead of a gap that
        // is too small.
        row("1 ms before the previous end overlaps") << ok << "00:00:01,999" << "00:00:03,999" << prev2
                                                     << gap << QStringList{L::Loc_Chevauchement()};
        row("minimum gap 0: a gap of 0 is fine") << ok << "00:00:02,000" << "00:00:04,000" << prev2
                                                 << "00:00:00,000" << QStringList();
        row("minimum gap 0: any negative gap overlaps")
            << ok << "00:00:01,999" << "00:00:03,999" << prev2 << "00:00:00,000"
            << QStringList{L::Loc_Chevauchement()};
        // Once there are too many lines, the expected list holds no line-length or duration
        // remark, although these one-letter lines and 28.1 s would otherwise draw them.
        row("three lines: that remark only, after the gap remark")
            << "x\nx\nx" << "00:00:01,900" << "00:00:30,000" << prev2 << gap
            << QStringList{L::Loc_Chevauchement(), L::Loc_TropDeLignes()};
        // 36 letters plus é make 37 on the first line, at the maximum; the 38 letters of the
        // second line exceed it.
        row("37 characters fine, 38 too many (é counts once)")
            << QString(36, u'a') + u'é' + u'\n' + QString(38, u'b') << "00:00:01,000"
            << "00:00:03,000" << none << gap << QStringList{L::Loc_TropDeCaracteresSurLaDeuxiemeLigne()};
        // Each emoji is two UTF-16 units, so 37 of them are 74 units, yet the line is counted as
        // 37 characters.
        row("a surrogate pair counts once: 37 fine, 38 too many")
            << QString(QStringLiteral("\U0001F600")).repeated(37) + u'\n' + QString(QStringLiteral("\U0001F600")).repeated(38)
            << "00:00:01,000" << "00:00:03,000" << none << gap
            << QStringList{L::Loc_TropDeCaracteresSurLaDeuxiemeLigne()};
        // The remark for the first line comes before the one for the second.
        row("a line of 200,000 characters, then one too short")
            << QString(200000, u'a') + u'\n' + u'b' << "00:00:01,000" << "00:00:03,000" << none << gap
            << QStringList{L::Loc_TropDeCaracteresSurLaPremiereLigne(),
                           L::Loc_PasAssezDeCaracteresSurLaDeuxiemeLigne()};
        row("38 on the first line") << QString(38, u'a') << "00:00:01,000" << "00:00:03,000" << none
                                    << gap << QStringList{L::Loc_TropDeCaracteresSurLaPremiereLigne()};
        row("3 characters fine, 2 too few") << "abc\nab" << "00:00:01,000" << "00:00:03,000" << none
                                            << gap
                                            << QStringList{L::Loc_PasAssezDeCaracteresSurLaDeuxiemeLigne()};
        row("2 on the first line") << "ab" << "00:00:01,000" << "00:00:03,000" << none << gap
                                   << QStringList{L::Loc_PasAssezDeCaracteresSurLaPremiereLigne()};
        // The trailing line end yields an empty second line (0 characters, too few), and 4 s
        // passes because the two-line duration limit applies.
        row("trailing line end: an empty second line, two-line limits")
            << ok + u'\n' << "00:00:01,000" << "00:00:05,000" << none << gap
            << QStringList{L::Loc_PasAssezDeCaracteresSurLaDeuxiemeLigne()};
        // One-line duration bounds are inclusive: 1.5 s and 3.5 s pass, 1.4 s and 3.6 s do not.
        row("one line 1.5 s fine") << ok << "00:00:01,000" << "00:00:02,500" << none << gap
                                   << QStringList();
        row("one line 1.4 s too short") << ok << "00:00:01,000" << "00:00:02,400" << none << gap
                                        << QStringList{L::Loc_TropCourt()};
        row("one line 3.5 s fine") << ok << "00:00:01,000" << "00:00:04,500" << none << gap
                                   << QStringList();
        row("one line 3.6 s too long") << ok << "00:00:01,000" << "00:00:04,600" << none << gap
                                       << QStringList{L::Loc_TropLong()};
        row("one line 4 s too long") << ok << "00:00:01,000" << "00:00:05,000" << none << gap
                                     << QStringList{L::Loc_TropLong()};
        // Two lines may last up to 6 s inclusive; 6.001 s is too long.
        row("two lines 4 s fine") << ok + u'\n' + ok << "00:00:01,000" << "00:00:05,000" << none
                                  << gap << QStringList();
        row("two lines 6 s fine") << ok + u'\n' + ok << "00:00:01,000" << "00:00:07,000" << none
                                  << gap << QStringList();
        row("two lines 6.001 s too long") << ok + u'\n' + ok << "00:00:01,000" << "00:00:07,001"
                                          << none << gap << QStringList{L::Loc_TropLong()};
        // A negative duration (1 s − 5 s = −4 s) counts as too short.
        row("end before start is too short") << ok << "00:00:05,000" << "00:00:01,000" << none << gap
                                             << QStringList{L::Loc_TropCourt()};
        row("remarks in rule order")
            << QString(40, u'a') + u'\n' + u'b' << "00:00:02,100" << "00:00:02,200" << prev2 << gap
            << QStringList{L::Loc_PasAssezEspaces(), L::Loc_TropDeCaracteresSurLaPremiereLigne(),
                           L::Loc_PasAssezDeCaracteresSurLaDeuxiemeLigne(), L::Loc_TropCourt()};
    }

    void rules()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(std::optional<FTime>, previousEnd);
        QFETCH(QString, minimumGap);
        QFETCH(QStringList, remarks);
        // verifierLisibilite reads the minimum gap from Globales, so the value must be set before
        // the call.
        Globales::Glo_EspacementMinimum = FTime(minimumGap);
        QCOMPARE(Wtableau::verifierLisibilite(text, FTime(start), FTime(end), previousEnd), remarks);
    }

    // The line limits hold whatever their size, for lines far longer or shorter than them.
    void lineLimitsOfAnySize_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("minimum");
        // The line counts pairs + 10 characters, e.g. 100000 pairs give 100010, whereas counting
        // UTF-16 units would give 200010.
        QTest::addColumn<int>("pairs"); // the line: this many surrogate pairs, then 10 letters
        QTest::addColumn<QStringList>("remarks");
        const QString tooMany = L::Loc_TropDeCaracteresSurLaPremiereLigne();
        const QString tooFew = L::Loc_PasAssezDeCaracteresSurLaPremiereLigne();
        QTest::newRow("at the maximum") << 100010 << 3 << 100000 << QStringList();
        QTest::newRow("one past the maximum") << 100009 << 3 << 100000 << QStringList{tooMany};
        // Length 100010 equals the minimum, so no too-few remark; with a maximum of 37 it is only
        // too long.
        QTest::newRow("at the minimum") << 37 << 100010 << 100000 << QStringList{tooMany};
        QTest::newRow("one short of the minimum") << 200000 << 100011 << 100000 << QStringList{tooFew};
        // A 15-character line against a maximum of 10 and a minimum of 20 draws both remarks, too
        // many first.
        QTest::newRow("minimum above the maximum") << 10 << 20 << 5 << QStringList{tooMany, tooFew};
        // Length 10 exceeds a maximum of −1; a minimum of −5 is never above any length.
        QTest::newRow("negative limits") << -1 << -5 << 0 << QStringList{tooMany};
    }
    void lineLimitsOfAnySize()
    {
        QFETCH(int, maximum);
        QFETCH(int, minimum);
        QFETCH(int, pairs);
        QFETCH(QStringList, remarks);
        // Both limits come from Globales; init restores the defaults after each row.
        Globales::Glo_NombreMaximumDeCaracteresParLigne = maximum;
        Globales::Glo_NombreMinimumDeCaracteresParLigne = minimum;
        const QString line = QString(QStringLiteral("\U0001F600")).repeated(pairs) + QString(10, u'a');
        QCOMPARE(Wtableau::verifierLisibilite(line, FTime(QStringLiteral("00:00:01,000")),
                                              FTime(QStringLiteral("00:00:03,000")), std::nullopt),
                 remarks);
    }

    // Every cell of a row takes the row's colour: red when an overlap is among its remarks.
    void rowColours_data()
    {
        QTest::addColumn<Rows>("table");
        QTest::addColumn<QList<QColor>>("colours");
        const QColor black(0, 0, 0), red(195, 0, 0), amber(195, 140, 0);
        // Row 1 starts at 2 s before row 0 ends at 3 s and lasts 7 s; red wins over the amber its
        // length would give. Row 2 is only too short, so amber.
        QTest::newRow("black, red, amber")
            << numbered({{"A readable line", "00:00:01,000", "00:00:03,000"},
                         {"Overlapping and long", "00:00:02,000", "00:00:09,000"},
                         {"Too short", "00:00:10,000", "00:00:10,500"},
                         {"Fine again", "00:00:11,000", "00:00:13,000"}})
            << QList<QColor>{black, red, amber, black};
        // Row 0 has no previous end, so the gap rule cannot make it red.
        QTest::newRow("first row never red")
            << numbered({{"Fine first", "00:00:00,000", "00:00:02,000"}}) << QList<QColor>{black};
    }

    void rowColours()
    {
        QFETCH(Rows, table);
        QFETCH(QList<QColor>, colours);
        setRows(table);
        const ModeleTableau *m = Wtableau::instance()->LBst->modele();
        for (int row = 0; row < colours.size(); ++row) {
            // Each of the four columns must carry the same colour.
            for (int column = 0; column < 4; ++column)
                QCOMPARE(m->data(m->index(row, column), Qt::ForegroundRole).value<QColor>(),
                         colours[row]);
        }
        // With the rules off the model gives no foreground colour at all, not black.
        Globales::Glo_ActiverContraintes = false;
        QVERIFY(!m->data(m->index(0, 0), Qt::ForegroundRole).isValid());
    }

    // The selected row (the subtitle playing or being edited) keeps its colour, readable on
    // the selection: its cells' option carries the colour and the drawn text has it.
    void selectedRowKeepsItsColour_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red") << 1 << QColor(195, 0, 0);
        QTest::newRow("amber") << 2 << QColor(195, 140, 0);
        QTest::newRow("black") << 3 << QColor(0, 0, 0);
    }

    void selectedRowKeepsItsColour()
    {
        QFETCH(int, row);
        QFETCH(QColor, colour);
        setRows(numbered({{"A readable line", "00:00:01,000", "00:00:03,000"},
                          {"Overlapping and long", "00:00:02,000", "00:00:09,000"},
                          {"Too short", "00:00:10,000", "00:00:10,500"},
                          {"Fine again", "00:00:11,000", "00:00:13,000"}}));
        ListeSousTitres *view = Wtableau::instance()->LBst;
        // Selecting the row is what makes the delegate paint it with the selection palette.
        view->setListIndex(row);
        auto *delegate = qobject_cast<CouleurDeLigne *>(view->itemDelegate());
        QVERIFY(delegate);
        for (int column = 0; column < 4; ++column) {
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.state |= QStyle::State_Selected;
            // The option is marked selected before the delegate fills it, as when a selected cell
            // is painted.
            delegate->initStyleOption(&option, view->model()->index(row, column));
            const QColor text = option.palette.color(QPalette::HighlightedText);
            QCOMPARE(text, colour);
            // The row colour must keep a contrast of at least 2 against the highlight; the
            // highlight's colour name is printed on failure.
            QVERIFY2(contrast(text, option.palette.color(QPalette::Highlight)) >= 2.0,
                     qPrintable(option.palette.color(QPalette::Highlight).name()));
        }

        // Drawn: the selected row's text has pixels of its colour.
        const QImage image = view->viewport()->grab().toImage();
        // Column 1 holds the text; its rectangle is clipped to the grabbed image so pixelColor
        // stays in range.
        const QRect band = view->visualRect(view->model()->index(row, 1)).intersected(image.rect());
        QVERIFY(!band.isEmpty());
        int near = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as near when the red, green and blue differences add up to less
                // than 40, allowing for anti-aliased glyph edges.
                if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green())
                        + qAbs(c.blue() - colour.blue()) < 40)
                    ++near;
            }
        // More than 5 near pixels shows the text was really drawn in that colour; the count is
        // printed on failure.
        QVERIFY2(near > 5, qPrintable(QString::number(near)));
    }

    // Turning the rules on or off in the preferences tells the table's view at once that every
    // row has another colour, so it repaints without waiting for a scroll.
    void preferencesOkRepaintsEveryRow_data()
    {
        QTest::addColumn<bool>("rules");
        QTest::newRow("rules turned on") << true;
        QTest::newRow("rules turned off") << false;
    }

    void preferencesOkRepaintsEveryRow()
    {
        QFETCH(bool, rules);
        FakeSystemServices services;
        // The setting starts opposite to the value clicked, so OK really changes it.
        Globales::Glo_ActiverContraintes = !rules;
        setRows(numbered({{"Overlapping", "00:00:01,000", "00:00:05,000"},
                          {"Overlapped", "00:00:03,000", "00:00:06,000"},
                          {"Alone", "00:00:10,000", "00:00:12,000"}}));
        ModeleTableau *m = Wtableau::instance()->LBst->modele();
        QSignalSpy changes(m, &QAbstractItemModel::dataChanged);
        Wpreferences *dialog = Wpreferences::instance();
        // The dialog's checkbox and OK button are driven as a user would.
        dialog->CBactiver->setChecked(rules);
        dialog->PBok->click();
        QCOMPARE(Globales::Glo_ActiverContraintes, rules);

        // Exactly one dataChanged, spanning (0,0) to (2,3), the whole three-row, four-column
        // table.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toModelIndex(), m->index(0, 0));
        QCOMPARE(changes[0][1].toModelIndex(), m->index(2, 3));
        QVERIFY(changes[0][2].value<QList<int>>().contains(Qt::ForegroundRole));
        // Row 1 starts at 3 s, before row 0 ends at 5 s, so it overlaps and has the overlap colour
        // while the rules are on.
        const QVariant colour = m->data(m->index(1, 1), Qt::ForegroundRole);
        QCOMPARE(colour.isValid(), rules);
        if (rules)
            QCOMPARE(colour.value<QColor>(), Wtableau::couleurChevauchement());
    }

    void cleanup()
    {
        // Runs after each row; closing the table keeps one row's table from carrying into the
        // next.
        if (Wtableau *t = Wtableau::existing())
            t->close();
    }
};

QUILLET_TEST(TestLisibilite)
#include "tst_lisibilite.moc"
