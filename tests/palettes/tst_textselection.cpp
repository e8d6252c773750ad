#include "common/TestRegistry.h"
#include "model/Localizables.h"
#include "palettes/ChampTexte.h"
#include "palettes/Wtexte.h"
#include "settings/Globales.h"
#include "shell/ShellFixture.h"
#include "table/Wtableau.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using L = Localizables;

namespace {

constexpr int kMarge = 4; // the field's margin around its text

// Shown in a fixed-width font, so that up and down keep the column.
const QString kTexte = QStringLiteral("first word here\nsecond line too\n\nfourth line end\nlast");

struct Champ {
    std::unique_ptr<ChampTexte> f = std::make_unique<ChampTexte>();

    explicit Champ(const QString &texte = kTexte)
    {
        f->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        f->resize(400, 300);
        f->setPlainText(texte);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }

    // The viewport point over the boundary before column `colonne` of line `ligne`.
    QPoint point(int ligne, int colonne) const
    {
        const QString texte = f->ligneAffichee(ligne);
        const QFontMetrics fm(f->font());
        return QPoint(kMarge + fm.horizontalAdvance(texte.left(colonne)),
                      kMarge + ligne * fm.lineSpacing() + fm.lineSpacing() / 2);
    }

    void souris(QEvent::Type type, QPoint at, Qt::MouseButtons boutons = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *vp = f->viewport();
        QMouseEvent event(type, QPointF(at), vp->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : boutons, modifiers);
        QApplication::sendEvent(vp, &event);
    }

    void glisser(QPoint de, QPoint a)
    {
        souris(QEvent::MouseButtonPress, de);
        souris(QEvent::MouseMove, QPoint((de.x() + a.x()) / 2, (de.y() + a.y()) / 2));
        souris(QEvent::MouseMove, a);
        souris(QEvent::MouseButtonRelease, a);
    }

    // Pixels of the highlight colour in the band of line `ligne`.
    int surligne(int ligne) const
    {
        const QImage image = f->viewport()->grab().toImage();
        const QColor couleur = f->palette().color(QPalette::Active, QPalette::Highlight);
        const QColor inactive = f->palette().color(QPalette::Inactive, QPalette::Highlight);
        const int h = QFontMetrics(f->font()).lineSpacing();
        int n = 0;
        for (int y = kMarge + ligne * h + 1; y < kMarge + (ligne + 1) * h - 1 && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c == couleur || c == inactive;
            }
        return n;
    }
};

QString clipboard()
{
    return QApplication::clipboard()->text();
}

} // namespace

// The text view's field: a caret and a selection moved by the keys and the mouse, the
// selection drawn, copied and offered by the context menu.
class TestTextSelection : public QObject
{
    Q_OBJECT

private slots:
    void init() { QApplication::clipboard()->clear(); }

    // From a caret at `depuis`, the keys select exactly `choisi`, which Copy then copies.
    void keysSelect_data()
    {
        QTest::addColumn<int>("depuis");
        QTest::addColumn<QList<QKeyCombination>>("touches");
        QTest::addColumn<QString>("choisi");
        const auto S = Qt::ShiftModifier;
        const auto SC = Qt::ShiftModifier | Qt::ControlModifier;
        QTest::newRow("Shift+Right twice") << 0 << QList<QKeyCombination>{S | Qt::Key_Right, S | Qt::Key_Right}
                                           << "fi";
        QTest::newRow("Shift+Left back over the line end") << 16 << QList<QKeyCombination>{S | Qt::Key_Left, S | Qt::Key_Left}
                                                           << "e\n";
        QTest::newRow("Shift+End") << 6 << QList<QKeyCombination>{S | Qt::Key_End} << "word here";
        QTest::newRow("Shift+Home") << 22 << QList<QKeyCombination>{S | Qt::Key_Home} << "second";
        QTest::newRow("Shift+Down keeps the column") << 2 << QList<QKeyCombination>{S | Qt::Key_Down}
                                                     << "rst word here\nse";
        QTest::newRow("Shift+Down onto an empty line") << 20 << QList<QKeyCombination>{S | Qt::Key_Down}
                                                       << "nd line too\n";
        QTest::newRow("Shift+Up") << 36 << QList<QKeyCombination>{S | Qt::Key_Up, S | Qt::Key_Up}
                                  << "ond line too\n\nfou";
        QTest::newRow("Shift+Down on the last line goes to its end") << 51 << QList<QKeyCombination>{S | Qt::Key_Down}
                                                                     << "st";
        QTest::newRow("Shift+Ctrl+Right, a word") << 0 << QList<QKeyCombination>{SC | Qt::Key_Right} << "first ";
        QTest::newRow("Shift+Ctrl+Left, a word") << 15 << QList<QKeyCombination>{SC | Qt::Key_Left} << "here";
        QTest::newRow("Shift+Ctrl+End, the rest") << 45 << QList<QKeyCombination>{SC | Qt::Key_End} << "end\nlast";
        QTest::newRow("Shift+Ctrl+Home, all before") << 5 << QList<QKeyCombination>{SC | Qt::Key_Home} << "first";
        QTest::newRow("Shift+Page Down to the end") << 0 << QList<QKeyCombination>{S | Qt::Key_PageDown} << kTexte;
        QTest::newRow("Shift+Page Up to the start") << 53 << QList<QKeyCombination>{S | Qt::Key_PageUp} << kTexte;
        QTest::newRow("a move without Shift selects nothing") << 0
                                                              << QList<QKeyCombination>{S | Qt::Key_End, Qt::Key_Down}
                                                              << "";
        QTest::newRow("Ctrl+A") << 3 << QList<QKeyCombination>{Qt::ControlModifier | Qt::Key_A} << kTexte;
    }

