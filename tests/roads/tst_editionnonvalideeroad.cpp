#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "roads/OpenboxDesktop.h"
#include "roads/RoadsProgram.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "model/Localizables.h"
#include "palettes/Wcontroles.h"
#include "palettes/Wposition.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using L = Localizables;

namespace {

constexpr const char *kDesktopVariable = "QUILLET_TYPED_TEXT_ROAD";

void clickRow(int row)
{
    ListeSousTitres *list = Wtableau::instance()->LBst;
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void retype(MorphingField *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace

// Text typed in the editor survives a seek and playback on the desktop a user meets, is asked
// about when another subtitle is clicked, and once validated is saved. The road starts a
// display and a window manager (openbox) and runs TestTypedTextDesktop there in a second
// process of this program.
class TestTypedTextRoad : public QObject
{
    Q_OBJECT

private slots:
    void underOpenbox()
    {
        runUnderOpenbox(QStringLiteral("1280x800"), {"TestTypedTextDesktop"},
                        {{QString::fromLatin1(kDesktopVariable), QStringLiteral("1")}});
    }
};

// Runs inside the road above only (skipped in any other run).
class TestTypedTextDesktop : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Skipped in the test itself: a class skipped in initTestCase leaves the classes run after
    // it in the same program with nothing run.
    void typedTextSurvivesSeekAndPlayThenIsAskedAbout()
    {
        if (!qEnvironmentVariableIsSet(kDesktopVariable))
            QSKIP("runs inside the typed-text road, on its own display");
        QVERIFY(m_dir.isValid());
        QFile::remove(RoadsProgram::preferencesFile());
        const QString source = m_dir.filePath(QStringLiteral("episode.srt"));
        QVERIFY(QFile::copy(TestEnv::dataPath(QStringLiteral("roads_pattern.srt")), source));
        RoadsProgram program;
        program.openMovie(TestEnv::dataPath(QStringLiteral("testpattern.mov")));
        program.openSubtitles(source);
        Wpalettes *manager = Wpalettes::existing();
        for (QCheckBox *box : {manager->CBtableau, manager->CBmodification, manager->CBposition, manager->CBcontroles})
            if (!box->isChecked())
                RoadsProgram::tick(box);
        Wmodification *editor = Wmodification::instance();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QVERIFY(QTest::qWaitForWindowExposed(Wtableau::instance()));
        QVERIFY(QTest::qWaitForWindowExposed(Wposition::instance()));

        // A row clicked, a new text typed.
        clickRow(1);
        QTRY_COMPARE(editor->STnumero->text(), QStringLiteral("2"));
        QCOMPARE(editor->MFvaleur->Texte(), QStringLiteral("Two"));
        retype(editor->MFvaleur, QStringLiteral("Deux, typed"));
        QVERIFY(editor->PBadd->isVisible());
        QCOMPARE(editor->PBadd->text(), L::Loc_Valider());

        // A seek with the timeline's OK, then Play: the typed text stays.
        Wposition *timeline = Wposition::instance();
        typeInto(timeline->EFheures, QStringLiteral("0"));
        typeInto(timeline->EFminutes, QStringLiteral("0"));
        typeInto(timeline->EFsecondes, QStringLiteral("2"));
        typeInto(timeline->EFmillisecondes, QStringLiteral("500"));
        RoadsProgram::push(timeline->PushButton1);
        QTRY_VERIFY(qAbs(program.app->getPosition().toutEnSecondes() - 2.5) < 0.1);
        QCOMPARE(editor->MFvaleur->Texte(), QStringLiteral("Deux, typed"));
        RoadsProgram::push(Wcontroles::instance()->BBplaypause);
        QTRY_VERIFY(program.app->isPlaying());
        QTest::qWait(400); // the follower's ticks pass over the subtitles
        QCOMPARE(editor->MFvaleur->Texte(), QStringLiteral("Deux, typed"));
        QCOMPARE(editor->STnumero->text(), QStringLiteral("2"));
        QVERIFY(editor->PBadd->isVisible());
        QCOMPARE(program.system.questions.size(), 0);

        // Another row clicked: the question comes; Validate.
        program.system.questionAnswers = {1};
        clickRow(3);
        QTRY_COMPARE(program.system.questions.size(), 1);
        QCOMPARE(program.system.questions.first().message, L::Loc_ChangementsNonValides());
        QCOMPARE(RoadsProgram::rows().at(1).at(1), QStringLiteral("Deux, typed"));
        QTRY_COMPARE(editor->STnumero->text(), QStringLiteral("4"));
        QCOMPARE(editor->MFvaleur->Texte(), QStringLiteral("Four"));
        program.app->stopFilm();

        // Saved, closed, reopened: the typed text is there.
        program.system.saveAnswers = {source};
        program.system.questionAnswers = {1}; // replace the file
        RoadsProgram::push(Wboutons::instance()->PBsave);
        QVERIFY(!program.app->soustitresSontModifies());
        RoadsProgram::push(Wboutons::instance()->PBcloseProject);
        QCOMPARE(RoadsProgram::rows().size(), 0);
        program.openSubtitles(source);
        QCOMPARE(RoadsProgram::rows().size(), 4);
        QCOMPARE(RoadsProgram::rows().at(1).at(1), QStringLiteral("Deux, typed"));
        QCOMPARE(program.system.messages, QStringList());
    }
};

QUILLET_TEST(TestTypedTextRoad)
QUILLET_TEST(TestTypedTextDesktop)

#include "tst_editionnonvalideeroad.moc"
