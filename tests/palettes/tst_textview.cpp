#include "common/TestRegistry.h"
#include "palettes/ChampTexte.h"
#include "palettes/Wboutons.h"
#include "palettes/Wtexte.h"
#include "settings/Globales.h"
#include "shell/ShellFixture.h"
#include "table/Wtableau.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QtTest>

namespace {

// Blocks as the table writes them back.
QByteArray blocks(int n)
{
    QByteArray out;
    for (int i = 1; i <= n; ++i)
        out += QByteArray::number(i) + "\n00:00:" + QByteArray::number(10 + i) + ",000 --> 00:00:"
               + QByteArray::number(10 + i) + ",500\nline " + QByteArray::number(i) + "\nsecond\n\n";
    return out;
}

// Every line of the field as it is drawn, joined again.
QString drawnText(const ChampTexte *field)
{
    QStringList lines;
    for (qsizetype k = 0; k < field->nombreDeLignes(); ++k)
        lines << field->ligneAffichee(k);
    return lines.join(u'\n');
}

void activate(Wtexte *view)
{
    QApplication::setActiveWindow(view);
    QVERIFY(QTest::qWaitForWindowActive(view));
}

} // namespace

// The text view while hidden keeps no text that the table gives again, and shows the same text
// when it is shown; a text the table does not give is kept as it is.
class TestTextView : public QObject
{
    Q_OBJECT

private slots:
    // Opened with the view hidden: the file's text reads back and shows unchanged whether the
    // view let it go (the table writes it back the same) or kept it (it does not).
    void openedFileReadsBackUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("letGo");

