#include "common/TestRegistry.h"
#include "editor/Cadenas.h"
#include "editor/EditorTest.h"
#include "editor/Wremarques2.h"
#include "model/Localizables.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using L = Localizables;
using namespace EditorTest;

namespace {

// A first line too long to edit, then a short one.
const QString &longText()
{
    static const QString text = QStringLiteral("Start ") + QString(MorphingField::kCaracteresEditables, u'x')
                                + QStringLiteral(" end\nsecond line");
    return text;
}

Rows threeSubtitles(const QString &middle)
{
    return numbered({{"Alpha", "00:00:10,000", "00:00:12,000"},
                     {middle, "00:00:20,000", "00:00:22,000"},
                     {"Gamma", "00:00:30,000", "00:00:32,000"}});
}

} // namespace

// A subtitle whose text has a line of hundreds of thousands of characters: the editor's text
// field shows it cut, and nothing the editor writes loses any of it.
class TestLongueLigne : public QObject, Fixture
{
    Q_OBJECT

    // A click on the row, then the subtitle-shown mode, as when the follower shows it.
    static void select(int row)
    {
        Wtableau::instance()->LBst->setListIndex(-1);
        Wtableau::instance()->LBst->setListIndex(row);
        editor()->stExiste();
    }

    // The field holds the whole long text and shows it cut, read-only.
    static void verifyCutView()
    {
        MorphingField *f = editor()->MFvaleur;
        QCOMPARE(f->Texte(), longText());
        QVERIFY(f->estCoupe());
        QVERIFY(f->isReadOnly());
        QVERIFY(!f->toolTip().isEmpty());
        const QString shown = f->toPlainText();
        QCOMPARE(shown, longText().left(MorphingField::kCaracteresAffiches) + QStringLiteral("…\nsecond line"));
    }

private slots:
    void initTestCase() { start(); }

    void init()
    {
        reset(threeSubtitles(longText()));
        editor()->vider();
        editor()->CBsuivre->setChecked(false);
        editor()->DureeLiee->setFerme(false);
    }

    void cleanupTestCase() { stop(); }

