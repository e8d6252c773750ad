/*
 * Drives the subtitle editor end to end through its widgets, with simulated clicks and keystrokes.
 * Each test opens the test movie and a fresh copy of roads_pattern.srt, then edits, shifts or
 * cancels one subtitle. It then checks the table rows, the bytes written on save, and the
 * questions, messages and beeps that program.system records. subRip turns expected blocks into
 * file bytes for comparison. openInEditor must run before clickRow, because the table and editor
 * windows have to be shown first. Answers in program.system are set before the click or button
 * that asks for them.
 */
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "roads/RoadsProgram.h"

#include "editor/Cadenas.h"
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "model/Localizables.h"
#include "operations/Wdecaler.h"
#include "palettes/Winformations.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using L = Localizables;

namespace {

// The blocks of roads_pattern.srt as {start, end, text}.
QList<QStringList> patternBlocks()
{
    // Blocks are 200 ms apart and last 800 ms each, except the fourth, which lasts 600 ms; the
    // data rows below derive their expected times from these durations.
    return {{"00:00:00,300", "00:00:01,100", "One"},
            {"00:00:01,300", "00:00:02,100", "Two"},
            {"00:00:02,300", "00:00:03,100", "Three,\nin two lines"},
            {"00:00:03,300", "00:00:03,900", "Four"}};
}

// Numbers blocks from 1 and ends each with a blank line, so {"00:00:00,300", "00:00:01,100",
// "One"} first gives "1\n00:00:00,300 --> 00:00:01,100\nOne\n\n"; a text's own line ends are kept.
QByteArray subRip(const QList<QStringList> &blocks)
{
    QByteArray out;
    for (qsizetype i = 0; i < blocks.size(); ++i)
        out += QString("%1\n%2 --> %3\n%4\n\n")
                   .arg(QString::number(i + 1), blocks[i][0], blocks[i][1], blocks[i][2])
                   .toUtf8();
    return out;
}

// Replaces the whole text of an editor field as the user types it.
void retype(MorphingField *field, const QString &text)
{
    field->setFocus();
    // Ctrl+A selects the whole field so the keys typed next replace its content instead of
    // inserting into it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    const QStringList lines = text.split('\n');
    // Return is pressed only between lines, so "Three,\nin two lines" gives one line end and no
    // empty last line.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, lines[i]);
    }
}

void clickRow(int row)
{
    ListeSousTitres *list = Wtableau::instance()->LBst;
    // Row indexes are 0-based, and column 1 is the text column; the click lands in the middle of
    // that cell in the viewport.
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

// The movie and the subtitle file opened, the table and the editor shown. The editor follows
// the movie: a click on a row goes to its subtitle in the movie.
void openInEditor(RoadsProgram &program, const QString &source)
{
    program.openMovie(TestEnv::dataPath("testpattern.mov"));
    program.openSubtitles(source);
    Wpalettes *manager = Wpalettes::existing();
    // Ticking these palette boxes shows the table and the editor; the waits below make sure both
    // are on screen before any row is clicked.
    RoadsProgram::tick(manager->CBtableau);
    RoadsProgram::tick(manager->CBmodification);
    QVERIFY(QTest::qWaitForWindowExposed(Wmodification::instance()));
    QVERIFY(QTest::qWaitForWindowExposed(Wtableau::instance()));
}

} // namespace

