#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"

#include "editor/Wremarques2.h"
#include "operations/Wdecaler.h"
#include "palettes/Wboutons.h"
#include "palettes/ChampTexte.h"
#include "palettes/Winformations.h"
#include "palettes/Wtexte.h"
#include "table/Wremarques.h"
#include "table/Wtableau.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QtTest>

namespace {

// Every entry differs from the defaults, so a window placed from its own size or from the
// defaults shows; every place is on the test screen.
QList<int32_t> storedPlaces()
{
    static const QSet<int> sizes{12, 13, 18, 21, 22, 25, 26, 29, 30, 35, 36};
    QList<int32_t> places = Globales::defaultEmplacements();
    for (int i = 0; i < places.size(); ++i)
        places[i] = sizes.contains(i) ? places[i] + 11 : 30 + 7 * i;
    return places;
}

// The program started as main() starts it, over the given window places.
void startOver(ShellFixture &f, const QList<int32_t> &places)
{
    FileTypes1::init();
    f.app = std::make_unique<App>();
    f.app->Event_Open();
    Globales::Glo_EmplacementDesFenetres = places;
    Wpalettes::instance();
}

QCheckBox *boxNamed(const QString &name)
{
    return Wpalettes::instance()->findChild<QCheckBox *>(name);
}

void setTableRows(int count)
{
    QList<ModeleTableau::Ligne> lignes;
    for (int i = 0; i < count; ++i)
        lignes.append(ModeleTableau::Ligne(QString::number(i + 1), "text", "00:00:01,000",
                                           "00:00:02,000"));
    Wtableau::instance()->LBst->modele()->remplacerLignes(lignes);
}

struct Place {
    const char *box;
    const char *window;
    const char *item;
    int top;
    bool height;
    bool width;
};

// The boxes in the order of the manager, with their windows, menu items and entries.
const QList<Place> kPlaces{
    {"CBboutons", "Wboutons", "MenActions", 8, false, false},
    {"CBcompteur", "Wcompteur", "MenCompteur", 6, false, false},
    {"CBfilm", "Wfilm", "MenFilm", 2, false, false},
    {"CBregrouper", "Wregrouper", "MenRegrouper", 14, false, false},
    {"CBsousTitreCourant", "Wsoustitrecourant", "MenSousTitres", 4, false, false},
    {"CBcontroles", "Wcontroles", "MenControles", 37, false, false},
    {"CBmodification", "Wmodification", "MenModification", 19, true, true},
    {"CBsearchreplace", "Wsearchreplace", "MenSearchreplace", 33, true, true},
    {"CBtableau", "Wtableau", "MenTableau", 10, true, true},
    {"CBtexte", "Wtexte", "MenTexte", 23, true, true},
    {"CBposition", "Wposition", "MenPosition", 16, false, true},
    {"CBcalc", "Wcalc", "MenCalc", 31, false, false},
    {"CBinformations", "Winformations", "MenInformations", 27, true, true},
};

} // namespace

// The palette manager: its boxes at start, each box showing its window at its stored place
// with its menu item's check mark, the remarks windows closed with their boxes, the shift
// button, and the text view.
class TestPalettes : public QObject
{
    Q_OBJECT
private slots:
    // Every window is made and placed from its entries, and only the manager and the actions
    // palette are on screen; placing leaves the list as it was, also once every window is
    // shown.
    void placedAtStart()
    {
        ShellFixture f;
        startOver(f, storedPlaces());
        Wpalettes *manager = Wpalettes::instance();
        const QList<int32_t> places = storedPlaces();
        for (const Place &p : kPlaces) {
            QWidget *window = manager->paletteOf(boxNamed(p.box));
            QVERIFY2(window, p.box);
            QCOMPARE(window->metaObject()->className(), p.window);
            QCOMPARE(window->isVisible(), QByteArray(p.box) == "CBboutons");
            const QRect g = window->geometry();
            QCOMPARE(g.top(), places[p.top]);
            // A window stands wholly on the screen: one that would reach past its right edge
            // is moved in, one wider than the screen is narrowed to it and stands at its left.
            const QRect screen = window->screen()->availableGeometry();
            QCOMPARE(g.left(), std::max(screen.left(), std::min(places[p.top + 1], screen.right() + 1 - g.width())));
            QVERIFY(g.right() <= screen.right());
            // A stored size within the window's limits.
            QSize stored = g.size();
            int next = p.top + 2;
            if (p.height)
                stored.setHeight(places[next++]);
            if (p.width)
                stored.setWidth(places[next]);
            QCOMPARE(g.size(), stored.boundedTo(window->maximumSize()).expandedTo(window->minimumSize()));
        }
        QVERIFY(manager->isVisible());
        QCOMPARE(Globales::Glo_EmplacementDesFenetres, places);
        for (QWidget *window : WindowRegistry::windows())
            window->show();
        QCoreApplication::processEvents();
        QCOMPARE(Globales::Glo_EmplacementDesFenetres, places);
    }

