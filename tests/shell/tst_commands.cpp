/*
 * Tests that the shell's menu items drive the same windows, boxes and dialogs as the palettes and
 * buttons they stand for. Every test starts its own ShellFixture, and tests that loop or compare
 * two runs build a fresh one each time, so each run starts from a just-launched program. The fake
 * system services record beeps, file dialogs, questions and opened URLs, and the tests check those
 * records. controlsState and openFileDialog let two ways of reaching a command be compared, and
 * let one dialog be opened by five roads.
 */
#include "common/TestEnv.h"
#include "common/WindowManager.h"
#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"

#include "model/Localizables.h"
#include "operations/Wcalc.h"
#include "operations/Wsplit.h"
#include "palettes/Wboutons.h"
#include "palettes/Winformations.h"
#include "platform/gui/QtSystemServices.h"
#include "shell/Wabout.h"
#include "shell/Wincitation.h"
#include "table/ListeSousTitres.h"
#include "table/Wtableau.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

using L = Localizables;

namespace {
// The enabled state of every box of the manager and button of the actions palette.
QString controlsState()
{
    // Only named widgets and buttons of the manager and the actions palette are listed, in
    // findChildren order. Two snapshots are equal only when the same controls are enabled.
    QStringList on;
    for (QWidget *window : {static_cast<QWidget *>(Wpalettes::instance()),
                            static_cast<QWidget *>(Wboutons::instance())})
        for (QWidget *w : window->findChildren<QWidget *>())
            if (!w->objectName().isEmpty() || qobject_cast<QAbstractButton *>(w))
                on << QStringLiteral("%1:%2").arg(w->metaObject()->className()).arg(w->isEnabled());
    return on.join(QLatin1Char(' '));
}

// Opens the file dialog of a road: a menu item, the concatenate button or the split
// dialog's button. The dialog is cancelled.
void openFileDialog(ShellFixture &f, const QString &road)
{
    Wboutons *boutons = Wboutons::instance();
    if (road == "MenSaveAs" || road == "PBappend" || road == "PBsplit")
        boutons->PBcreerSrt->click(); // enables saving, concatenating and splitting
    // Concatenating goes through the actions palette's button and splitting through the split
    // dialog's button; every other road is a menu item.
    if (road == "PBappend")
        boutons->PBappend->click();
    else if (road == "PBsplit")
        Wsplit::instance()->PBsplit->click();
    else
        f.app->menuItem(road)->trigger();
}

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT
private slots:
    // A palette item toggles its box, whose action shows the palette and sets the mark.
    void paletteItemTogglesItsBox()
    {
        ShellFixture f;
        f.start();
        // At start the actions palette is ticked and the calculator is not.
        QCheckBox *box = Wpalettes::instance()->CBinformations;
        f.item("MenInformations")->trigger();
        QVERIFY(box->isChecked());
        QVERIFY(Winformations::instance()->isVisible());
        QVERIFY(f.item("MenInformations")->isChecked());
        QVERIFY(f.item("MenActions")->isChecked());
        QVERIFY(!f.item("MenCalc")->isChecked());
        f.item("MenInformations")->trigger();
        QVERIFY(!box->isChecked());
        QVERIFY(!Winformations::instance()->isVisible());
        QVERIFY(!f.item("MenInformations")->isChecked());
        // Unticking the box by hand does the same.
        box->setChecked(true);
        QVERIFY(f.item("MenInformations")->isChecked());
        // Toggling an enabled box must not beep.
        QCOMPARE(f.fake->beeps, 0);
    }

    void disabledBoxBeeps()
    {
        ShellFixture f;
        f.start();
        // Controls cannot be shown before a project exists. The item beeps and leaves both the box
        // and its mark unticked.
        f.item("MenControles")->trigger();
        QCOMPARE(f.fake->beeps, 1);
        QVERIFY(!Wpalettes::instance()->CBcontroles->isChecked());
        QVERIFY(!f.item("MenControles")->isChecked());
    }

    void palettesItemHidesAndShowsTheManager()
    {
        ShellFixture f;
        f.start();
        f.item("MenPalettes")->trigger();
        QVERIFY(!Wpalettes::existing()->isVisible());
        QVERIFY(!f.item("MenPalettes")->isChecked());
        f.item("MenPalettes")->trigger();
        QVERIFY(Wpalettes::existing()->isVisible());
        QVERIFY(f.item("MenPalettes")->isChecked());
    }