        QTest::newRow("as the table writes it") << "a.srt" << blocks(40) << QString::fromLatin1(blocks(40))
                                                << true;
        QTest::newRow("CR LF line ends") << "a.srt" << blocks(3).replace("\n", "\r\n")
                                         << QString::fromLatin1(blocks(3)) << true;
        QTest::newRow("numbers of its own") << "a.srt"
                                            << QByteArray("7\n00:00:01,000 --> 00:00:02,000\nHi\n\n")
                                            << "7\n00:00:01,000 --> 00:00:02,000\nHi\n\n" << false;
        QTest::newRow("no blank line at the end") << "a.srt"
                                                  << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nHi\n")
                                                  << "1\n00:00:01,000 --> 00:00:02,000\nHi\n" << false;
        QTest::newRow("a piece left out") << "a.srt"
                                          << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nHi\n\nstray\n\n")
                                          << "1\n00:00:01,000 --> 00:00:02,000\nHi\n\nstray\n\n" << false;
        QTest::newRow("frame-based") << "a.sub" << QByteArray("{25}{50}Hello|world\n")
                                     << "{25}{50}Hello|world\n" << false;
    }

    void openedFileReadsBackUnchanged()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, letGo);
        ShellFixture f;
        f.start();
        Wtexte *view = Wtexte::instance();
        QVERIFY(!view->isVisible());
        f.openFile(bytes, name);
        QVERIFY(Wtableau::instance()->LBst->ListCount() > 0);
        QCOMPARE(view->EFst->estLibere(), letGo);
        QCOMPARE(view->texte(), text);
        QCOMPARE(view->EFst->estLibere(), letGo); // reading does not keep it
        view->show();
        QVERIFY(!view->EFst->estLibere());
        QCOMPARE(view->texte(), text);
        QCOMPARE(drawnText(view->EFst), text);
    }

    // Hidden and shown again: the same text, scrolled where it was, still all selected; the
    // text was let go in between. Activated, it goes back to the top as a new text does.
    void hiddenAndShownAgainKeepsTheView()
    {
        ShellFixture f;
        f.start();
        f.openFile(blocks(300));
        Wtexte *view = Wtexte::instance();
        view->show();
        activate(view);
        const QString before = view->texte();
        QCOMPARE(before, f.app->unParse());
        QScrollBar *bar = view->EFst->verticalScrollBar();
        QVERIFY(bar->maximum() > 100);
        bar->setValue(100);
        view->EFst->selectAll();
        view->hide();
        QVERIFY(view->EFst->estLibere());
        view->show();
        QVERIFY(!view->EFst->estLibere());
        QCOMPARE(bar->value(), 100);
        QCOMPARE(drawnText(view->EFst), before);
        QApplication::clipboard()->clear();
        view->EFst->copy(); // still all selected
        QCOMPARE(QApplication::clipboard()->text(), before);

        view->Event_Activate();
        QCOMPARE(bar->value(), 0);
        QApplication::clipboard()->clear();
        view->EFst->copy(); // the selection went with the new text
        QVERIFY(QApplication::clipboard()->text().isEmpty());
        QCOMPARE(view->texte(), before);
    }

    // A text given to the hidden view is let go only when the table gives it back exactly.
    void givenTextsWhileHidden_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("letGo");
        const QString table = QString::fromLatin1(blocks(2));
        QTest::newRow("the table's text") << table << true;
        QTest::newRow("one character more") << table + u'x' << false;
        QTest::newRow("one character less") << table.chopped(1) << false;
        QTest::newRow("a character changed") << QString(table).replace(u'e', u'E') << false;
        QTest::newRow("another text") << QStringLiteral("text of a file") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void givenTextsWhileHidden()
    {
        QFETCH(QString, given);
        QFETCH(bool, letGo);
        ShellFixture f;
        f.start();
        f.openFile(blocks(2));
        Wtexte *view = Wtexte::instance();
        view->setTexte(given);
        QCOMPARE(view->EFst->estLibere(), letGo);
        QCOMPARE(view->texte(), given);
        view->show();
        QCOMPARE(drawnText(view->EFst), given);
        // Shown, the view keeps what it is given; hidden again, it lets go of the table's text.
        view->setTexte(given);
        QVERIFY(!view->EFst->estLibere());
        view->hide();
        QCOMPARE(view->EFst->estLibere(), letGo);
        QCOMPARE(view->texte(), given);
    }

    // Saving with the view hidden: it reads back the saved text without keeping it.
    void savedTextWhileHidden()
    {
        ShellFixture f;
        f.start();
        f.openFile("5\n00:00:01,000 --> 00:00:02,000\nHi\n\n");
        Wtexte *view = Wtexte::instance();
        QVERIFY(!view->EFst->estLibere()); // the file's own number
        QVERIFY(Wboutons::instance()->save(f.files.filePath("b.srt")));
        QVERIFY(view->EFst->estLibere());
        QCOMPARE(view->texte(), f.app->unParse());
        QCOMPARE(view->texte(), QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nHi\n\n"));
    }

    // The table changed while the view was hidden: shown, it shows the table as it is then,
    // which its activation shows as well.
    void tableChangedWhileHidden()
    {
        ShellFixture f;
        f.start();
        f.openFile(blocks(3));
        Wtexte *view = Wtexte::instance();
        QVERIFY(view->EFst->estLibere());
        Wtableau::instance()->LBst->modele()->setCell(1, ModeleTableau::Texte, QStringLiteral("changed"));
        view->show();
        QCOMPARE(drawnText(view->EFst), f.app->unParse());
        QVERIFY(view->texte().contains(QStringLiteral("changed")));
        activate(view);
        QCOMPARE(view->texte(), f.app->unParse());
    }

    // Activated again with no change of the table in between, the view shows the same text;
    // after a change, the new one.
    void activationFollowsTheTable()
    {
        ShellFixture f;
        f.start();
        f.openFile(blocks(3));
        Wtexte *view = Wtexte::instance();
        view->show();
        view->Event_Activate();
        QCOMPARE(drawnText(view->EFst), f.app->unParse());
        ModeleTableau *m = Wtableau::instance()->LBst->modele();
        for (const auto &change : std::initializer_list<std::function<void()>>{
                 [m] { m->setCell(0, ModeleTableau::Texte, QStringLiteral("new text")); },
                 [m] { m->setCell(2, ModeleTableau::Debut, QStringLiteral("00:00:30,000")); },
                 [m] { m->RemoveRow(1); },
                 [m] { m->AddRow(QStringLiteral("9")); },
                 [m] { m->setCellules(ModeleTableau::Texte, {0}, {QStringLiteral("again")}); }}) {
            change();
            view->Event_Activate();
            QCOMPARE(view->texte(), f.app->unParse());
            QCOMPARE(drawnText(view->EFst), f.app->unParse());
        }
    }
};

QUILLET_TEST(TestTextView)
#include "tst_textview.moc"