    void boxesAtStart()
    {
        ShellFixture f;
        f.start();
        Wpalettes *p = Wpalettes::instance();
        QStringList enabled, ticked;
        for (QCheckBox *box : p->findChildren<QCheckBox *>()) {
            if (box->isEnabled())
                enabled << box->objectName();
            if (box->isChecked())
                ticked << box->objectName();
        }
        enabled.sort();
        QCOMPARE(enabled, (QStringList{"CBboutons", "CBcalc", "CBinformations"}));
        QCOMPARE(ticked, QStringList{"CBboutons"});
        QVERIFY(!p->BBdecalage->isEnabled());
        QVERIFY(!p->STdecalage->isEnabled());
        QVERIFY(f.item("MenActions")->isChecked());
        QVERIFY(f.item("MenPalettes")->isChecked());
    }

    void boxShowsItsWindow_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < kPlaces.size(); ++i)
            if (QByteArray(kPlaces[i].box) != "CBregrouper")
                QTest::newRow(kPlaces[i].box) << i;
    }

    // The menu command and the box itself toggle the window and the item's check mark alike.
    void boxShowsItsWindow()
    {
        QFETCH(int, index);
        const Place &place = kPlaces[index];
        ShellFixture f;
        f.start();
        QCheckBox *box = boxNamed(place.box);
        QWidget *window = Wpalettes::instance()->paletteOf(box);
        box->setEnabled(true);
        QAction *item = f.item(place.item);
        const bool start = box->isChecked();

        item->trigger();
        QCOMPARE(box->isChecked(), !start);
        QCOMPARE(window->isVisible(), !start);
        QCOMPARE(item->isChecked(), !start);
        box->setChecked(start);
        QCOMPARE(window->isVisible(), start);
        QCOMPARE(item->isChecked(), start);
        QCOMPARE(f.fake->beeps, 0);
    }

    void remarksCloseWithTheirBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("remarksShown");

        QTest::newRow("table, remarks shown") << "CBtableau" << true;
        QTest::newRow("table, remarks never made") << "CBtableau" << false;
        QTest::newRow("editor, remarks shown") << "CBmodification" << true;
        QTest::newRow("editor, remarks never made") << "CBmodification" << false;
    }

    // Unticking the table or the editor closes its remarks window; none is left from it.
    void remarksCloseWithTheirBox()
    {
        QFETCH(QString, box);
        QFETCH(bool, remarksShown);
        ShellFixture f;
        f.start();
        const bool table = box == "CBtableau";
        QCheckBox *check = boxNamed(box);
        check->setEnabled(true);
        check->setChecked(true);
        if (remarksShown)
            table ? Wremarques::instance()->show() : Wremarques2::instance()->show();
        else
            QCOMPARE(table ? static_cast<QWidget *>(Wremarques::existing())
                           : static_cast<QWidget *>(Wremarques2::existing()),
                     nullptr);
        check->setChecked(false);
        QCOMPARE(table ? static_cast<QWidget *>(Wremarques::existing())
                       : static_cast<QWidget *>(Wremarques2::existing()),
                 nullptr);
        QVERIFY(!Wpalettes::instance()->paletteOf(check)->isVisible());
    }

    void shiftButton_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("empty table") << 0;
        QTest::newRow("one row") << 1;
    }

    void shiftButton()
    {
        QFETCH(int, rows);
        ShellFixture f;
        f.start();
        setTableRows(rows);
        Wpalettes::instance()->BBdecalage->setEnabled(true);
        Wpalettes::instance()->BBdecalage->click();
        QCOMPARE(Wdecaler::existing() != nullptr, rows > 0);
        if (rows)
            QVERIFY(Wdecaler::existing()->isVisible());
        QVERIFY(f.fake->messages.isEmpty());
        QCOMPARE(f.fake->beeps, 0);
    }

    // The concatenate dialog asks for its file as it opens; the split dialog runs modally.
    void actionsPaletteDialogs()
    {
        ShellFixture f;
        f.start();
        Wboutons *b = Wboutons::instance();
        b->PBcreerSrt->click();
        b->PBappend->click();
        QCOMPARE(f.fake->openDialogs.size(), 1);
        QVERIFY(f.fake->modalWindows.isEmpty());
        b->PBsaveCut->click();
        QCOMPARE(f.fake->modalWindows, QStringList{"Wsplit"});
    }

    // Becoming the active window puts the table's SubRip text in the view, which the user
    // cannot change.
    void textViewShowsTheTable_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("two rows") << 2;
        QTest::newRow("empty table") << 0;
    }

    void textViewShowsTheTable()
    {
        QFETCH(int, rows);
        ShellFixture f;
        f.start();
        Wtexte *view = Wtexte::instance();
        view->setTexte("text of a file");
        view->show();
        QCOMPARE(view->EFst->toPlainText(), QStringLiteral("text of a file"));
        view->hide();
        setTableRows(rows);
        view->show();
        QApplication::setActiveWindow(view);
        QVERIFY(QTest::qWaitForWindowActive(view));
        QCOMPARE(view->texte(), f.app->unParse());
        QCOMPARE(view->EFst->toPlainText(), f.app->unParse());
        QCOMPARE(view->texte().isEmpty(), rows == 0);
        QVERIFY(view->EFst->isReadOnly());
    }

    // The field keeps any text whole and gives it back unchanged; on screen a line is cut to a
    // length that lays out at once, so a text of one huge line shows without a freeze.
    void textViewKeepsLongLinesWhole_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("lignes");
        const QString longue(3000000, u'a');
        QTest::newRow("one huge line") << longue << 1;
        QTest::newRow("a huge line between two") << QStringLiteral("1\n") + longue + QStringLiteral("\n\n") << 4;
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("line ends only") << QStringLiteral("\n\n") << 3;
    }
    void textViewKeepsLongLinesWhole()
    {
        QFETCH(QString, texte);
        QFETCH(int, lignes);
        ShellFixture f;
        f.start();
        Wtexte *view = Wtexte::instance();
        view->setTexte(texte);
        view->show();
        view->grab();
        QCOMPARE(view->texte(), texte);
        QCOMPARE(view->EFst->toPlainText(), texte);
        QCOMPARE(view->EFst->nombreDeLignes(), lignes);
        qsizetype plusLongue = 0;
        QString relue;
        for (qsizetype k = 0; k < view->EFst->nombreDeLignes(); ++k) {
            const QString ligne = view->EFst->ligneAffichee(k);
            plusLongue = std::max(plusLongue, ligne.size());
            relue += (k > 0 ? QStringLiteral("\n") : QString()) + ligne;
        }
        QVERIFY(plusLongue <= ChampTexte::kCaracteresAffiches);
        if (texte.size() < ChampTexte::kCaracteresAffiches)
            QCOMPARE(relue, texte);
    }

    // The text view's field keeps its margins and its note stays against the bottom edge;
    // the information palette's controls all widen by the same amount, its height fixed.
    void controlsFollowTheWindowSize()
    {
        ShellFixture f;
        f.start();
        Wtexte *view = Wtexte::instance();
        view->show();
        view->resize(600, 400);
        QCOMPARE(view->EFst->geometry(), QRect(0, 4, 600, 366));
        QCOMPARE(view->StaticText1->geometry(), QRect(7, 372, 573, 28));
        QFontMetrics metrics(view->StaticText1->font());
        QVERIFY(metrics.boundingRect(QRect(0, 0, 444, 1000), Qt::TextWordWrap,
                                     view->StaticText1->text()).height()
                <= 28);

        Winformations *info = Winformations::instance();
        QList<QWidget *> controls = info->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QList<int> widths;
        for (QWidget *w : controls)
            widths << w->width();
        info->show();
        info->resize(441, 300);
        QCOMPARE(info->size(), QSize(441, 167));
        for (int i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->width(), widths[i] + 100);
    }
};

QUILLET_TEST(TestPalettes)
#include "tst_palettes.moc"