    // The File items push the actions palette's buttons: the same dialogs, the same state.
    void fileItemsReachTheButtons_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::newRow("create") << "MenCreateSrt" << "PBcreerSrt";
        QTest::newRow("open subtitles") << "MenOpenSrtFile" << "PBopenSrtFile";
        QTest::newRow("open video") << "MenOpenFilm" << "PBopenFilm";
        QTest::newRow("save as") << "MenSaveAs" << "PBsaveAs";
        QTest::newRow("save") << "MenSave" << "PBsave";
    }

    void fileItemsReachTheButtons()
    {
        QFETCH(QString, item);
        QFETCH(QString, button);
        // Each run gets its own fixture, so the menu run and the button run start from the same
        // state.
        auto run = [&](bool byMenu) {
            ShellFixture f;
            f.start();
            Wboutons *b = Wboutons::instance();
            // Enabled by hand, so the save items act without an open project.
            b->PBsave->setEnabled(true);
            b->PBsaveAs->setEnabled(true);
            if (byMenu) {
                f.app->menuItem(item)->trigger();
            } else {
                QPushButton *pb = button == "PBcreerSrt" ? b->PBcreerSrt
                    : button == "PBopenSrtFile"          ? b->PBopenSrtFile
                    : button == "PBopenFilm"             ? b->PBopenFilm
                    : button == "PBsaveAs"               ? b->PBsaveAs
                                                         : b->PBsave;
                pb->click();
            }
            QStringList dialogs;
            // Open dialogs are listed by their first filter name and save dialogs by their
            // suggested name. Different dialogs therefore make the two runs differ.
            for (const auto &d : f.fake->openDialogs)
                dialogs << "open:" + d.filters.first().name;
            for (const auto &d : f.fake->saveDialogs)
                dialogs << "save:" + d.suggestedName;
            return controlsState() + " | " + dialogs.join(',');
        };
        QCOMPARE(run(true), run(false));
    }

    // The dialogs offer the program's file types under names a user reads.
    void fileTypeFilters_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("filter");
        // The filter text starts with one entry covering both subtitle types, then one entry per
        // type, joined by ";;".
        const QString subtitles = "SubRip subtitles, Frame-based subtitles (*.srt *.sub);;"
                                  "SubRip subtitles (*.srt);;Frame-based subtitles (*.sub)";
        QTest::newRow("open subtitles") << "MenOpenSrtFile" << subtitles;
        QTest::newRow("open video") << "MenOpenFilm" << "Movies (*.avi *.mov)";
        QTest::newRow("save as") << "MenSaveAs" << "SubRip subtitles (*.srt)";
        QTest::newRow("concatenate") << "PBappend" << subtitles;
        QTest::newRow("split") << "PBsplit" << "SubRip subtitles (*.srt)";
    }

    void fileTypeFilters()
    {
        QFETCH(QString, road);
        QFETCH(QString, filter);
        ShellFixture f;
        f.start();
        openFileDialog(f, road);
        // Exactly one file dialog, whichever kind it is, must have been asked for.
        const auto dialogs = f.fake->openDialogs + f.fake->saveDialogs;
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(QtSystemServices::filterText(dialogs.first().filters), filter);
    }

    void fileDialogsStartFolder_data()
    {
        QTest::addColumn<QString>("subtitles");
        QTest::addColumn<QString>("movie");
        QTest::addColumn<QString>("folder");
        QTest::newRow("subtitle file and movie") << "srt/Episode.srt" << "mov/Holiday.mov" << "srt";
        QTest::newRow("movie only") << "" << "mov/Holiday.mov" << "mov";
        QTest::newRow("subtitle file only") << "srt/Episode.sub" << "" << "srt";
        // The "gone" folder is never created, so the dialog falls back to the movie's folder.
        QTest::newRow("folder of the subtitle file gone") << "gone/Episode.srt" << "mov/Holiday.mov" << "mov";
        QTest::newRow("neither") << "" << "" << "home";
    }

    // Every file dialog starts where the user's files are: beside the current subtitle file,
    // else beside the movie, else in the home folder.
    void fileDialogsStartFolder()
    {
        QFETCH(QString, subtitles);
        QFETCH(QString, movie);
        QFETCH(QString, folder);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("srt") && QDir(dir.path()).mkdir("mov"));
        const QString expected = folder == "home" ? QDir::homePath() : dir.filePath(folder);
        // Every road is tried for each row, each time on a new fixture.
        for (const char *road : {"MenOpenSrtFile", "MenOpenFilm", "MenSaveAs", "PBappend", "PBsplit"}) {
            ShellFixture f;
            f.start();
            Winformations *info = Winformations::instance();
            // Loc_Aucune in these fields stands for "no file"; otherwise the field holds a path in
            // the temporary folder.
            info->EFpisteST->setText(subtitles.isEmpty() ? L::Loc_Aucune() : dir.filePath(subtitles));
            info->EFpisteFilm->setText(movie.isEmpty() ? L::Loc_Aucune() : dir.filePath(movie));
            openFileDialog(f, road);
            const auto dialogs = f.fake->openDialogs + f.fake->saveDialogs;
            QCOMPARE(dialogs.size(), 1);
            QCOMPARE(dialogs.first().folder, expected);
        }
    }

    void typeOfAHandedOverFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::newRow("srt") << "/films/Episode.srt" << "Sous_titres_SRT";
        // The extension is matched without regard to case. A name with no matching extension,
        // including the preferences XML, gives an empty type.
        QTest::newRow("sub, upper case") << "/films/EPISODE.SUB" << "Sous_titres_SUB";
        QTest::newRow("avi") << "/films/Holiday.avi" << "Film";
        QTest::newRow("mov") << "/films/Holiday.mov" << "Film";
        QTest::newRow("preferences") << "/prefs/Préférences Quillet.xml" << "";
        QTest::newRow("no extension") << "/films/srt" << "";
        QTest::newRow("text") << "/films/notes.txt" << "";
    }

    void typeOfAHandedOverFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QCOMPARE(FileTypes1::typeNameOf(path), type);
    }

    void aboutItemShowsOneBox()
    {
        ShellFixture f;
        f.fake->onModal = [](QWidget *) {};
        f.start();
        f.item("AboutMen")->trigger();
        // QPointer is used so that the box's deletion can be seen.
        QPointer<Wabout> first = Wabout::existing();
        QVERIFY(first && first->isVisible());
        f.item("AboutMen")->trigger();
        // Triggering the item again brings back the same box rather than making a second one.
        QCOMPARE(Wabout::existing(), first.data());
        first->PushButton1->click();
        // Button 1 closes the box, and afterwards none exists.
        QCOMPARE(Wabout::existing(), nullptr);
    }

    void shiftItemWithEmptyTableDoesNothing()
    {
        ShellFixture f;
        f.start();
        // Creating a project enables the shift control even though the table is empty.
        Wboutons::instance()->PBcreerSrt->click();
        QVERIFY(Wpalettes::instance()->BBdecalage->isEnabled());
        const int windows = WindowRegistry::windowCount();
        // With no subtitles, the shift item opens no window and does not beep.
        f.item("MenDecalage")->trigger();
        QCOMPARE(WindowRegistry::windowCount(), windows);
        QCOMPARE(f.fake->beeps, 0);
    }

    void paletteClosed_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<bool>("byWindowManager");
        for (const char *palette : {"MenTableau", "MenInformations", "MenCalc", "MenActions"}) {
            QTest::addRow("%s, by the window manager", palette) << palette << true;
            QTest::addRow("%s, by the program", palette) << palette << false;
        }
    }

    // The window manager closing a palette hides it as unticking its box does: the window
    // keeps what it holds and the box and menu item are unticked. A close made by the
    // program still ends the window.
    void paletteClosed()
    {
        QFETCH(QString, palette);
        QFETCH(bool, byWindowManager);
        ShellFixture f;
        f.start();
        // Turned off so that opening the file asks nothing about its encoding.
        Globales::Glo_AskEncodingAtEachLaunch = false;
        const QString subtitles = TestEnv::dataPath("ops_two.srt");
        f.app->openSrtFile(subtitles);
        Winformations::instance()->EFpisteST->setText(subtitles);
        Wpalettes *manager = Wpalettes::existing();
        QCheckBox *box = palette == "MenTableau"    ? manager->CBtableau
            : palette == "MenInformations"          ? manager->CBinformations
            : palette == "MenCalc"                  ? manager->CBcalc
                                                    : manager->CBboutons;
        QWidget *window = manager->paletteOf(box);
        // The item toggles, so it is triggered only when the palette is not already shown.
        if (!box->isChecked())
            f.item(palette.toLatin1().constData())->trigger();
        QVERIFY(window->isVisible());
        QCOMPARE(Wtableau::existing()->LBst->ListCount(), 2);
        QPointer<QWidget> guard(window);

        if (byWindowManager)
            WindowManager::close(window);
        else
            window->close();
        // Runs pending deferred deletions, so a window ended by the program is gone before the
        // guard is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A window-manager close keeps the window, while a program close ends it. The guard
        // becomes null only in the second case.
        QCOMPARE(guard.isNull(), !byWindowManager);
        // Through the guard: a new window may be made where the ended one was.
        QCOMPARE(manager->paletteOf(box) == guard.data(), byWindowManager);
        QVERIFY(!manager->paletteOf(box)->isVisible());
        if (byWindowManager) {
            QVERIFY(!box->isChecked());
            QVERIFY(!f.item(palette.toLatin1().constData())->isChecked());
            QCOMPARE(Wtableau::instance()->LBst->ListCount(), 2);
            QCOMPARE(Winformations::instance()->EFpisteST->text(), subtitles);
            // Ticking the box shows the same window again.
            box->setChecked(true);
            QVERIFY(window->isVisible());
        }
        // In both cases the manager stays shown and no question is asked.
        QVERIFY(Wpalettes::existing()->isVisible());
        QCOMPARE(f.fake->questions.size(), 0);
    }

    void lastWindowStaysShown_data()
    {
        QTest::addColumn<QStringList>("items"); // Palettes items chosen in turn
        QTest::addColumn<bool>("lastRefused");
        QTest::newRow("manager, then actions") << QStringList{"MenPalettes", "MenActions"} << true;
        QTest::newRow("actions, then manager") << QStringList{"MenActions", "MenPalettes"} << true;
        QTest::newRow("calculator shown: manager, then actions")
            << QStringList{"MenCalc", "MenPalettes", "MenActions"} << false;
        // Actions, then the calculator shown, then the manager hidden. That leaves the calculator
        // alone on screen, so hiding it is refused.
        QTest::newRow("calculator, the last one shown")
            << QStringList{"MenActions", "MenCalc", "MenPalettes", "MenCalc"} << true;
    }

    // Hiding the last window of the program on screen is refused with a beep: the user would
    // have no window left to type in.
    void lastWindowStaysShown()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, lastRefused);
        ShellFixture f;
        f.start();
        // Every item but the last sets up which windows are shown; the last one is the hide being
        // tested.
        const QString last = items.takeLast();
        for (const QString &item : items)
            f.item(item.toLatin1().constData())->trigger();
        QCOMPARE(f.fake->beeps, 0);
        auto shown = [] {
            QStringList names;
            for (QWidget *w : WindowRegistry::windows())
                if (w->isVisible())
                    names << QString::fromLatin1(w->metaObject()->className());
            return names;
        };
        const QStringList before = shown();
        QAction *item = f.item(last.toLatin1().constData());
        const bool marked = item->isChecked();
        item->trigger();
        QCOMPARE(f.fake->beeps, lastRefused ? 1 : 0);
        QCOMPARE(shown() == before, lastRefused);
        // A refused hide leaves the mark as it was, and an accepted one flips it.
        QCOMPARE(item->isChecked(), lastRefused ? marked : !marked);
        QVERIFY(!shown().isEmpty());
    }

    void reminderClosedByItsCloseBox_data()
    {
        QTest::addColumn<bool>("closingProject");
        QTest::newRow("at start-up") << false;
        QTest::newRow("while a project is closed") << true;
    }

    // The donation reminder's close box closes the reminder only: the countdown stays 0 and
    // start-up, or the restart after Close project, goes on; nothing quits.
    void reminderClosedByItsCloseBox()
    {
        QFETCH(bool, closingProject);
        // Countdown 0 shows the reminder at start. The test expects a 1 to show nothing at start
        // and to show the reminder after Close project.
        Globales::readGlobales();
        Globales::Glo_LancementsAvantIncitation = closingProject ? 1 : 0;
        // Written so that the program started below reads this countdown.
        QVERIFY(Globales::writeGlobales());
        ShellFixture f;
        int reminders = 0;
        // Other modal windows are closed at once. The reminder gets a spontaneous close event on
        // its window handle, as the window manager's close box sends.
        f.fake->onModal = [&](QWidget *w) {
            if (!qobject_cast<Wincitation *>(w)) {
                w->close();
                return;
            }
            ++reminders;
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            QCoreApplication::sendEvent(w->windowHandle(), &close);
        };
        // The start is done step by step here, so the quitting spy is attached before Event_Open
        // runs.
        FileTypes1::init();
        f.app = std::make_unique<App>();
        QSignalSpy quitting(f.app.get(), &App::quitting);
        f.app->Event_Open();
        Wpalettes::instance();
        f.app->Event_EnableMenuItems();
        if (closingProject) {
            QCOMPARE(reminders, 0);
            Wboutons::existing()->PBcloseProject->setEnabled(true); // as opening a file does
            f.item("MenCloseProject")->trigger();
        }
        QCOMPARE(reminders, 1);
        QCOMPARE(quitting.size(), 0);
        QCOMPARE(Globales::Glo_LancementsAvantIncitation, 0);
        // Deferred deletions run, so the closed reminder is expected to be gone afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Wincitation::existing(), nullptr);
        QVERIFY(Wpalettes::existing() && Wpalettes::existing()->isVisible());
        QVERIFY(Wboutons::existing() && Wboutons::existing()->isVisible());
        QVERIFY(f.fake->questions.isEmpty());
    }

    // After Close project every Palettes item carries the mark of its box again.
    void paletteMarksAfterClosedProject()
    {
        ShellFixture f;
        f.start();
        Globales::Glo_AskEncodingAtEachLaunch = false;
        f.app->openSrtFile(TestEnv::dataPath("ops_two.srt"));
        // Each item toggles its palette, changing the marks from their start state before the
        // project is closed.
        for (const char *item : {"MenCalc", "MenTableau", "MenInformations", "MenTexte"})
            f.item(item)->trigger();
        QVERIFY(f.item("MenTableau")->isChecked());
        f.item("MenCloseProject")->trigger();
        Wpalettes *manager = Wpalettes::existing();
        const QList<QPair<const char *, QCheckBox *>> pairs{
            {"MenActions", manager->CBboutons}, {"MenCompteur", manager->CBcompteur},
            {"MenFilm", manager->CBfilm}, {"MenSousTitres", manager->CBsousTitreCourant},
            {"MenControles", manager->CBcontroles}, {"MenRegrouper", manager->CBregrouper},
            {"MenModification", manager->CBmodification}, {"MenSearchreplace", manager->CBsearchreplace},
            {"MenTableau", manager->CBtableau}, {"MenTexte", manager->CBtexte},
            {"MenPosition", manager->CBposition}, {"MenCalc", manager->CBcalc},
            {"MenInformations", manager->CBinformations}};
        // The pair name is the failure message, so a failure names the item whose mark disagrees
        // with its box.
        for (const auto &[item, box] : pairs)
            QVERIFY2(f.item(item)->isChecked() == box->isChecked(), item);
        QVERIFY(f.item("MenActions")->isChecked());
        QVERIFY(f.item("MenPalettes")->isChecked());
    }

    // The palette manager, and the last window shown, still ask to quit.
    void managerClosedByWindowManagerAsksToQuit()
    {
        ShellFixture f;
        f.start();
        // Marks the subtitles as changed, so closing the program must ask first.
        f.app->soustitresmodifies();
        f.fake->questionAnswers = {1}; // do not close
        QSignalSpy quitting(f.app.get(), &App::quitting);
        WindowManager::close(Wpalettes::existing());
        QCOMPARE(f.fake->questions.size(), 1);
        QVERIFY(Wpalettes::existing() && Wpalettes::existing()->isVisible());
        f.item("MenPalettes")->trigger(); // the actions palette is now the last shown
        WindowManager::close(Wboutons::existing());
        QCOMPARE(f.fake->questions.size(), 2);
        QVERIFY(Wboutons::existing() && Wboutons::existing()->isVisible());
        // Both closes were refused through the question, so quitting was never signalled.
        QCOMPARE(quitting.size(), 0);
    }
};

QUILLET_TEST(TestCommands)
#include "tst_commands.moc"
