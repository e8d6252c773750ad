/*
 * Runs the batch operations one after another on an opened file, each starting from the times the
 * previous one left, and checks the table after each through timeline(). Dialogs are opened by
 * pushing their buttons and filled with retype(). File dialogs and questions are answered from the
 * queues on program.system, and the split dialog through program.driver.
 */
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "roads/RoadsProgram.h"

#include "model/Localizables.h"
#include "operations/Wappend.h"
#include "operations/Wdecaler.h"
#include "operations/Wsearchreplace.h"
#include "operations/Wsplit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using L = Localizables;

namespace {

// Ctrl+A selects the whole text first, so the typed text replaces it instead of being inserted.
// The last check catches a field that refused or reshaped characters. A failing check returns from
// this helper only, though Qt still records it against the running test.
void retype(QLineEdit *field, const QString &text)
{
    QVERIFY(field->isEnabled());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QCOMPARE(field->text(), text);
}

// The table as SubRip text, one "start --> end text" line per subtitle.
QStringList timeline()
{
    // Columns are read as 0 number, 1 text, 2 start, 3 end, giving lines such as "1 00:00:00,300
    // --> 00:00:01,100 One".
    QStringList out;
    for (const QStringList &r : RoadsProgram::rows())
        out << r[0] + ' ' + r[2] + " --> " + r[3] + ' ' + r[1];
    return out;
}

// Returns null when the push opened no dialog or it never appeared, so the caller's QVERIFY stops
// there.
Wdecaler *openShiftDialog()
{
    RoadsProgram::push(Wtableau::instance()->BBdecaler);
    Wdecaler *dialog = Wdecaler::existing();
    return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}

} // namespace

