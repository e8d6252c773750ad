#include "common/TestRegistry.h"
#include "editor/Cadenas.h"
#include "editor/MorphingField.h"
#include "shell/Pictures.h"

#include <QPainter>
#include <QtTest>

// The editor's two controls: the text field that tells code changes from user changes, and
// the padlock.
class TestControles : public QObject
{
    Q_OBJECT

    // Records the field's change events in order, "C" code, "U" user, "A" any.
    static void record(MorphingField &field, QStringList &log)
    {
        QObject::connect(&field, &MorphingField::CodeTextChange, &field, [&log] { log << "C"; });
        QObject::connect(&field, &MorphingField::UserTextChange, &field, [&log] { log << "U"; });
        QObject::connect(&field, &MorphingField::AnyTextChange, &field, [&log] { log << "A"; });
    }

    // Applies one step of a script: "code:x" assigns through Texte, "base:x" assigns the
    // field's own text, "type:x" types the characters at the end.
    static void apply(MorphingField &field, const QString &step)
    {
        const QString how = step.section(':', 0, 0);
        const QString text = step.section(':', 1);
        if (how == "code") {
            field.setTexte(text);
        } else if (how == "base") {
            field.setPlainText(text);
        } else {
            field.moveCursor(QTextCursor::End);
            QTest::keyClicks(&field, text);
        }
    }

    static QImage drawn(QWidget &w)
    {
        return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static QImage expected(const QPixmap &picture)
    {
        QImage image(22, 21, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.drawPixmap(0, 0, picture);
        return image;
    }

private slots:
    void changeEvents_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("events"); // of the last step only
        QTest::newRow("code sets a new text") << QStringList{"code:00:00:01,000"} << "CA";
        QTest::newRow("code sets the same text") << QStringList{"code:abc", "code:abc"} << "";
        QTest::newRow("code empties an empty field") << QStringList{"code:"} << "";
        QTest::newRow("user types") << QStringList{"type:a"} << "UA";
        QTest::newRow("own text assigned") << QStringList{"base:abc"} << "UA";
        QTest::newRow("own text, same") << QStringList{"base:abc", "base:abc"} << "";
        QTest::newRow("code, then the user") << QStringList{"code:ab", "type:c"} << "UA";
        QTest::newRow("code, then own text") << QStringList{"code:ab", "base:x"} << "UA";
        QTest::newRow("same by code, then own") << QStringList{"code:ab", "code:ab", "base:x"} << "UA";
        QTest::newRow("user, then code") << QStringList{"type:a", "code:b"} << "CA";
    }

    void changeEvents()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, events);
        MorphingField field(true);
        QStringList log;
        record(field, log);
        for (const QString &step : steps) {
            log.clear();
            apply(field, step);
        }
        QCOMPARE(log.join(QString()), events);
    }

    // A code-change handler that writes another field: each field keeps its own flag; and a
    // field that rewrites itself with its own text from its any-change handler stops there.
    void nestedWrites()
    {
        MorphingField debut(false), duree(false);
        QStringList log;
        record(duree, log);
        connect(&debut, &MorphingField::CodeTextChange, &debut, [&] { duree.setTexte(debut.Texte() + "!"); });
        int rewrites = 0;
        connect(&duree, &MorphingField::AnyTextChange, &duree, [&] {
            ++rewrites;
            duree.setTexte(duree.Texte());
        });
        debut.setTexte("x");
        QCOMPARE(duree.Texte(), QString("x!"));
        QCOMPARE(log.join(QString()), QString("CA"));
        QCOMPARE(rewrites, 1);
        log.clear();
        debut.setPlainText("y"); // a user change of the start: no code change, nothing nested
        QCOMPARE(log.join(QString()), QString());
    }

    void oneLineFieldKeepsOneLine()
    {
        MorphingField field(false);
        QTest::keyClicks(&field, "12");
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(field.Texte(), QString("12"));
        MorphingField text(true);
        QTest::keyClicks(&text, "a");
        QTest::keyClick(&text, Qt::Key_Return);
        QTest::keyClicks(&text, "b");
        QCOMPARE(text.Texte(), QString("a\nb"));
    }

    // What is written comes back unchanged, and writing it again is no change.
    void textKeptAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no-break spaces before punctuation") << QString::fromUtf8("Quoi\u00a0? Oui\u00a0!");
        QTest::newRow("two lines") << "first\nsecond";
        QTest::newRow("line separator") << QString::fromUtf8("a\u2028b");
        QTest::newRow("empty last line") << "a\n";
    }
    void textKeptAsWritten()
    {
        QFETCH(QString, text);
        MorphingField field(true);
        field.setTexte(text);
        QCOMPARE(field.Texte(), text);
        QStringList log;
        record(field, log);
        field.setTexte(text);
        QCOMPARE(log, QStringList());
    }

    void padlock()
    {
        QVERIFY(!Pictures::CadenasFerme().isNull());
        QWidget window;
        QPalette black = window.palette();
        black.setColor(QPalette::Window, Qt::black);
        window.setPalette(black);
        Cadenas cadenas(&window);
        cadenas.setGeometry(0, 0, 22, 21);
        QCOMPARE(cadenas.Ferme(), false);
        QCOMPARE(drawn(cadenas), expected(Pictures::CadenasOuvert()));
        QCOMPARE(cadenas.focusPolicy(), Qt::NoFocus);

        QTest::mousePress(&cadenas, Qt::LeftButton, {}, QPoint(20, 2));
        QCOMPARE(cadenas.Ferme(), true);
        QCOMPARE(drawn(cadenas), expected(Pictures::CadenasFerme()));
        QTest::mouseRelease(&cadenas, Qt::LeftButton, {}, QPoint(40, 40)); // released outside
        QCOMPARE(cadenas.Ferme(), true);
        QTest::mouseClick(&cadenas, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(cadenas.Ferme(), false);

        cadenas.setFerme(true);
        QCOMPARE(drawn(cadenas), expected(Pictures::CadenasFerme()));
        QVERIFY(expected(Pictures::CadenasFerme()) != expected(Pictures::CadenasOuvert()));
    }
};

QUILLET_TEST(TestControles)
#include "tst_controles.moc"
