#include "common/SliderGeometry.h"
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "roads/RoadsProgram.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "palettes/Wcompteur.h"
#include "palettes/Wfilm.h"
#include "palettes/Wpalettes.h"
#include "palettes/Wregrouper.h"
#include "platform/Encodings.h"
#include "platform/gui/Movie.h"
#include "platform/gui/MpvPlayer.h"
#include "settings/Globales.h"
#include "table/Wtableau.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Four seconds of a test pattern at that many pictures a second.
QString patternAt(double rate) { return TestEnv::dataPath(QStringLiteral("pattern_%1fps.avi").arg(rate)); }

QSlider *sliderOf(MoviePlayer *player) { return player->widget()->findChild<QSlider *>(QStringLiteral("MoviePosition")); }

void pictureRates()
{
    QTest::addColumn<double>("rate");
    for (double rate : {10.0, 12.0, 15.0, 25.0})
        QTest::addRow("%g pictures a second", rate) << rate;
}

} // namespace

// The slider under the picture of each player window, the grouped player's and the separate
// movie window's: a click on its track takes the movie to the clicked point, and the time the
// windows show follows, as after any seek. What the user does with it is told from where the
// program's own seeks land, whatever the movie's rate of pictures.
class TestSliderRoad : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // The movie and the subtitles opened, the table and the editor shown, the editor following.
    void open(RoadsProgram &program, double rate, const QByteArray &subtitles)
    {
        const QString srt = m_dir.filePath(QStringLiteral("slider.srt"));
        QVERIFY(RoadsProgram::write(srt, subtitles));
        program.openMovie(patternAt(rate));
        // Read as written, without the question, whatever an earlier test left remembered.
        Globales::Glo_MasterEncoding = Encodings::byInternetName(QStringLiteral("UTF-8"));
        Globales::Glo_AskEncodingAtEachLaunch = false;
        program.openSubtitles(srt);
        QVERIFY2(program.system.messages.isEmpty(), qPrintable(program.system.messages.join('|')));
        Wpalettes *manager = Wpalettes::existing();
        RoadsProgram::tick(manager->CBtableau);
        RoadsProgram::tick(manager->CBmodification);
        QVERIFY(QTest::qWaitForWindowExposed(Wtableau::instance()));
        QVERIFY(QTest::qWaitForWindowExposed(Wmodification::instance()));
        QVERIFY(Wmodification::instance()->CBsuivre->isChecked());
    }

    // Waits until the grouped player has landed where its last seek sent it.
    static bool landed()
    {
        auto *player = qobject_cast<MpvPlayer *>(Wregrouper::instance()->MP);
        return player && QTest::qWaitFor([&] { return !player->isSeeking(); }, 5000);
    }

