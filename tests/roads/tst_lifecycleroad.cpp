/*
 * Drives one session of the program from opening a subtitle file to quitting, then starts it again
 * to check that the preferences file brings back the chosen encoding, the no-more-asking choice
 * and the window places. A RoadsProgram holds a fake system: its queued answers stand in for the
 * user, and it records the questions and messages shown. Its driver callback handles each window
 * it is given. The steps must run in this order. The encoding dialog is answered at opening, and a
 * deletion marks the subtitles modified so that closing asks first. The globals are reset before
 * the second start, so only the file can restore them.
 */
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "roads/RoadsProgram.h"

#include "model/Localizables.h"
#include "palettes/Winformations.h"
#include "settings/Wencodage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using L = Localizables;

namespace {

// Clicks the centre of column 1 of the given row in the table's list, as a user would, so the
// table's buttons act on that row.
void clickRow(int row)
{
    ListeSousTitres *list = Wtableau::instance()->LBst;
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// Road 4: a session with unsaved changes is closed and the program quits; the settings and
// the window places the user chose are in the preferences file, and the next start uses them.
class TestLifecycleRoad : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Removes the preferences file after each test function, so a later one does not start with
    // the settings written here.
    void cleanup() { QFile::remove(RoadsProgram::preferencesFile()); }

    void closeQuitRestart()
    {
        // A file left by an earlier run would make the first start read old places and encoding
        // choices.
        QFile::remove(RoadsProgram::preferencesFile());
        const QString source = m_dir.filePath("session.srt");
        QVERIFY(QFile::copy(TestEnv::dataPath("roads_pattern.srt"), source));
        // Kept to prove at the end that quitting without saving leaves the source byte for byte as
        // it was.
        const QByteArray sourceBytes = RoadsProgram::readAll(source);

        auto program = std::make_unique<RoadsProgram>();
        // The encoding asked at opening: Latin-1, and not again.
        QString chosen;
        // Any other window is closed so opening cannot stall on it. The encoding dialog gets
        // Latin-1 typed into its list and its box ticked, and is then confirmed.
        program->driver = [&](QWidget *w) {
            auto *dialog = qobject_cast<Wencodage *>(w);
            if (!dialog) {
                w->close();
                return;
            }
            QTest::keyClicks(dialog->PMencodages, "ISO-8859-1");
            chosen = dialog->PMencodages->currentText();
            // The restart checks this tick through Glo_AskEncodingAtEachLaunch being false and no
            // Wencodage window being shown.
            RoadsProgram::tick(dialog->CBplusdemander);
            RoadsProgram::push(dialog->PushButton1);
        };
        program->openSubtitles(source);
        QCOMPARE(chosen, QString("ISO-8859-1"));
        QCOMPARE(program->system.messages, QStringList({L::Loc_EncodingsChangeMind()}));
        QCOMPARE(RoadsProgram::rows().size(), 4);

        // Windows placed by the user.
        Wpalettes *manager = Wpalettes::existing();
        RoadsProgram::tick(manager->CBtableau);
        RoadsProgram::tick(manager->CBinformations);
        Wtableau *table = Wtableau::instance();
        Winformations *info = Winformations::instance();
        QVERIFY(QTest::qWaitForWindowExposed(table));
        QVERIFY(QTest::qWaitForWindowExposed(info));
        // Each window has four entries from its Place index: top, left, height, width. Moving to x
        // 230 sets +1, and resizing to 640 by 300 sets +3 to 640 and +2 to 300.
        const QList<int32_t> &places = Globales::Glo_EmplacementDesFenetres;
        // The move reaches the list asynchronously, hence QTRY. The top is read back from the
        // geometry rather than taken as 310, since the window system may place it lower.
        info->windowHandle()->setPosition(230, 310);
        QTRY_COMPARE(places[Globales::PlaceWinformations + 1], 230);
        QCOMPARE(places[Globales::PlaceWinformations], info->geometry().top());
        const int infoTop = info->geometry().top();
        table->windowHandle()->resize(640, 300);
        QTRY_COMPARE(places[Globales::PlaceWtableau + 3], 640);
        QCOMPARE(places[Globales::PlaceWtableau + 2], 300);

        // A deletion makes the subtitles modified.
        clickRow(2);
        RoadsProgram::push(table->BBsupprimer);
        QCOMPARE(RoadsProgram::rows().size(), 3);
        QVERIFY(program->app->soustitresSontModifies());

        // Closing asks first; "do not quit" keeps everything.
        program->system.questionAnswers = {1};
        RoadsProgram::push(Wboutons::instance()->PBcloseProject);
        QCOMPARE(program->system.questions.size(), 2); // the deletion's, then this one
        QCOMPARE(program->system.questions[1].message, L::Loc_ConfirmationQuitter());
        QCOMPARE(RoadsProgram::rows().size(), 3);
        QVERIFY(Wtableau::existing() && Wtableau::existing()->isVisible());
        QVERIFY(program->app->soustitresSontModifies());

        // "Quit without saving" closes the project: the subtitles are gone, the file is as it was.
        program->system.questionAnswers = {3};
        RoadsProgram::push(Wboutons::instance()->PBcloseProject);
        QCOMPARE(program->system.questions.size(), 3);
        QVERIFY(!program->app->soustitresSontModifies());
        QVERIFY(!program->app->SrtFileLoaded);
        QVERIFY(!Wtableau::existing() || !Wtableau::existing()->isVisible());
        QVERIFY(Wpalettes::existing() && Wpalettes::existing()->isVisible());
        QCOMPARE(RoadsProgram::readAll(source), sourceBytes);
        // Closing the project writes the preferences even though the program keeps running.
        QVERIFY(QFileInfo::exists(RoadsProgram::preferencesFile()));

        // Quitting ends the event loop; the preferences are written as it ends.
        QFile::remove(RoadsProgram::preferencesFile());
        QSignalSpy quitting(program->app.get(), &App::quitting);
        // The quit is pushed from a zero timer so it runs inside the loop that exec starts. The
        // ten-second timer ends that loop with 1, so a quit that does nothing fails the comparison
        // instead of hanging.
        QTimer::singleShot(0, program->app.get(), [] { RoadsProgram::push(Wboutons::instance()->PBquit); });
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); }); // a quit that fails
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(quitting.size(), 1);
        const QByteArray preferences = RoadsProgram::readAll(RoadsProgram::preferencesFile());
        QVERIFY(preferences.contains("Glo_AskEncodingAtEachLaunch"));
        QVERIFY(preferences.contains("ISO-8859-1"));
        program.reset();

        // The next start: the settings and places are back.
        Globales::Glo_EmplacementDesFenetres.clear();
        Globales::defaultGlobales();
        program = std::make_unique<RoadsProgram>();
        QVERIFY(!Globales::Glo_AskEncodingAtEachLaunch);
        QCOMPARE(Globales::Glo_MasterEncoding.internetName(), QString("ISO-8859-1"));
        QCOMPARE(Winformations::instance()->geometry().topLeft(), QPoint(230, infoTop));
        QCOMPARE(Wtableau::instance()->size(), QSize(640, 300));
        // Emptied so the check below sees only windows from this opening.
        program->system.modalWindows.clear();
        program->openSubtitles(source);
        QVERIFY(!program->system.modalWindows.contains("Wencodage"));
        QCOMPARE(RoadsProgram::rows().size(), 4);
        RoadsProgram::tick(Wpalettes::existing()->CBinformations);
        QVERIFY(QTest::qWaitForWindowExposed(Winformations::instance()));
        QTRY_COMPARE(Winformations::instance()->geometry().topLeft(), QPoint(230, infoTop));
    }
};

QUILLET_TEST(TestLifecycleRoad)
#include "tst_lifecycleroad.moc"
