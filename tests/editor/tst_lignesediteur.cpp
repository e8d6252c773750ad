#include "common/TestRegistry.h"
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "table/TableauTest.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextCursor>
#include <QtTest>

#include <memory>

using L = Localizables;

namespace {

// Words of five letters and a space, `length` characters in all: one line.
QString line(qsizetype length)
{
    return QStringLiteral("abcd ").repeated(length / 5 + 1).left(length);
}

TableauTest::Rows around(const QString &middle)
{
    return TableauTest::numbered({{"Alpha", "00:00:10,000", "00:00:12,000"},
                                  {middle, "00:00:20,000", "00:00:22,000"},
                                  {"Gamma", "00:00:30,000", "00:00:32,000"}});
}

} // namespace

// Lines of any length the editor can edit in time are edited as they are; only a longer one is
// shown cut and read-only, with the reason.
class TestLignesEditeur : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeSystemServices> services;
    std::unique_ptr<App> app;

    static Wmodification *editor() { return Wmodification::instance(); }

    // The row clicked in the table and shown, as when the follower shows it.
    static void select(int row)
    {
        Wtableau::instance()->LBst->setListIndex(-1);
        Wtableau::instance()->LBst->setListIndex(row);
        editor()->stExiste();
    }

private slots:
    void initTestCase()
    {
        services = std::make_unique<FakeSystemServices>();
        app = std::make_unique<App>();
    }

    void init()
    {
        Globales::defaultGlobales();
        for (QWidget *w : WindowRegistry::windows())
            w->close();
        editor()->vider();
        editor()->CBsuivre->setChecked(false);
        app->soustitresenregistres();
    }

    void cleanupTestCase()
    {
        for (QWidget *w : WindowRegistry::windows())
            w->close();
        app.reset();
        services.reset();
    }

    // Typed at the end of its long line and validated: the table holds the whole text with the
    // character typed.
    void longLinesAreEdited_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a line longer than a table cell shows")
            << line(MorphingField::kCaracteresAffiches * 3);
        QTest::newRow("a line of 50,000 characters, then another") << line(50000) + "\nsecond";
        QTest::newRow("a line at the limit") << "first\n" + line(MorphingField::kCaracteresEditables);
    }

    void longLinesAreEdited()
    {
        QFETCH(QString, text);
        TableauTest::setRows(around(text));
        Wmodification *e = editor();
        e->show();
        select(1);
        MorphingField *f = e->MFvaleur;
        QVERIFY(!f->estCoupe());
        QVERIFY(!f->isReadOnly());
        QCOMPARE(f->toolTip(), QString());
        QCOMPARE(f->toPlainText(), text);
        f->setFocus();
        QTextCursor end = f->textCursor();
        end.movePosition(QTextCursor::End);
        f->setTextCursor(end);
        QTest::keyClicks(f, "Z");
        QCOMPARE(e->PBadd->text(), L::Loc_Valider());
        e->PBadd->click();
        QCOMPARE(TableauTest::rows(), around(text + "Z"));
        QVERIFY(app->soustitresSontModifies());
    }

    // One character over the limit: the line is shown cut, nothing typed changes it, and the
    // field says why with the message table's text.
    void aLineOverTheLimitIsShownCutWithTheReason()
    {
        const QString text = line(MorphingField::kCaracteresEditables + 1) + "\nshort";
        TableauTest::setRows(around(text));
        select(1);
        MorphingField *f = editor()->MFvaleur;
        QVERIFY(f->estCoupe());
        QVERIFY(f->isReadOnly());
        QCOMPARE(f->Texte(), text);
        QCOMPARE(f->toolTip(), Fonctions::ReplaceInOrder(L::Loc_LigneTropLonguePourEditer(),
                                                         {QString::number(MorphingField::kCaracteresEditables)}));
        QCOMPARE(f->toPlainText(), text.left(MorphingField::kCaracteresAffiches) + QStringLiteral("…\nshort"));
        QTest::keyClicks(f, "typed");
        QCOMPARE(f->Texte(), text);
        QCOMPARE(editor()->PBnew->text(), L::Loc_Supprimer());
        QCOMPARE(TableauTest::rows(), around(text));
    }
};

QUILLET_TEST(TestLignesEditeur)
#include "tst_lignesediteur.moc"