// Road 2: one subtitle is retyped and retimed in the editor, with the duration padlock
// closed or open, validated, saved and read back.
class TestEditingRoad : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Runs after every test function and every data row, so the next program starts without
    // preferences left by the previous one.
    void cleanup() { QFile::remove(RoadsProgram::preferencesFile()); }

    void editValidateSaveReopen_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("padlock"); // closed keeps the duration
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("text"); // typed, Return for a line end
        QTest::addColumn<QList<QStringList>>("saved");
        QList<QStringList> b = patternBlocks();

        QList<QStringList> s = b;
        // Padlock closed: the start moves from 1.300 to 1.500, so the 800 ms duration is kept and
        // the end moves from 2.100 to 2.300.
        s[1] = {"00:00:01,500", "00:00:02,300", "Deux,\nen deux lignes"};
        QTest::newRow("closed, start moves the end") << 1 << true << "debut" << "00:00:01,500"
                                                     << "Deux,\nen deux lignes" << s;
        s = b;
        // Padlock open: only the end changes, from 3.900 to 4.200, and the start stays at 3.300.
        s[3] = {"00:00:03,300", "00:00:04,200", "Quatre"};
        QTest::newRow("open, end moves alone") << 3 << false << "fin" << "00:00:04,200" << "Quatre" << s;
        // Moved before the third subtitle: the rows are sorted and renumbered.
        s = b;
        // The 600 ms duration is kept, so an end of 2.200 gives a start of 1.600. That falls after
        // Two (1.300) and before Three (2.300), so the subtitle becomes index 2 and Three moves to
        // index 3.
        s[2] = {"00:00:01,600", "00:00:02,200", "Quatre"};
        s[3] = b[2];
        QTest::newRow("closed, end moves the start before another")
            << 3 << true << "fin" << "00:00:02,200" << "Quatre" << s;
        // No subtitle starts before a tenth of a second.
        s = b;
        // The typed 00:00:00,050 is saved as 00:00:00,100; the padlock is open, so the end stays
        // at 1.100.
        s[0] = {"00:00:00,100", "00:00:01,100", "Un"};
        QTest::newRow("open, start at the very beginning") << 0 << false << "debut" << "00:00:00,050" << "Un" << s;
    }

    void editValidateSaveReopen()
    {
        QFETCH(int, row);
        QFETCH(bool, padlock);
        QFETCH(QString, field);
        QFETCH(QString, time);
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, saved);
        const QString source = m_dir.filePath("episode.srt");
        // QFile::copy does not overwrite, so a copy left by an earlier data row in the shared
        // temporary directory would make the copy fail.
        QFile::remove(source);
        QVERIFY(QFile::copy(TestEnv::dataPath("roads_pattern.srt"), source));
        // Kept to prove that Save As leaves the opened file byte for byte as it was.
        const QByteArray sourceBytes = RoadsProgram::readAll(source);

        RoadsProgram program;
        openInEditor(program, source);
        // A failed QVERIFY inside openInEditor only returns from the helper, so the test has to
        // stop here itself.
        if (QTest::currentTestFailed())
            return;
        Wmodification *editor = Wmodification::instance();

        clickRow(row);
        // The editor numbers subtitles from 1, so row 1 shows "2".
        QCOMPARE(editor->STnumero->text(), QString::number(row + 1));
        QCOMPARE(editor->MFvaleur->Texte(), patternBlocks()[row][2]);
        // The padlock is clicked only when its state differs from the wanted one, because a click
        // toggles it.
        if (editor->DureeLiee->Ferme() != padlock)
            QTest::mouseClick(editor->DureeLiee, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(editor->DureeLiee->Ferme(), padlock);

        retype(editor->MFvaleur, text);
        QCOMPARE(editor->MFvaleur->Texte(), text);
        QVERIFY(editor->PBadd->isVisible());
        // Once the text differs from the loaded one, the add button offers Validate.
        QCOMPARE(editor->PBadd->text(), L::Loc_Valider());
        retype(field == "debut" ? editor->MFdebut : editor->MFfin, time);
        RoadsProgram::push(editor->PBadd);
        // After validation the button hides, the project counts as modified, and no message is
        // shown.
        QVERIFY(!editor->PBadd->isVisible());
        QVERIFY(program.app->soustitresSontModifies());
        QCOMPARE(program.system.messages, QStringList());

        // The table shows the subtitles as they will be saved.
        QList<QStringList> expectedRows;
        // Table rows are ordered number, text, start, end, while saved blocks are start, end,
        // text.
        for (qsizetype i = 0; i < saved.size(); ++i)
            expectedRows.append({QString::number(i + 1), saved[i][2], saved[i][0], saved[i][1]});
        QCOMPARE(RoadsProgram::rows(), expectedRows);

        // The data tag keeps each row's copy apart in the shared directory.
        const QString copy = m_dir.filePath(QString("edited %1.srt").arg(QTest::currentDataTag()));
        program.system.saveAnswers = {copy};
        RoadsProgram::push(Wboutons::instance()->PBsaveAs);
        QCOMPARE(RoadsProgram::readAll(copy), subRip(saved));
        QCOMPARE(RoadsProgram::readAll(source), sourceBytes); // the file opened is untouched
        // Saving under the new name clears the modified state and makes the copy the subtitle
        // track shown in the information palette.
        QVERIFY(!program.app->soustitresSontModifies());
        QCOMPARE(Winformations::instance()->EFpisteST->text(), copy);

        RoadsProgram::push(Wboutons::instance()->PBcloseProject);
        // Nothing is left unsaved, so closing asks no question.
        QCOMPARE(program.system.questions.size(), 0);
        QCOMPARE(RoadsProgram::rows().size(), 0);
        program.openSubtitles(copy);
        QCOMPARE(RoadsProgram::rows(), expectedRows);
        QCOMPARE(program.system.messages, QStringList());
    }

    // A shift of every subtitle while the editor holds one: the text typed afterwards is
    // validated onto the shifted times, not the times the editor had loaded.
    void shiftTypeValidateSaveReopen()
    {
        // Same fresh copy as above, so a file left by an earlier run cannot make QFile::copy fail.
        const QString source = m_dir.filePath("shifted.srt");
        QFile::remove(source);
        QVERIFY(QFile::copy(TestEnv::dataPath("roads_pattern.srt"), source));
        RoadsProgram program;
        openInEditor(program, source);
        if (QTest::currentTestFailed())
            return;
        Wmodification *editor = Wmodification::instance();
        clickRow(1);
        QCOMPARE(editor->MFvaleur->Texte(), QString("Two"));

        RoadsProgram::push(Wtableau::instance()->BBdecaler);
        Wdecaler *shift = Wdecaler::existing();
        QVERIFY(shift && QTest::qWaitForWindowExposed(shift));
        // RBtous shifts every subtitle, and RBversFin moves them later by the typed 2 seconds.
        RoadsProgram::push(shift->RBtous);
        shift->EFdecalage->setFocus();
        QTest::keyClick(shift->EFdecalage, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(shift->EFdecalage, "00:00:02,000");
        RoadsProgram::push(shift->RBversFin);
        RoadsProgram::push(shift->PBdecaler);
        // Waits for the shift window to close before the editor times are read.
        QTRY_VERIFY(!Wdecaler::existing());
        QCOMPARE(editor->STnumero->text(), QString("2"));
        // Subtitle 2 moved from 1.300–2.100 to 3.300–4.100, so the editor shows the shifted times,
        // not the ones it had loaded.
        QCOMPARE(editor->MFdebut->Texte(), QString("00:00:03,300"));
        QCOMPARE(editor->MFfin->Texte(), QString("00:00:04,100"));

        retype(editor->MFvaleur, "Deux");
        QCOMPARE(editor->PBadd->text(), L::Loc_Valider());
        RoadsProgram::push(editor->PBadd);
        QList<QStringList> saved;
        for (const QStringList &b : patternBlocks())
            saved.append({FTime(FTime(b[0]).toutEnSecondes() + 2.0).tag(),
                          FTime(FTime(b[1]).toutEnSecondes() + 2.0).tag(), b[2]});
        saved[1][2] = "Deux";
        QList<QStringList> expectedRows;
        for (qsizetype i = 0; i < saved.size(); ++i)
            expectedRows.append({QString::number(i + 1), saved[i][2], saved[i][0], saved[i][1]});
        QCOMPARE(RoadsProgram::rows(), expectedRows);

        RoadsProgram::push(Wboutons::instance()->PBsave); // over the file opened, once agreed
        QCOMPARE(RoadsProgram::readAll(source), subRip(saved));
        // The question count is taken before closing, so an unchanged count shows that closing
        // asked nothing.
        const qsizetype asked = program.system.questions.size();
        RoadsProgram::push(Wboutons::instance()->PBcloseProject);
        QCOMPARE(program.system.questions.size(), asked); // nothing left unsaved
        program.openSubtitles(source);
        QCOMPARE(RoadsProgram::rows(), expectedRows);
        QCOMPARE(program.system.messages, QStringList());
    }

    // Cancel of a change, the editor not following the movie: the editor holds no subtitle, so
    // it offers New and takes no typing; any row, the one just left included, is gone to with
    // a click and without a question.
    void cancelLeavesTheEditorWithoutASubtitle()
    {
        const QString source = m_dir.filePath("cancelled.srt");
        QFile::remove(source);
        QVERIFY(QFile::copy(TestEnv::dataPath("roads_pattern.srt"), source));
        RoadsProgram program;
        openInEditor(program, source);
        if (QTest::currentTestFailed())
            return;
        Wmodification *editor = Wmodification::instance();
        // Following is on after openInEditor, and one tick turns it off, as the next line checks.
        RoadsProgram::tick(editor->CBsuivre);
        QVERIFY(!editor->CBsuivre->isChecked());
        clickRow(1);
        QCOMPARE(editor->MFvaleur->Texte(), QString("Two"));
        retype(editor->MFvaleur, "Deux");
        RoadsProgram::push(editor->PBcancel);

        // After Cancel the editor holds no subtitle: its number and text are empty, and New
        // replaces Validate.
        QCOMPARE(editor->STnumero->text(), QString());
        QCOMPARE(editor->MFvaleur->Texte(), QString());
        QVERIFY(editor->PBnew->isVisible());
        QCOMPARE(editor->PBnew->text(), L::Loc_Nouveau());
        QVERIFY(!editor->PBadd->isVisible());
        editor->MFvaleur->setFocus();
        QTest::keyClicks(editor->MFvaleur, "lost?");
        // Keys typed into the empty editor are ignored and leave no pending change.
        QCOMPARE(editor->MFvaleur->Texte(), QString());
        QVERIFY(!editor->aDesChangementsEnCours());

        clickRow(1);
        QCOMPARE(editor->STnumero->text(), QString("2"));
        QCOMPARE(editor->MFvaleur->Texte(), QString("Two"));
        // With a subtitle loaded, the same button offers Delete instead of New.
        QCOMPARE(editor->PBnew->text(), L::Loc_Supprimer());
        clickRow(3);
        QCOMPARE(editor->MFvaleur->Texte(), QString("Four"));
        // Neither click asked a question, and the table still holds the original text.
        QCOMPARE(program.system.questions.size(), 0);
        QVERIFY(!program.app->soustitresSontModifies());
        QCOMPARE(RoadsProgram::rows().at(1).at(1), QString("Two"));
    }

    // A start or end still being typed, the editor not following the movie: another row
    // clicked asks about it as about a whole time. Validate beeps and stays; Discard goes on.
    void aTimeBeingTypedIsAskedAboutOnAClick_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("answer"); // 1 Validate, 2 Go back, 3 Discard
        QTest::newRow("start one digit short, go back") << "debut" << 2;
        QTest::newRow("end one digit short, validate") << "fin" << 1;
        QTest::newRow("start one digit short, discard") << "debut" << 3;
    }
    void aTimeBeingTypedIsAskedAboutOnAClick()
    {
        QFETCH(QString, field);
        QFETCH(int, answer);
        const QString source = m_dir.filePath("short time.srt");
        QFile::remove(source);
        QVERIFY(QFile::copy(TestEnv::dataPath("roads_pattern.srt"), source));
        RoadsProgram program;
        openInEditor(program, source);
        if (QTest::currentTestFailed())
            return;
        Wmodification *editor = Wmodification::instance();
        RoadsProgram::tick(editor->CBsuivre);
        QVERIFY(!editor->CBsuivre->isChecked());
        clickRow(1);
        QCOMPARE(editor->STnumero->text(), QString("2"));
        MorphingField *typed = field == "debut" ? editor->MFdebut : editor->MFfin;
        // One digit short of the 12-character form 00:00:01,500, so neither time is complete.
        const QString shortTime = field == "debut" ? "00:00:01,50" : "00:00:02,10";
        retype(typed, shortTime);
        QCOMPARE(typed->Texte(), shortTime);

        // The answer is set before the click that raises the question.
        program.system.questionAnswers = {answer};
        clickRow(3);
        QTRY_COMPARE(program.system.questions.size(), 1);
        QCOMPARE(program.system.questions.first().message, L::Loc_ChangementsNonValides());
        // Lets the handling that follows the answer run before the beeps are counted.
        QCoreApplication::processEvents();
        // Validate on an incomplete time beeps once and stays on row 2. Go back stays without a
        // beep.
        QCOMPARE(program.system.beeps, answer == 1 ? 1 : 0);
        // Discard drops the typed time and goes on to the clicked fourth subtitle.
        if (answer == 3) {
            QTRY_COMPARE(editor->STnumero->text(), QString("4"));
            QCOMPARE(editor->MFvaleur->Texte(), QString("Four"));
            QVERIFY(!editor->PBadd->isVisible());
        } else {
            QCOMPARE(editor->STnumero->text(), QString("2"));
            QCOMPARE(typed->Texte(), shortTime);
            QVERIFY(editor->PBadd->isVisible());
            QCOMPARE(editor->PBadd->text(), L::Loc_Valider());
        }
        // In every case the table keeps subtitle 2 as loaded, and exactly one question was asked.
        QCOMPARE(RoadsProgram::rows().at(1), QStringList({"2", "Two", "00:00:01,300", "00:00:02,100"}));
        QVERIFY(!program.app->soustitresSontModifies());
        QCOMPARE(program.system.questions.size(), 1);
    }
};

QUILLET_TEST(TestEditingRoad)
#include "tst_editingroad.moc"