    // Selected, validated with a new start and its text untouched, then added again as a new
    // subtitle from a pasted copy: the table keeps every character each time.
    void selectValidateAddKeepTheWholeText()
    {
        Wmodification *e = editor();
        e->DureeLiee->setFerme(true);
        select(1);
        verifyCutView();
        QCOMPARE(buttons(), L::Loc_Supprimer() + "|-|-");

        // Copying all of it copies the whole text; a part copies what is shown.
        e->MFvaleur->selectAll();
        e->MFvaleur->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), longText());
        QTextCursor cursor = e->MFvaleur->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        e->MFvaleur->setTextCursor(cursor);
        e->MFvaleur->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Start"));

        type(e->MFdebut, "00:00:19,000");
        QCOMPARE(buttons(), "-|" + L::Loc_Valider() + "|" + L::Loc_Annuler());
        e->PBadd->click();
        QCOMPARE(TableauTest::rows(), TableauTest::numbered({{"Alpha", "00:00:10,000", "00:00:12,000"},
                                                             {longText(), "00:00:19,000", "00:00:21,000"},
                                                             {"Gamma", "00:00:30,000", "00:00:32,000"}}));
        verifyCutView(); // the field follows the validated row, still cut
        QVERIFY(app->soustitresSontModifies());

        // Selected afresh and validated with the end typed as it was: nothing changes.
        select(0);
        select(1);
        verifyCutView();
        e->MFvaleur->setReadOnly(false); // as when playback stops: the cut text stays read-only
        QVERIFY(e->MFvaleur->isReadOnly());
        type(e->MFfin, "00:00:21,000");
        e->PBadd->click();
        QCOMPARE(TableauTest::rows()[1][1], longText());

        // New empties the field for typing; a pasted copy of the long text is the user's own
        // text, kept whole and added whole.
        e->vider();
        e->stNExistePas();
        e->PBnew->click();
        QVERIFY(!e->MFvaleur->estCoupe());
        QVERIFY(!e->MFvaleur->isReadOnly());
        type(e->MFdebut, "00:00:40,000");
        e->MFvaleur->insertPlainText(longText());
        QCOMPARE(e->MFvaleur->Texte(), longText());
        e->PBadd->click();
        const Rows rows = TableauTest::rows();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[3], (QStringList{"4", longText(), "00:00:40,000", "00:00:42,000"}));
        QCOMPARE(rows[1][1], longText());

        select(0);
        select(3);
        verifyCutView();
    }

    // Keys, cutting and pasting into the cut text change nothing and open no modification;
    // copying it all copies the whole text;
    // once the field holds a text it can show whole, it is editable again and writes what
    // was typed.
    void editingACutText()
    {
        Wmodification *e = editor();
        select(1);
        verifyCutView();
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        e->MFvaleur->setFocus();
        QTest::keyClicks(e->MFvaleur, "typed");
        QTest::keyClick(e->MFvaleur, Qt::Key_Backspace);
        QTest::keyClick(e->MFvaleur, Qt::Key_Delete);
        e->MFvaleur->selectAll();
        QTest::keyClick(e->MFvaleur, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(e->MFvaleur, Qt::Key_V, Qt::ControlModifier);
        e->MFvaleur->paste();
        verifyCutView();
        QCOMPARE(buttons(), L::Loc_Supprimer() + "|-|-");

        // The row's text shortened elsewhere: the field shows it whole and takes typing.
        Wtableau::instance()->LBst->setCell(1, ModeleTableau::Texte, QStringLiteral("Beta"));
        e->suivreLaTable();
        QCOMPARE(e->MFvaleur->Texte(), QString("Beta"));
        QVERIFY(!e->MFvaleur->estCoupe());
        QVERIFY(!e->MFvaleur->isReadOnly());
        QCOMPARE(e->MFvaleur->toolTip(), QString());
        type(e->MFvaleur, "Beta typed");
        QCOMPARE(buttons(), "-|" + L::Loc_Valider() + "|" + L::Loc_Annuler());
        e->PBadd->click();
        QCOMPARE(TableauTest::rows(), threeSubtitles("Beta typed"));
    }

    // Cancel empties a field that shows a cut text; the field then takes typing as its owner
    // asks, and the table keeps the text.
    void cancelOfACutText()
    {
        Wmodification *e = editor();
        select(1);
        type(e->MFdebut, "00:00:19,500");
        e->PBcancel->click();
        QCOMPARE(e->MFvaleur->Texte(), QString());
        QVERIFY(!e->MFvaleur->estCoupe());
        // Holding no subtitle, the field takes typing again once New is pressed.
        e->PBnew->click();
        QVERIFY(!e->MFvaleur->isReadOnly());
        e->PBcancel->click();
        QCOMPARE(TableauTest::rows(), threeSubtitles(longText()));
        QVERIFY(!app->soustitresSontModifies());
    }

    // The remarks are those of the whole text, not of the text shown: with a limit of 5,000
    // characters a line, the shown line of 1,001 would pass.
    void remarksReadTheWholeText()
    {
        Globales::Glo_NombreMaximumDeCaracteresParLigne = 5000;
        Wmodification *e = editor();
        e->show();
        select(1);
        type(e->MFdebut, "00:00:19,000");
        QCOMPARE(Wremarques2::instance()->remarques(),
                 QStringList{L::Loc_TropDeCaracteresSurLaPremiereLigne()});
    }

    // A text with no line above the limit is shown and edited as it is, also with lines longer
    // than the table shows.
    void textsUpToTheLimitAreShownWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        const qsizetype limit = MorphingField::kCaracteresEditables;
        QTest::newRow("short") << "Hello\nthere" << false;
        QTest::newRow("a line at the limit") << QString(limit, u'a') + "\nb" << false;
        QTest::newRow("many lines longer than a table cell shows")
            << (QString(MorphingField::kCaracteresAffiches + 1, u'a') + u'\n').repeated(50) << false;
        QTest::newRow("no-break space and line separator kept") << QString("a\u00A0b\u2028c") << false;
        QTest::newRow("a line one past the limit") << "b\n" + QString(limit + 1, u'a') << true;
    }

    void textsUpToTheLimitAreShownWhole()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        TableauTest::setRows(threeSubtitles(text));
        select(1);
        MorphingField *f = editor()->MFvaleur;
        QCOMPARE(f->Texte(), text);
        QCOMPARE(f->estCoupe(), cut);
        QCOMPARE(f->isReadOnly(), cut);
        if (!cut)
            QCOMPARE(f->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'), text);
    }
};

QUILLET_TEST(TestLongueLigne)
#include "tst_longueligne.moc"