    void keysSelect()
    {
        QFETCH(int, depuis);
        QFETCH(QList<QKeyCombination>, touches);
        QFETCH(QString, choisi);
        Champ c;
        c.f->setSelection(depuis, depuis);
        for (QKeyCombination k : touches)
            QTest::keyClick(c.f.get(), k.key(), k.keyboardModifiers());
        QCOMPARE(c.f->texteSelectionne(), choisi);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(c.f.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard(), choisi.isEmpty() ? QStringLiteral("before") : choisi);
    }

    // A character outside the basic plane is one step of the caret, never half of one.
    void surrogatePairsAreOneCharacter()
    {
        const QString texte = QStringLiteral("a\U0001F600b");
        Champ c(texte);
        c.f->setSelection(1, 1);
        QTest::keyClick(c.f.get(), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(c.f->texteSelectionne(), QStringLiteral("\U0001F600"));
        c.f->setSelection(0, 2); // inside the pair: kept off its middle
        QCOMPARE(c.f->texteSelectionne(), QStringLiteral("a"));
    }

    // A drag selects from the press to the release, across lines; Shift with a press stretches
    // the selection; a press alone puts the caret there.
    void mouseSelects()
    {
        Champ c;
        c.glisser(c.point(0, 6), c.point(1, 6));
        QCOMPARE(c.f->texteSelectionne(), QStringLiteral("word here\nsecond"));
        c.souris(QEvent::MouseButtonPress, c.point(3, 4), Qt::LeftButton, Qt::ShiftModifier);
        c.souris(QEvent::MouseButtonRelease, c.point(3, 4), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(c.f->texteSelectionne(), QStringLiteral("word here\nsecond line too\n\nfour"));
        // Dragged backwards: the same text, the caret where the drag ended.
        c.glisser(c.point(1, 11), c.point(1, 7));
        QCOMPARE(c.f->texteSelectionne(), QStringLiteral("line"));
        QCOMPARE(c.f->position(), 16 + 7);
        c.souris(QEvent::MouseButtonPress, c.point(3, 2));
        c.souris(QEvent::MouseButtonRelease, c.point(3, 2));
        QVERIFY(!c.f->aUneSelection());
        QCOMPARE(c.f->position(), 33 + 2);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(c.f.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard(), QStringLiteral("before")); // nothing selected: the clipboard stays
    }

    void doubleClickSelectsAWord_data()
    {
        QTest::addColumn<int>("ligne");
        QTest::addColumn<int>("colonne");
        QTest::addColumn<QString>("mot");
        QTest::newRow("inside a word") << 0 << 8 << "word";
        QTest::newRow("at a word's start") << 1 << 7 << "line";
        QTest::newRow("first word") << 0 << 1 << "first";
        QTest::newRow("at the end of a line") << 4 << 4 << "last";
    }

    void doubleClickSelectsAWord()
    {
        QFETCH(int, ligne);
        QFETCH(int, colonne);
        QFETCH(QString, mot);
        Champ c;
        const QPoint at = c.point(ligne, colonne) + QPoint(1, 0);
        c.souris(QEvent::MouseButtonPress, at);
        c.souris(QEvent::MouseButtonRelease, at);
        c.souris(QEvent::MouseButtonDblClick, at);
        c.souris(QEvent::MouseButtonRelease, at);
        QCOMPARE(c.f->texteSelectionne(), mot);
        c.f->copy();
        QCOMPARE(clipboard(), mot);
    }

    // The selection is drawn in the highlight colour on its lines only.
    void selectionIsDrawn()
    {
        Champ c;
        QCOMPARE(c.surligne(0), 0);
        c.f->setSelection(0, 0);
        QTest::keyClick(c.f.get(), Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(c.surligne(0) > 0);
        QCOMPARE(c.surligne(1), 0);
        QCOMPARE(c.surligne(3), 0);
        QTest::keyClick(c.f.get(), Qt::Key_A, Qt::ControlModifier);
        for (int ligne : {0, 1, 2, 3, 4})
            QVERIFY2(c.surligne(ligne) > 0, qPrintable(QString::number(ligne))); // the empty line too
        QTest::keyClick(c.f.get(), Qt::Key_Right);
        QCOMPARE(c.surligne(0) + c.surligne(4), 0);
    }

    // The context menu offers Copy (only while something is selected) and Select All, with the
    // message table's texts; each does what it says.
    void contextMenu()
    {
        Champ c;
        std::unique_ptr<QMenu> menu(c.f->creerMenuContextuel());
        QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), L::Loc_Copier());
        QCOMPARE(actions[1]->text(), L::Loc_ToutSelectionner());
        QVERIFY(!actions[0]->isEnabled());
        actions[1]->trigger();
        QCOMPARE(c.f->texteSelectionne(), kTexte);

        c.f->setSelection(16, 22);
        menu.reset(c.f->creerMenuContextuel());
        QVERIFY(menu->actions()[0]->isEnabled());
        menu->actions()[0]->trigger();
        QCOMPARE(clipboard(), QStringLiteral("second"));

        // A right click shows it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, c.point(1, 2), c.f->viewport()->mapToGlobal(c.point(1, 2)));
        QApplication::sendEvent(c.f->viewport(), &event);
        QMenu *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(popup);
        QCOMPARE(popup->actions().size(), 2);
        QCOMPARE(popup->actions()[0]->text(), L::Loc_Copier());
        popup->close();
    }

    // Far down a text of many lines the keys, the mouse and copying work where the view is.
    void selectingDeepInALongText()
    {
        QString texte;
        for (int i = 0; i < 20000; ++i)
            texte += QStringLiteral("line %1\n").arg(i);
        Champ c(texte);
        QScrollBar *bar = c.f->verticalScrollBar();
        bar->setValue(12345);
        c.glisser(c.point(0, 5), c.point(2, 4));
        QCOMPARE(c.f->texteSelectionne(), QStringLiteral("12345\nline 12346\nline"));
        QTest::keyClick(c.f.get(), Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(c.f->texteSelectionne(), texte.mid(texte.indexOf(QStringLiteral("12345\n"))));
        QCOMPARE(bar->value(), bar->maximum()); // the caret at the end is in view
        QTest::keyClick(c.f.get(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(c.f->position(), 0);
        QCOMPARE(bar->value(), 0);
        QVERIFY(c.f->rectangleDuCurseur().isValid());
    }

    // A selection too large to copy at once is copied whole all the same.
    void largeSelectionsAreCopiedWhole()
    {
        QString texte;
        for (int i = 0; texte.size() < 3000000; ++i)
            texte += QStringLiteral("line %1 é\n").arg(i);
        Champ c(texte);
        c.f->setSelection(123, texte.size() - 45);
        c.f->copy();
        QCOMPARE(clipboard(), texte.mid(123, texte.size() - 45 - 123));
        c.f->setPlainText(QStringLiteral("other")); // the copy does not follow the field
        QCOMPARE(clipboard(), texte.mid(123, texte.size() - 45 - 123));
    }

    // In the program: the text view shows the table's text; what the user selects there is
    // what Copy copies.
    void textViewCopiesTheTablesText()
    {
        QTemporaryDir dir;
        ShellFixture f;
        f.start();
        Globales::Glo_AskEncodingAtEachLaunch = false;
        const QString path = dir.filePath(QStringLiteral("a.srt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1\n00:00:01,000 --> 00:00:02,000\nHello there\n\n2\n00:00:03,000 --> 00:00:04,000\nBye\n\n");
        file.close();
        f.app->openSrtFile(path);
        Wtexte *view = Wtexte::instance();
        view->show();
        QApplication::setActiveWindow(view);
        QVERIFY(QTest::qWaitForWindowActive(view));
        QCOMPARE(view->texte(), f.app->unParse());
        view->EFst->setFocus();
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(view->EFst, Qt::Key_Down);
        QTest::keyClick(view->EFst, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::keyClick(view->EFst, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::keyClick(view->EFst, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard(), QStringLiteral("Hello there"));
        // The Edit menu's Copy acts on the field that has the keyboard.
        QApplication::clipboard()->clear();
        f.item("EditCopy")->trigger();
        QCOMPARE(clipboard(), QStringLiteral("Hello there"));
    }
};

QUILLET_TEST(TestTextSelection)
#include "tst_textselection.moc"