// Road 3: the batch operations one after another on an opened file, then the file saved:
// a shift of a range, an affine shift through two subtitles, a second file concatenated
// after the first, a split into two files, a search and replace.
class TestOperationsRoad : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void cleanup() { QFile::remove(RoadsProgram::preferencesFile()); }

    void shiftConcatenateSplitReplaceSave()
    {
        const QString source = m_dir.filePath("feature.srt");
        QVERIFY(QFile::copy(TestEnv::dataPath("roads_pattern.srt"), source));
        RoadsProgram program;
        program.openSubtitles(source);
        Wpalettes *manager = Wpalettes::existing();
        RoadsProgram::tick(manager->CBtableau);
        QVERIFY(QTest::qWaitForWindowExposed(Wtableau::instance()));

        // Subtitles 2 to 3 a tenth of a second later.
        Wdecaler *shift = openShiftDialog();
        QVERIFY(shift);
        // The shift is limited to the range 2 to 3 typed next, and RBversFin makes it later.
        // Subtitles 1 and 4 lie outside and keep their times.
        RoadsProgram::push(shift->RBduNauN);
        retype(shift->EFduN, "2");
        retype(shift->EFauN, "3");
        retype(shift->EFdecalage, "00:00:00,100");
        RoadsProgram::push(shift->RBversFin);
        RoadsProgram::push(shift->PBdecaler);
        QTRY_VERIFY(!Wdecaler::existing());
        QCOMPARE(timeline(), QStringList({"1 00:00:00,300 --> 00:00:01,100 One",
                                          "2 00:00:01,400 --> 00:00:02,200 Two",
                                          "3 00:00:02,400 --> 00:00:03,200 Three,\nin two lines",
                                          "4 00:00:03,300 --> 00:00:03,900 Four"}));
        QVERIFY(program.app->soustitresSontModifies());

        // Every time doubled: subtitle 1 should start at 0.6 s and subtitle 4 at 6.6 s.
        shift = openShiftDialog();
        QVERIFY(shift);
        // The dialog opens with the start of the last subtitle, 3,300, already in the second
        // point.
        QCOMPARE(shift->EFlineaireposition2->text(), QString("00:00:03,300"));
        QTabBar *tabs = shift->TPtypedecalage->tabBar();
        // The tab is clicked on its bar as a user would. The visibility check makes sure its page
        // shows before its fields are typed into.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(shift->TPtypedecalage->currentIndex(), 1);
        QVERIFY(shift->EFlineaireposition1->isVisible());
        retype(shift->EFlineairenumero1, "1");
        retype(shift->EFlineaireposition1, "00:00:00,600");
        retype(shift->EFlineairenumero2, "4");
        retype(shift->EFlineaireposition2, "00:00:06,600");
        RoadsProgram::push(shift->PBdecaler);
        QTRY_VERIFY(!Wdecaler::existing());
        // The points 0,300 → 0,600 and 3,300 → 6,600 give a slope of 6/3 = 2 and no offset, so
        // every time doubles. For example, subtitle 2's end goes from 2,200 to 4,400.
        const QStringList shifted{"1 00:00:00,600 --> 00:00:02,200 One",
                                  "2 00:00:02,800 --> 00:00:04,400 Two",
                                  "3 00:00:04,800 --> 00:00:06,400 Three,\nin two lines",
                                  "4 00:00:06,600 --> 00:00:07,800 Four"};
        QCOMPARE(timeline(), shifted);

        // A second file one second after the last subtitle.
        program.system.openAnswers = {TestEnv::dataPath("roads_after.srt")};
        RoadsProgram::push(Wboutons::instance()->PBappend);
        Wappend *append = Wappend::existing();
        QVERIFY(append && append->isVisible());
        QVERIFY(append->RBaLaFin->isChecked());
        // The gap is counted after the last end, 7,800, and the appended subtitles are numbered on
        // from 5.
        retype(append->EFblanc, "00:00:01,000");
        RoadsProgram::push(append->PBappend);
        QTRY_VERIFY(!Wappend::existing());
        const QStringList joined = shifted + QStringList{"5 00:00:09,800 --> 00:00:11,300 After one",
                                                         "6 00:00:11,800 --> 00:00:12,800 After two"};
        QCOMPARE(timeline(), joined);
        QCOMPARE(program.system.messages.size(), 1); // where the second file begins
        QVERIFY(program.system.messages[0].contains("5"));

        // Cut at 5 s: the third subtitle runs over the cut and goes to both files.
        const QString part1 = m_dir.filePath("part 1.srt");
        const QString part2 = m_dir.filePath("part 2.srt");
        // The save dialogs receive these paths in order, the first for the part before the cut.
        program.system.saveAnswers = {part1, part2};
        bool splitAsked = false;
        program.driver = [&](QWidget *w) {
            auto *split = qobject_cast<Wsplit *>(w);
            splitAsked = split != nullptr;
            if (!split) {
                w->close();
                return;
            }
            retype(split->EFsplitDate, "00:00:05,000");
            RoadsProgram::push(split->PBsplit);
        };
        // Part 2's times are less 5 s and numbered from 1. Subtitle 3's 4,800–6,400 becomes
        // 0,000–1,400 there, while part 1 cuts it to end at 4,995, just before the cut.
        RoadsProgram::push(Wboutons::instance()->PBsaveCut);
        QVERIFY(splitAsked);
        QCOMPARE(RoadsProgram::readAll(part1),
                 QByteArray("1\n00:00:00,600 --> 00:00:02,200\nOne\n\n"
                            "2\n00:00:02,800 --> 00:00:04,400\nTwo\n\n"
                            "3\n00:00:04,800 --> 00:00:04,995\nThree,\nin two lines\n\n"));
        QCOMPARE(RoadsProgram::readAll(part2),
                 QByteArray("1\n00:00:00,000 --> 00:00:01,400\nThree,\nin two lines\n\n"
                            "2\n00:00:01,600 --> 00:00:02,800\nFour\n\n"
                            "3\n00:00:04,800 --> 00:00:06,300\nAfter one\n\n"
                            "4\n00:00:06,800 --> 00:00:07,800\nAfter two\n\n"));
        QCOMPARE(timeline(), joined); // the table is not cut

        // "after" in either case becomes "Later".
        RoadsProgram::tick(manager->CBsearchreplace);
        Wsearchreplace *search = Wsearchreplace::instance();
        QVERIFY(QTest::qWaitForWindowExposed(search));
        retype(search->EFrechercher, "after");
        // The lower-case search finds both "After" texts of the appended subtitles.
        QCOMPARE(search->SToccurencesfound->text(), "2 " + L::Loc_OccurencesFound());
        retype(search->EFremplacer, "Later");
        RoadsProgram::push(search->BBtout);
        // One question is asked on the way, and afterwards no match is left to count.
        RoadsProgram::push(search->PBreplaceselected);
        QCOMPARE(program.system.questions.size(), 1);
        QCOMPARE(search->SToccurencesfound->text(), "0 " + L::Loc_OccurencesFound());
        // Rows 4 and 5 hold subtitles 5 and 6.
        QCOMPARE(RoadsProgram::rows()[4][1], QString("Later one"));
        QCOMPARE(RoadsProgram::rows()[5][1], QString("Later two"));

        // Saved over the opened file, once the user agrees to replace it.
        RoadsProgram::push(Wboutons::instance()->PBsave);
        // The overwrite confirmation is the second question. The file then holds the whole edited
        // table, and the subtitles count as saved.
        QCOMPARE(program.system.questions.size(), 2);
        QCOMPARE(program.system.questions[1].message, L::Loc_ConfirmationEcraser());
        QCOMPARE(RoadsProgram::readAll(source),
                 QByteArray("1\n00:00:00,600 --> 00:00:02,200\nOne\n\n"
                            "2\n00:00:02,800 --> 00:00:04,400\nTwo\n\n"
                            "3\n00:00:04,800 --> 00:00:06,400\nThree,\nin two lines\n\n"
                            "4\n00:00:06,600 --> 00:00:07,800\nFour\n\n"
                            "5\n00:00:09,800 --> 00:00:11,300\nLater one\n\n"
                            "6\n00:00:11,800 --> 00:00:12,800\nLater two\n\n"));
        QVERIFY(!program.app->soustitresSontModifies());
        // Saving adds no message, so only the append's remains.
        QCOMPARE(program.system.messages.size(), 1);
    }
};

QUILLET_TEST(TestOperationsRoad)
#include "tst_operationsroad.moc"
