/*
 * Tests how the program tracks whether its subtitles are modified, and what it asks before
 * quitting, closing a project or opening a document handed over by the system. Each test starts
 * its own ShellFixture. Its fake records the questions, messages and modal windows the program
 * shows, and answers questions from the queued questionAnswers. Tests drive the program by
 * clicking palette buttons or triggering menu items, then read those records. Documents are posted
 * with postOpenDocument and only handled once sendPostedEvents delivers them, so a test can check
 * the state between the two. The preferences file is removed before any action that should write
 * it, so its presence afterwards proves the write.
 */
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"

#include "model/Localizables.h"
#include "model/Projet.h"
#include "palettes/Wboutons.h"
#include "palettes/Winformations.h"
#include "settings/Wencodage.h"
#include "table/ListeSousTitres.h"
#include "table/Wtableau.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using L = Localizables;


// The modified state and the questions before losing it: quitting, closing a project and a
// subtitle file handed over by the system.
class TestLifecycle : public QObject
{
    Q_OBJECT
private slots:
    // Checks that the modified flag and the save controls are separate: saving clears the flag and
    // disables both the button and the menu item, but creating an empty list enables saving while
    // the flag stays off.
    void modifiedAndSavedState()
    {
        ShellFixture f;
        f.start();
        QPushButton *save = Wboutons::instance()->PBsave;
        QVERIFY(!f.app->soustitresSontModifies());
        f.app->soustitresmodifies();
        QVERIFY(f.app->soustitresSontModifies());
        QVERIFY(save->isEnabled());
        QVERIFY(f.item("MenSave")->isEnabled());
        // Marking a second time must leave the flag set rather than toggle it.
        f.app->soustitresmodifies();
        QVERIFY(f.app->soustitresSontModifies());
        f.app->soustitresenregistres();
        QVERIFY(!f.app->soustitresSontModifies());
        QVERIFY(!save->isEnabled());
        QVERIFY(!f.item("MenSave")->isEnabled());
        // Creating an empty list enables saving without marking anything modified.
        Wboutons::instance()->PBcreerSrt->click();
        QVERIFY(save->isEnabled());
        QVERIFY(!f.app->soustitresSontModifies());
    }

