/*
 * Tests the program's menus: the place, caption, shortcut and icon of each item; the menu bar's
 * titles inside the palette manager; which items are enabled in each program state; the play/pause
 * item following playback; and how shortcuts behave with the manager hidden, with a modal window
 * open, or during the launch reminder. It also tests Edit > Delete on text fields. Helpers in the
 * anonymous namespace list the commands whose enabling is compared, put the palette controls in
 * the state that opening subtitles or a movie leaves, and send a key press to a window's QWindow.
 * Most tests start a ShellFixture and read its fake's records of dialogs and modal windows.
 */
#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"

#include "editor/MorphingField.h"
#include "model/Localizables.h"
#include "palettes/Wboutons.h"
#include "palettes/Wcontroles.h"
#include "shell/MenuBar1.h"
#include "shell/Wabout.h"
#include "shell/Wincitation.h"
#include "table/Wtableau.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using L = Localizables;

namespace {
// The order here is the order in which enabled items are compared. Edit menu items are left out,
// so their enabling is never checked here.
const QStringList allCommands{
    "AboutMen", "MenPrefs", "MenCreateSrt", "MenOpenFilm", "MenOpenSrtFile", "MenSave",
    "MenSaveAs", "MenSaveCut", "MenCloseProject", "FileQuit", "MenPalettes", "MenActions",
    "MenCompteur", "MenFilm", "MenSousTitres", "MenControles", "MenRegrouper",
    "MenModification", "MenDecalage", "MenSearchreplace", "MenTableau", "MenTexte",
    "MenPosition", "MenCalc", "MenInformations", "MenPlayPause", "MenFirstSt", "MenPrecSt",
    "MenNextSt", "MenLastSt", "MenBeginning", "MenmoinsTroisSec", "MenplusTroisSec", "MenEnd"};

// Keeps the enabled names in allCommands order, so two lists built this way can be compared
// directly.
QStringList enabledCommands(const ShellFixture &f)
{
    QStringList on;
    for (const QString &name : allCommands)
        if (f.app->menuItem(name)->isEnabled())
            on << name;
    return on;
}

// What opening a subtitle file and opening a movie do to the controls the menus copy.
void subtitlesOpened()
{
    // Sets the controls directly instead of opening a file. The palette boxes and buttons that an
    // opened subtitle file unlocks are enabled, and the open and create buttons are disabled, so
    // the test can watch the menu items copy them.
    Wpalettes *p = Wpalettes::instance();
    Wboutons *b = Wboutons::instance();
    for (QWidget *w : std::initializer_list<QWidget *>{p->CBtableau, p->CBmodification,
             p->CBsearchreplace, p->CBtexte, p->CBcontroles, b->PBsaveAs, p->BBdecalage,
             p->STdecalage, b->PBappend, b->PBsaveCut, b->PBcloseProject, p->CBsousTitreCourant})
        w->setEnabled(true);
    b->PBopenSrtFile->setEnabled(false);
    b->PBcreerSrt->setEnabled(false);
}

void movieOpened()
{
    // Does the same for an opened movie: it enables the movie boxes, checks CBregrouper, enables
    // controls and project closing, and disables opening a movie.
    Wpalettes *p = Wpalettes::instance();
    for (QCheckBox *box : {p->CBfilm, p->CBcompteur, p->CBregrouper, p->CBposition})
        box->setEnabled(true);
    p->CBregrouper->setChecked(true);
    p->CBcontroles->setEnabled(true);
    Wboutons::instance()->PBopenFilm->setEnabled(false);
    Wboutons::instance()->PBcloseProject->setEnabled(true);
}

// A key pressed in a window, as the window system delivers it.
void pressKeys(QWidget *window, const QKeySequence &keys)
{
    // Sends only the first key combination of the sequence, and only a press, with no release. An
    // empty sequence is never passed.
    const QKeyCombination combination = keys[0];
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QCoreApplication::sendEvent(window->windowHandle(), &press);
}
} // namespace