private slots:
    void cleanup() { QFile::remove(RoadsProgram::preferencesFile()); }

    void clickOnTheTrackInEachPlayer()
    {
        RoadsProgram program;
        program.openMovie(TestEnv::dataPath(QStringLiteral("testpattern.mov")));
        QVERIFY2(program.system.messages.isEmpty(), qPrintable(program.system.messages.join('|')));
        QVERIFY(QTest::qWaitForWindowExposed(Wregrouper::instance()));
        const struct {
            const char *window;
            double point; // of the groove
        } clicks[] = {{"Viewer", 0.8}, {"Movie", 0.3}};
        for (const auto &click : clicks) {
            const bool grouped = QByteArray(click.window) == "Viewer";
            if (!grouped) {
                program.app->menuItem(QStringLiteral("MenRegrouper"))->trigger(); // the separate players
                QVERIFY(QTest::qWaitForWindowExposed(Wfilm::instance()));
            }
            QWidget *window = grouped ? static_cast<QWidget *>(Wregrouper::instance()) : static_cast<QWidget *>(Wfilm::instance());
            QCOMPARE(window->windowTitle(), QString::fromLatin1(click.window));
            MoviePlayer *player = grouped ? Wregrouper::instance()->MP : Wfilm::instance()->MP;
            auto *slider = player->widget()->findChild<QSlider *>(QStringLiteral("MoviePosition"));
            QVERIFY(slider && slider->isVisible() && slider->isEnabled());
            const double before = player->position();
            const QPoint at = SliderGeometry::trackPoint(slider, click.point);
            QVERIFY(!SliderGeometry::handle(slider).contains(at));

            QTest::mouseClick(slider, Qt::LeftButton, {}, at);
            QVERIFY(SliderGeometry::handleOn(slider, at.x()));
            const double there = slider->value() / 1000.0;
            QVERIFY2(std::abs(there - before) > 0.5, qPrintable(QStringLiteral("%1 s to %2 s").arg(before).arg(there)));
            QCOMPARE(player->position(), there);
            // The application was told: the time meter and the grouped player's time show it.
            const QString time = program.app->getPosition().tag();
            QVERIFY2(std::abs(program.app->getPosition().toutEnSecondes() - there) < 0.0015, qPrintable(time));
            QCOMPARE(Wcompteur::instance()->STtime->text(), time);
            QCOMPARE(Wregrouper::instance()->STtime->text(), time);
        }
        QCOMPARE(program.system.messages, QStringList());
    }

    // A click on a subtitle's row seeks to its middle: the player shows the picture that holds
    // it (the last picture, past the end of the movie), which starts before the short subtitle
    // below 20 pictures a second, and reads the middle back. The subtitle clicked stays in the
    // editor and under the picture, its row selected.
    void landingOfAClickedSubtitleKeepsIt_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("row");
        for (double rate : {10.0, 12.0, 15.0, 25.0}) {
            QTest::addRow("short subtitle, %g pictures a second", rate) << rate << 1;
            QTest::addRow("past the end of the movie, %g pictures a second", rate) << rate << 4;
        }
    }
    void landingOfAClickedSubtitleKeepsIt()
    {
        QFETCH(double, rate);
        QFETCH(int, row);
        RoadsProgram program;
        open(program, rate,
             "1\n00:00:00,200 --> 00:00:00,500\nBefore\n\n2\n00:00:00,960 --> 00:00:01,060\nShort\n\n"
             "3\n00:00:01,300 --> 00:00:02,000\nAfter\n\n4\n00:00:03,000 --> 00:00:04,500\nLate\n\n"
             "5\n00:00:05,000 --> 00:00:06,000\nPast the end\n\n");
        if (QTest::currentTestFailed())
            return;
        ListeSousTitres *list = Wtableau::instance()->LBst;
        const QString text = list->Cell(row, 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 1)).center());
        MoviePlayer *player = Wregrouper::instance()->MP;
        const double target = player->position();
        QCOMPARE(target, row == 1 ? 1.01 : 4.0);
        QVERIFY(landed());
        QTest::qWait(100); // any later report of the player
        QCOMPARE(player->position(), target);
        const double picture = std::min(std::floor(target * rate + 1e-6), 4.0 * rate - 1.0) / rate;
        const double shown = qobject_cast<MpvPlayer *>(player)->pictureTime();
        QVERIFY2(std::abs(shown - picture) < 0.001 || (row == 4 && shown >= picture), qPrintable(QString::number(shown)));
        QCOMPARE(Wmodification::instance()->MFvaleur->Texte(), text);
        QCOMPARE(Wregrouper::instance()->STst->text(), row == 1 ? text : QString());
        QCOMPARE(list->ListIndex(), row);
        QCOMPARE(program.system.messages, QStringList());
    }

    // After the program's seek to 2.980 s, the user moves the slider on by pages of 10 ms into
    // the subtitle that starts at 3.000 s: it is shown, however near the program's target the
    // move ends.
    void smallMoveAfterTheProgramsSeek_data() { pictureRates(); }
    void smallMoveAfterTheProgramsSeek()
    {
        QFETCH(double, rate);
        RoadsProgram program;
        open(program, rate,
             "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:02,000 --> 00:00:02,900\nTwo\n\n"
             "3\n00:00:03,000 --> 00:00:04,000\nThree\n\n");
        if (QTest::currentTestFailed())
            return;
        program.app->setPosition(FTime(2.98));
        QCOMPARE(Wregrouper::instance()->STst->text(), QString());
        QSlider *slider = sliderOf(Wregrouper::instance()->MP);
        QVERIFY(slider && slider->isEnabled());
        // From where the seek landed: the picture that holds 2.980 s, whose time reads as set.
        QVERIFY(landed());
        QTest::qWait(100);
        const int from = slider->value();
        QCOMPARE(from, 2980);
        QCOMPARE(Wregrouper::instance()->STst->text(), QString());
        QCOMPARE(slider->pageStep(), 10);
        do
            QTest::keyClick(slider, Qt::Key_PageUp);
        while (slider->value() <= 3000);
        QVERIFY2(slider->value() <= 3010, qPrintable(QString::number(slider->value())));
        QCOMPARE(Wregrouper::instance()->STst->text(), QStringLiteral("Three"));
        QCOMPARE(Wmodification::instance()->MFvaleur->Texte(), QStringLiteral("Three"));
        QCOMPARE(Wtableau::instance()->LBst->ListIndex(), 2);
        QCOMPARE(program.system.messages, QStringList());
    }
};

QUILLET_TEST(TestSliderRoad)
#include "tst_sliderroad.moc"