    // Each row gives one answer to the question and what should follow. For example, "do not
    // close" answers 1, the action whose caption is Loc_NePasQuitter, so nothing goes on. Answer
    // 3, the alternate, quits or closes without saving. In "not modified" an answer is queued, but
    // no question is asked and the program goes on.
    void question_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer"); // 1 action, 2 cancel, 3 alternate, 0 closed
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("goOn");
        QTest::newRow("not modified") << false << 1 << false << true;
        QTest::newRow("do not close") << true << 1 << true << false;
        QTest::newRow("close without saving") << true << 3 << true << true;
        QTest::newRow("dialog closed otherwise") << true << 0 << true << false;
    }

    // Quitting (menu and button) and closing a project (menu and button) ask the same.
    void question()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, goOn);
        // Each road gets a fresh fixture, so quitting or closing along one road leaves nothing
        // behind for the next.
        for (const char *road : {"FileQuit", "PBquit", "MenCloseProject", "PBcloseProject"}) {
            ShellFixture f;
            f.start();
            if (modified)
                f.app->soustitresmodifies();
            f.fake->questionAnswers = {answer};
            QSignalSpy quit(f.app.get(), &App::quitting);
            // Closing a project may replace this palette, so a QPointer is used: it becomes null
            // if the palette is deleted, where a plain pointer would dangle.
            QPointer<Wboutons> palette = Wboutons::instance();
            // Enabled by hand, as opening a file would do; a click on a disabled button does
            // nothing.
            palette->PBcloseProject->setEnabled(true);
            const QString road_(road);
            if (road_ == "FileQuit" || road_ == "MenCloseProject")
                f.app->menuItem(road_)->trigger();
            else if (road_ == "PBquit")
                palette->PBquit->click();
            else
                palette->PBcloseProject->click();
            QCOMPARE(f.fake->questions.size(), asked ? 1 : 0);
            if (asked) {
                const auto &q = f.fake->questions.first();
                QCOMPARE(q.message, L::Loc_ConfirmationQuitter());
                QCOMPARE(q.explanation, L::Loc_ChangementsPerdus());
                QCOMPARE(q.actionCaption, L::Loc_NePasQuitter());
                QCOMPARE(q.alternateCaption, L::Loc_QuitterSansEnregistrer());
            }
            // Matches "MenCloseProject" and "PBcloseProject" regardless of case, but not
            // "FileQuit" or "PBquit".
            const bool closing = road_.contains("close", Qt::CaseInsensitive);
            if (!closing) {
                // Quitting emits quitting once when it goes on. Whichever way it goes, the
                // modified flag is left as it was.
                QCOMPARE(quit.size(), goOn ? 1 : 0);
                QCOMPARE(f.app->soustitresSontModifies(), modified);
                continue;
            }
            // A project closed gives fresh windows; declining keeps everything.
            QCOMPARE(palette.isNull() || palette != Wboutons::existing(), goOn);
            QCOMPARE(quit.size(), 0);
            // Closing clears the flag and declining keeps it. For example, modified with goOn
            // false expects true, and modified with goOn true expects false.
            QCOMPARE(f.app->soustitresSontModifies(), modified && !goOn);
            QVERIFY(Wpalettes::existing() && Wpalettes::existing()->isVisible());
        }
    }

    // Builds a state that looks like a loaded file: a created list, the informations box checked,
    // a path in the track field, SrtFileLoaded set and the flag modified. It then answers 3 (close
    // without saving) and checks that every part is back to its start-up state.
    void closingAProjectStartsAfresh()
    {
        ShellFixture f;
        f.start();
        Wboutons::instance()->PBcreerSrt->click();
        Wpalettes::instance()->CBinformations->setChecked(true);
        Winformations::instance()->EFpisteST->setText("/films/Episode.srt");
        f.app->SrtFileLoaded = true;
        f.app->soustitresmodifies();
        // Kept only to compare addresses with the project that exists after closing.
        const Projet *before = f.app->CurrentProject.get();
        QFile::remove(ShellFixture::preferencesFile());
        // One queued answer: 3, close without saving.
        f.fake->questionAnswers = {3};
        Wboutons::instance()->PBcloseProject->setEnabled(true); // as opening a file does

        f.item("MenCloseProject")->trigger();

        QVERIFY(QFileInfo::exists(ShellFixture::preferencesFile()));
        QVERIFY(!f.app->SrtFileLoaded);
        QVERIFY(!f.app->soustitresSontModifies());
        QVERIFY(f.app->CurrentProject && f.app->CurrentProject.get() != before);
        Wboutons *b = Wboutons::existing();
        QVERIFY(b && b->isVisible());
        QVERIFY(b->PBcreerSrt->isEnabled());
        QVERIFY(!b->PBsave->isEnabled());
        QVERIFY(!Wpalettes::existing()->CBinformations->isChecked());
        QVERIFY(!Winformations::instance()->isVisible());
        // The track field reads Loc_Aucune again instead of the old path.
        QCOMPARE(Winformations::instance()->EFpisteST->text(), L::Loc_Aucune());
        QVERIFY(f.item("MenOpenSrtFile")->isEnabled());
        QVERIFY(!f.item("MenSave")->isEnabled());
        // Every check mark follows its box again.
        QVERIFY(!f.item("MenInformations")->isChecked());
    }

    // Even with modified subtitles, Event_CancelClose asks nothing and returns false. It still
    // writes the preferences.
    void cancelCloseWritesThePreferencesAndNeverRefuses()
    {
        ShellFixture f;
        f.start();
        f.app->soustitresmodifies();
        QFile::remove(ShellFixture::preferencesFile());
        QCOMPARE(f.app->Event_CancelClose(), false);
        QVERIFY(QFileInfo::exists(ShellFixture::preferencesFile()));
        QVERIFY(f.fake->questions.isEmpty());
    }

    // Runs the failing write along both roads that save preferences: quitting and closing a
    // project.
    void aFailedPreferencesWriteIsShown_data()
    {
        QTest::addColumn<bool>("closeProject");
        QTest::newRow("quit") << false;
        QTest::newRow("close project") << true;
    }

    // The settings of the run would be lost unnoticed: the user reads which file and why.
    void aFailedPreferencesWriteIsShown()
    {
        QFETCH(bool, closeProject);
        ShellFixture f;
        f.start();
        const QString path = ShellFixture::preferencesFile();
        QFile::remove(path);
        // A directory now sits at the preferences path, so writing the file there has to fail.
        QVERIFY(QDir().mkpath(path)); // a folder where the file goes
        if (closeProject) {
            Wboutons::instance()->PBcloseProject->setEnabled(true);
            f.item("MenCloseProject")->trigger();
        } else {
            f.app->Event_CancelClose();
        }
        // The messages are copied and the folder removed before any comparison, because a failing
        // QCOMPARE returns early and would leave the folder behind.
        const QStringList messages = f.fake->messages;
        QVERIFY(QDir(path).removeRecursively());
        QCOMPARE(messages.size(), 1);
        // The message must name the path and say it is a folder; QVERIFY2 prints the message if it
        // does not.
        QVERIFY2(messages[0].contains(path) && messages[0].contains("a folder"), qPrintable(messages[0]));
    }

    // Only the first row names a real data file. The other rows rely on the extension alone: a
    // subtitle extension while modified asks once, while a movie extension or an unknown one
    // yields exactly one message.
    void handedOverDocuments_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("messages");
        QTest::addColumn<QString>("message");
        QTest::newRow("subtitles, nothing modified")
            << TestEnv::dataPath("open_episode.srt") << false << 0 << 0 << QString();
        QTest::newRow("subtitles while modified") << "Episode.sub" << true << 1 << 0 << QString();
        // No question for a movie; this path is no movie, so it is refused.
        QTest::newRow("movie while modified")
            << "Holiday.mov" << true << 0 << 1 << L::Loc_DocumentPasOuvert();
        QTest::newRow("preferences") << "Prefs.xml" << false << 0 << 1 << L::Loc_FormatDocInconnu();
        QTest::newRow("unknown") << "notes.txt" << true << 0 << 1 << L::Loc_FormatDocInconnu();
    }

    // Documents arrive through the event loop, after start-up; a subtitle file that would
    // replace modified subtitles asks first, and declining keeps them.
    void handedOverDocuments()
    {
        QFETCH(QString, path);
        QFETCH(bool, modified);
        QFETCH(int, questions);
        QFETCH(int, messages);
        QFETCH(QString, message);
        ShellFixture f;
        f.start();
        if (modified)
            f.app->soustitresmodifies();
        // Posting only queues the document, so no message can appear before the event is
        // delivered.
        f.app->postOpenDocument(path);
        QVERIFY(f.fake->messages.isEmpty());
        // Delivers the queued open-document event to the application object.
        QCoreApplication::sendPostedEvents(f.app.get());
        QCOMPARE(f.fake->questions.size(), questions);
        QCOMPARE(f.fake->messages.size(), messages);
        if (messages)
            QCOMPARE(f.fake->messages.first(), message);
        // Whatever the outcome, the modified flag is the one set before posting.
        QCOMPARE(f.app->soustitresSontModifies(), modified);
    }

    // Documents handed over together (the command line) open one after the other, in their
    // order: one that arrives during another's encoding question waits for it to finish.
    void handedOverDocumentsOpenOneAtATime()
    {
        // The hook sees every modal window. Any window that is not an encoding question is closed.
        // For an encoding question it records "asked", delivers posted events (standing for a
        // second document arriving while the question is open), records "answered", then clicks
        // PushButton1. It is installed before start so that it covers any modal window shown
        // during start-up too.
        ShellFixture f;
        QStringList steps;
        f.fake->onModal = [&](QWidget *w) {
            auto *question = qobject_cast<Wencodage *>(w);
            if (!question) {
                w->close();
                return;
            }
            const QString name = QFileInfo(question->ftr).fileName();
            steps << "asked " + name;
            QCoreApplication::sendPostedEvents(f.app.get()); // the next document arrives
            steps << "answered " + name;
            question->PushButton1->click();
        };
        f.start();
        // The test relies on this setting being on, so that each file goes through the Wencodage
        // question.
        QVERIFY(Globales::Glo_AskEncodingAtEachLaunch);
        const QString first = TestEnv::dataPath("ops_one.srt");
        const QString second = TestEnv::dataPath("ops_two.srt");
        f.app->postOpenDocument(first);
        f.app->postOpenDocument(second);
        // This one call opens the first file. The second file is delivered from inside the hook,
        // and the expected steps show it waits until the first is answered.
        QCoreApplication::sendPostedEvents(f.app.get());
        QCOMPARE(steps, (QStringList{"asked ops_one.srt", "answered ops_one.srt",
                                     "asked ops_two.srt", "answered ops_two.srt"}));
        // The track field shows the absolute path of the file opened last.
        QCOMPARE(Winformations::instance()->EFpisteST->text(), QFileInfo(second).absoluteFilePath());
        QCOMPARE(Wtableau::instance()->LBst->ListCount(), 2);
        // Later documents open as usual.
        f.app->postOpenDocument(first);
        QCoreApplication::sendPostedEvents(f.app.get());
        // Six steps: the four above, plus one asked/answered pair for the first file reopened.
        QCOMPARE(steps.size(), 6);
        QCOMPARE(Wtableau::instance()->LBst->ListCount(), 1);
    }
};

QUILLET_TEST(TestLifecycle)
#include "tst_lifecycle.moc"