class TestMenus : public QObject
{
    Q_OBJECT
private slots:
    // Each row names its menu, and next[r.menu]++ turns the rows' order into each item's index
    // inside its own menu. So the rows must follow the menu order. For example, in FileMenu,
    // AboutMen gets 0, MenPrefs 1, MenCreateSrt 2 and UntitledSeparator0 3. A row with an empty
    // caption stands for a separator; its empty keys give an empty QKeySequence.
    void items_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption"); // empty for a separator
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("icon");
        // The menu and name fields are C strings, so the data columns convert them to QString;
        // keys is parsed as a portable key sequence.
        struct Row { const char *menu, *name; QString caption; const char *keys; bool icon; };
        const Row rows[] = {
            {"FileMenu", "AboutMen", L::Loc_APropos(), "Ctrl+?", false},
            {"FileMenu", "MenPrefs", L::Loc_PreferencesTP(), "Ctrl+,", false},
            {"FileMenu", "MenCreateSrt", L::Loc_CreerST(), "Ctrl+N", false},
            {"FileMenu", "UntitledSeparator0", "", "", false},
            {"FileMenu", "MenOpenFilm", L::Loc_OuvrirFilm(), "Ctrl+Shift+O", false},
            {"FileMenu", "MenOpenSrtFile", L::Loc_OuvrirSRTFile(), "Ctrl+O", false},
            {"FileMenu", "UntitledSeparator4", "", "", false},
            {"FileMenu", "MenSave", L::Loc_Enregistrer(), "Ctrl+S", false},
            {"FileMenu", "MenSaveAs", L::Loc_SauverSous(), "Ctrl+Shift+S", false},
            {"FileMenu", "MenSaveCut", L::Loc_SauverDecoupe(), "Ctrl+Shift+Alt+S", false},
            {"FileMenu", "UntitledSeparator3", "", "", false},
            {"FileMenu", "MenCloseProject", L::Loc_CloseProject(), "Ctrl+Shift+W", false},
            {"FileMenu", "FileQuit", L::Loc_Quitter(), "Ctrl+Q", false},
            {"EditMenu", "EditUndo", L::Loc_Annuler(), "Ctrl+Z", false},
            {"EditMenu", "UntitledMenu1", "", "", false},
            {"EditMenu", "EditCut", L::Loc_Couper(), "Ctrl+X", false},
            {"EditMenu", "EditCopy", L::Loc_Copier(), "Ctrl+C", false},
            {"EditMenu", "EditPaste", L::Loc_Coller(), "Ctrl+V", false},
            {"EditMenu", "EditClear", L::Loc_Effacer(), "", false},
            {"EditMenu", "UntitledMenu0", "", "", false},
            {"EditMenu", "EditSelectAll", L::Loc_ToutSelectionner(), "Ctrl+A", false},
            {"WinMen", "MenPalettes", L::Loc_Palettes(), "Ctrl+1", false},
            {"WinMen", "MenActions", L::Loc_Actions(), "Ctrl+2", false},
            {"WinMen", "MenCompteur", L::Loc_Compteur(), "", false},
            {"WinMen", "MenFilm", L::Loc_Film(), "", false},
            {"WinMen", "MenSousTitres", L::Loc_SousTitres(), "", false},
            {"WinMen", "MenControles", L::Loc_Controles(), "", false},
            {"WinMen", "MenRegrouper", L::Loc_Regrouper(), "Ctrl+R", false},
            {"WinMen", "MenModification", L::Loc_Edition(), "Ctrl+E", false},
            {"WinMen", "MenDecalage", L::Loc_Decalage(), "Ctrl+D", false},
            {"WinMen", "MenSearchreplace", L::Loc_SearchReplace(), "Ctrl+Shift+F", false},
            {"WinMen", "MenTableau", L::Loc_Tableau(), "Ctrl+T", false},
            {"WinMen", "MenTexte", L::Loc_Texte(), "", false},
            {"WinMen", "MenPosition", L::Loc_Position(), "Ctrl+Shift+P", false},
            {"WinMen", "MenCalc", L::Loc_Calculatrice(), "Ctrl+Shift+C", false},
            {"WinMen", "MenInformations", L::Loc_Informations(), "Ctrl+I", false},
            {"Loc_ControlesMenu", "MenPlayPause", L::Loc_Play(), "Ctrl+K", true},
            {"Loc_ControlesMenu", "UntitledSeparator1", "", "", false},
            {"Loc_ControlesMenu", "MenFirstSt", L::Loc_GoToFirstSt(), "Ctrl+H", true},
            {"Loc_ControlesMenu", "MenPrecSt", L::Loc_PrecSt(), "Ctrl+J", true},
            {"Loc_ControlesMenu", "MenNextSt", L::Loc_NextSt(), "Ctrl+L", true},
            {"Loc_ControlesMenu", "MenLastSt", L::Loc_GoToLastSt(), "Ctrl+M", true},
            {"Loc_ControlesMenu", "UntitledSeparator2", "", "", false},
            {"Loc_ControlesMenu", "MenBeginning", L::Loc_GoToBeginning(), "Ctrl+Shift+H", true},
            {"Loc_ControlesMenu", "MenmoinsTroisSec", L::Loc_MoinsTroisSec(), "Ctrl+Shift+J", true},
            {"Loc_ControlesMenu", "MenplusTroisSec", L::Loc_PlusTroisSec(), "Ctrl+Shift+L", true},
            {"Loc_ControlesMenu", "MenEnd", L::Loc_GoToEnd(), "Ctrl+Shift+M", true},
        };
        QHash<QString, int> next;
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.menu << next[r.menu]++ << r.name << r.caption
                                  << QKeySequence(QString::fromLatin1(r.keys)) << r.icon;
    }

    // Each item stands at its place in its menu, with its caption, shortcut and icon, and
    // answers its shortcut from any window of the program.
    void items()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, icon);
        // A bare MenuBar1, built without starting the fixture, is enough to check how the items
        // are constructed.
        MenuBar1 bar;
        const QList<QAction *> actions = bar.menu(menu)->actions();
        // Checked before at(), so a menu shorter than expected fails the test instead of reading
        // out of range.
        QVERIFY(index < actions.size());
        QAction *a = actions.at(index);
        QCOMPARE(a->objectName(), name);
        // Separator rows end here, since they have no caption, shortcut or icon to compare.
        QCOMPARE(a->isSeparator(), caption.isEmpty());
        if (caption.isEmpty())
            return;
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut(), shortcut);
        // ApplicationShortcut is what lets a shortcut act from any window, not only from the one
        // holding the bar.
        QCOMPARE(a->shortcutContext(), Qt::ApplicationShortcut);
        QCOMPARE(!a->icon().isNull(), icon);
        // No item of a newly built bar carries a check mark.
        QVERIFY(!a->isChecked());
    }

    void barShownInPaletteManager()
    {
        ShellFixture f;
        f.start();
        // The bar is looked up as a child of the palette manager, and its top-level titles are
        // compared in order.
        auto *bar = Wpalettes::existing()->findChild<QMenuBar *>();
        QVERIFY(bar);
        QStringList titles;
        for (QAction *a : bar->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{L::Loc_Fichier(), L::Loc_MenuEdition(), L::Loc_Palettes(),
                                      L::Loc_Controles()}));
        // Only the manager's own item and the actions palette's carry a check mark.
        QStringList checked;
        // Scans every item of the application's menu bar; exactly these two, in this order, may be
        // checked after start-up.
        for (QAction *a : f.app->menuBar()->items())
            if (a->isChecked())
                checked << a->objectName();
        QCOMPARE(checked, (QStringList{"MenPalettes", "MenActions"}));
    }

    void enabling_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("enabled");
        // These items are expected to be enabled in every state; each row adds the items its state
        // unlocks.
        const QStringList always{"AboutMen", "MenPrefs", "FileQuit", "MenPalettes", "MenActions",
                                 "MenControles", "MenCalc", "MenInformations"};
        QTest::newRow("start") << "start"
            << always + QStringList{"MenCreateSrt", "MenOpenFilm", "MenOpenSrtFile"};
        QTest::newRow("subtitles opened") << "subtitles"
            << always + QStringList{"MenOpenFilm", "MenSaveAs", "MenSaveCut", "MenCloseProject",
                   "MenSousTitres", "MenModification", "MenDecalage", "MenSearchreplace",
                   "MenTableau", "MenTexte", "MenFirstSt", "MenPrecSt", "MenNextSt", "MenLastSt"};
        QTest::newRow("movie opened") << "movie"
            << always + QStringList{"MenCreateSrt", "MenOpenSrtFile", "MenCloseProject",
                   "MenRegrouper", "MenPosition", "MenPlayPause", "MenBeginning",
                   "MenmoinsTroisSec", "MenplusTroisSec", "MenEnd"};
        QTest::newRow("empty list created") << "created"
            << always + QStringList{"MenOpenFilm", "MenSave", "MenSaveAs", "MenSaveCut",
                   "MenSousTitres", "MenModification", "MenDecalage", "MenTableau", "MenTexte",
                   "MenFirstSt", "MenPrecSt", "MenNextSt", "MenLastSt"};
    }

    // The items follow the controls they copy as soon as those change.
    void enabling()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, enabled);
        ShellFixture f;
        f.start();
        // The "start" row changes nothing after start-up.
        if (state == "subtitles")
            subtitlesOpened();
        else if (state == "movie")
            movieOpened();
        else if (state == "created")
            Wboutons::instance()->PBcreerSrt->click();
        // Rebuilt in allCommands order, so each row's list may be written in any order.
        QStringList expected;
        for (const QString &name : allCommands)
            if (enabled.contains(name))
                expected << name;
        // The first comparison shows the items already followed the controls. The second shows
        // that a full Event_EnableMenuItems pass gives the same result.
        QCOMPARE(enabledCommands(f), expected);
        f.app->Event_EnableMenuItems();
        QCOMPARE(enabledCommands(f), expected);
    }

    void playPauseFollowsPlayback()
    {
        ShellFixture f;
        f.start();
        QAction *item = f.item("MenPlayPause");
        // The icon's cache key identifies it, so a change of icon can be seen without comparing
        // pixels.
        const qint64 playIcon = item->icon().cacheKey();
        // With no movie loaded, being told that playback started still switches the caption and
        // icon to Pause. A later enabling pass keeps the caption while leaving the item disabled.
        f.app->hasBeenStarted();
        QCOMPARE(item->text(), L::Loc_Pause());
        f.app->Event_EnableMenuItems();
        QCOMPARE(item->text(), L::Loc_Pause());
        QVERIFY(!item->isEnabled()); // no movie: disabled, yet it reads Pause
        QVERIFY(item->icon().cacheKey() != playIcon);
        f.app->hasBeenStopped();
        QCOMPARE(item->text(), L::Loc_Play());
        f.app->Event_EnableMenuItems();
        QCOMPARE(item->text(), L::Loc_Play());
    }

    void shortcutsWithTheManagerHidden_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("modalOpen");
        QTest::addColumn<int>("fileDialogs");
        // fileDialogs counts the file dialogs expected: one when the shortcut acts, none while a
        // modal dialog is open.
        QTest::newRow("save") << QKeySequence("Ctrl+S") << false << 1;
        QTest::newRow("save, a modal dialog open") << QKeySequence("Ctrl+S") << true << 0;
        QTest::newRow("open video") << QKeySequence("Ctrl+Shift+O") << false << 1;
        QTest::newRow("open video, a modal dialog open") << QKeySequence("Ctrl+Shift+O") << true << 0;
    }

    // With the manager, and so its menu bar, hidden the shortcuts still act, but never
    // through a modal window.
    void shortcutsWithTheManagerHidden()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(bool, modalOpen);
        QFETCH(int, fileDialogs);
        ShellFixture f;
        // An empty hook, so the fake takes no action on modal windows shown during this test.
        f.fake->onModal = [](QWidget *) {};
        f.start();
        Wboutons::instance()->PBcreerSrt->click(); // saving becomes possible
        // Triggering the checked manager item hides the manager, and with it the menu bar.
        f.item("MenPalettes")->trigger();
        QVERIFY(!Wpalettes::existing()->isVisible());
        // The dialog is created for every row but shown only when modalOpen is set. The key then
        // goes to the dialog instead of the buttons palette.
        QDialog dialog;
        QWidget *target = Wboutons::existing();
        if (modalOpen) {
            dialog.setModal(true);
            dialog.show();
            QCOMPARE(QApplication::activeModalWidget(), &dialog);
            target = &dialog;
        }
        pressKeys(target, keys);
        // Open and save dialogs are added together, so the rows need not say which kind a shortcut
        // opens.
        QCOMPARE(f.fake->openDialogs.size() + f.fake->saveDialogs.size(), fileDialogs);
    }

    void shiftedShortcutsWithTheManagerHidden_data()
    {
        QTest::addColumn<int>("key");      // as the keyboard layout delivers it, with Ctrl+Shift
        QTest::addColumn<QString>("acted"); // what the shortcut did
        // The question mark comes with Shift but must still reach AboutMen's Ctrl+?. Key_1 with
        // Shift must reach MenPalettes (Ctrl+1) and show the manager again. Ctrl+Shift+O keeps its
        // own item. Ctrl+Shift+T must not fall back to MenTableau's Ctrl+T.
        QTest::newRow("Ctrl+? for About") << int(Qt::Key_Question) << "about";
        QTest::newRow("Ctrl+1 where 1 is on the shifted level") << int(Qt::Key_1) << "manager";
        QTest::newRow("Ctrl+Shift+O keeps its own item") << int(Qt::Key_O) << "open video";
        QTest::newRow("Ctrl+Shift+T is not Ctrl+T") << int(Qt::Key_T) << "nothing";
    }

    // Characters that need Shift on the user's keyboard still reach the items whose
    // shortcuts are written without it, while the menu bar is hidden with the manager.
    void shiftedShortcutsWithTheManagerHidden()
    {
        QFETCH(int, key);
        QFETCH(QString, acted);
        ShellFixture f;
        f.fake->onModal = [](QWidget *) {};
        f.start();
        // Creating a list makes the table available, so the last row proves that Ctrl+Shift+T was
        // refused rather than impossible.
        Wboutons::instance()->PBcreerSrt->click(); // the table can be shown
        f.item("MenPalettes")->trigger();
        QVERIFY(!Wpalettes::existing()->isVisible());
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::sendEvent(Wboutons::existing()->windowHandle(), &press);
        // Wabout::existing() may be null when the shortcut did not act, so it is tested before
        // isVisible().
        QCOMPARE(Wabout::existing() != nullptr && Wabout::existing()->isVisible(), acted == "about");
        QCOMPARE(Wpalettes::existing()->isVisible(), acted == "manager");
        QCOMPARE(f.fake->openDialogs.size(), acted == "open video" ? 1 : 0);
        // Whatever the key, the table is never shown: it does not exist, or it stays hidden.
        QVERIFY(!Wtableau::existing() || !Wtableau::existing()->isVisible());
    }

    void noShortcutDuringTheReminder_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("quit") << QKeySequence("Ctrl+Q");
        QTest::newRow("close project") << QKeySequence("Ctrl+Shift+W");
        QTest::newRow("save") << QKeySequence("Ctrl+S");
        QTest::newRow("open subtitles") << QKeySequence("Ctrl+O");
    }

    // The donation reminder comes before the palette manager and the menu enabling: no
    // command may run through it.
    void noShortcutDuringTheReminder()
    {
        // The launch count before the reminder is set to 0 and written, so the launch below shows
        // the reminder, as the modalWindows check confirms.
        QFETCH(QKeySequence, keys);
        Globales::readGlobales();
        Globales::Glo_LancementsAvantIncitation = 0;
        QVERIFY(Globales::writeGlobales());
        ShellFixture f;
        bool pressed = false;
        // The hook presses the keys once, inside the reminder, and closes every modal window it
        // sees, the reminder included.
        f.fake->onModal = [&](QWidget *w) {
            if (qobject_cast<Wincitation *>(w) && !pressed) {
                pressed = true;
                pressKeys(w, keys);
            }
            w->close();
        };
        // The fixture is not started. The application is built by hand and Event_Open is called,
        // so the launch is watched from its beginning.
        FileTypes1::init();
        f.app = std::make_unique<App>();
        QSignalSpy quitting(f.app.get(), &App::quitting);
        f.app->Event_Open();
        QVERIFY(pressed);
        QCOMPARE(quitting.size(), 0);
        // The reminder is the only modal window recorded. No question, quitting signal or file
        // dialog came from the keys pressed inside it.
        QCOMPARE(f.fake->modalWindows, QStringList{"Wincitation"});
        QVERIFY(f.fake->questions.isEmpty());
        QCOMPARE(f.fake->openDialogs.size() + f.fake->saveDialogs.size(), 0);
        // Once Event_Open returns, neither the manager nor the buttons palette exists, so no
        // command could have reached them.
        QCOMPARE(Wpalettes::existing(), nullptr);
        QCOMPARE(Wboutons::existing(), nullptr);
    }

    // The text is "Hello world", 11 characters. Anchor 0 with position 6 selects "Hello " and
    // leaves "world". Anchor 11 with position 5 selects " world" and leaves "Hello". Anchor and
    // position both 5 delete the space, giving "Helloworld". A cursor at 11 has nothing after it,
    // and a read-only field is left unchanged.
    void deleteItem_data()
    {
        QTest::addColumn<bool>("multiLine"); // the editor's field, else a one-line field
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("result");
        // The same five rows are made for each kind of field, and addRow puts the kind into each
        // row's name.
        for (const bool multiLine : {false, true}) {
            const char *kind = multiLine ? "editor field" : "line field";
            QTest::addRow("%s, selection", kind) << multiLine << 0 << 6 << false << "world";
            QTest::addRow("%s, selection made backwards", kind)
                << multiLine << 11 << 5 << false << "Hello";
            QTest::addRow("%s, character after the cursor", kind)
                << multiLine << 5 << 5 << false << "Helloworld";
            QTest::addRow("%s, cursor at the end", kind)
                << multiLine << 11 << 11 << false << "Hello world";
            QTest::addRow("%s, read-only", kind) << multiLine << 0 << 6 << true << "Hello world";
        }
    }

    // Edit > Delete removes the selection, or the character after the cursor, in the text
    // field that has the keyboard.
    void deleteItem()
    {
        QFETCH(bool, multiLine);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(bool, readOnly);
        QFETCH(QString, result);
        ShellFixture f;
        f.start();
        // A window of the test's own holds both fields. EditClear acts on the focused field, so
        // the window must be active before focus is given.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *line = new QLineEdit(QStringLiteral("Hello world"), &window);
        auto *editor = new MorphingField(true, &window);
        editor->setPlainText(QStringLiteral("Hello world"));
        layout->addWidget(line);
        layout->addWidget(editor);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget *field = multiLine ? static_cast<QWidget *>(editor) : line;
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        if (multiLine) {
            // Read-only is set before the selection is made, for both kinds of field.
            editor->setReadOnly(readOnly);
            QTextCursor cursor = editor->textCursor();
            cursor.setPosition(anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            editor->setTextCursor(cursor);
        } else {
            line->setReadOnly(readOnly);
            // For the backwards row the count is -6, which moves left from 11, so the selection
            // ends with the cursor at 5.
            line->setCursorPosition(anchor);
            line->cursorForward(true, position - anchor);
        }
        // The item is triggered directly, not through its shortcut, since it has none.
        f.item("EditClear")->trigger();
        QCOMPARE(multiLine ? editor->toPlainText() : line->text(), result);
        // The other field is untouched.
        QCOMPARE(multiLine ? line->text() : editor->toPlainText(), QStringLiteral("Hello world"));
    }
};

QUILLET_TEST(TestMenus)
#include "tst_menus.moc"
