/*
 * Tests the About box, opened from the AboutMen menu item of a program started through
 * ShellFixture. It checks the box's texts and images, that carriage returns in the localized
 * messages show as line breaks, and that each link opens its address through the fake services.
 * Every test sets an empty onModal hook before start, so the fake does nothing with modal windows
 * and the test goes on with them still open.
 */
#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"

#include "model/Localizables.h"
#include "shell/Wabout.h"
#include "shell/Wincitation.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using L = Localizables;

class TestAbout : public QObject
{
    Q_OBJECT
private slots:
    void texts()
    {
        ShellFixture f;
        f.fake->onModal = [](QWidget *) {};
        // The version the fake reports is the one the box shows.
        f.fake->version = QStringLiteral("2.3");
        f.start();
        f.item("AboutMen")->trigger();
        Wabout *about = Wabout::existing();
        QCOMPARE(about->windowTitle(), L::Loc_APropos());
        QCOMPARE(about->STversion->text(), QStringLiteral("2.3"));
        QCOMPARE(about->StaticText7->text(), L::Langue());
        QCOMPARE(about->StaticText6->text(), L::Loc_AdresseEMail());
        QCOMPARE(about->StaticText3->text(), L::Loc_Developpement());
        QCOMPARE(about->PushButton2->text(), L::Loc_FaireUnDon());
        QVERIFY(!about->Canvas1->pixmap().isNull());
        QVERIFY(!about->Canvas3->pixmap().isNull());
    }

    // The messages break their lines with a carriage return; the labels show line breaks.
    void messagesOnSeveralLines()
    {
        ShellFixture f;
        f.fake->onModal = [](QWidget *) {};
        f.start();
        // Guards the next check: without a carriage return in the text, the split-and-join
        // comparison would prove nothing.
        QVERIFY(L::Loc_ITtranslation().contains(QLatin1Char('\r')));
        f.item("AboutMen")->trigger();
        Wabout *about = Wabout::existing();
        const QStringList lines = L::Loc_ITtranslation().split(QLatin1Char('\r'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(about->StaticText11->text(), lines.join(QLatin1Char('\n')));
        auto labels = about->findChildren<QLabel *>();
        // The donation reminder's labels are checked too, since it uses the same kind of messages.
        labels += Wincitation::instance()->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            QVERIFY2(!label->text().contains(QLatin1Char('\r')), qPrintable(label->text()));
        // Closes the reminder left open by the empty onModal hook.
        Wincitation::instance()->close();
    }

    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("forum") << "StaticText10" << QUrl(Wabout::forumAddress);
        QTest::newRow("web page, as its label reads") << "StaticText5" << QUrl(Wabout::webAddress);
        QTest::newRow("mail") << "StaticText6" << QUrl("mailto:" + L::Loc_AdresseEMail());
        QTest::newRow("donate") << "PushButton2" << QUrl(L::Loc_URLdon());
    }

    // Each link opens its address; hovering turns it blue and underlined, and back.
    void links()
    {
        QFETCH(QString, link);
        QFETCH(QUrl, url);
        ShellFixture f;
        f.fake->onModal = [](QWidget *) {};
        f.start();
        // Saved so the test can show that following a link leaves the donation countdown
        // unchanged.
        const int countdown = Globales::Glo_LancementsAvantIncitation;
        f.item("AboutMen")->trigger();
        Wabout *about = Wabout::existing();
        // The donate button is a push button; the other links are labels, reached by hover events
        // and a click.
        if (link == "PushButton2") {
            about->PushButton2->click();
        } else {
            QLabel *label = link == "StaticText10" ? about->StaticText10
                : link == "StaticText5"            ? about->StaticText5
                                                   : about->StaticText6;
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(label, &enter);
            // On Enter the text turns blue (0, 0, 255) and underlined. On Leave it goes back to
            // black without an underline.
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            QVERIFY(label->font().underline());
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(label, &leave);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
            QVERIFY(!label->font().underline());
            QTest::mouseClick(label, Qt::LeftButton);
        }
        // Exactly one URL is opened, the one for this row, and the About box stays open
        // afterwards.
        QCOMPARE(f.fake->openedUrls, QList<QUrl>{url});
        QCOMPARE(Globales::Glo_LancementsAvantIncitation, countdown);
        QVERIFY(Wabout::existing());
    }
};

QUILLET_TEST(TestAbout)
#include "tst_about.moc"
