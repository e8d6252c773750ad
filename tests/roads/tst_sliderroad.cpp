#include "common/SliderGeometry.h"
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "roads/RoadsProgram.h"

#include "palettes/Wcompteur.h"
#include "palettes/Wfilm.h"
#include "palettes/Wregrouper.h"
#include "platform/gui/Movie.h"

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QtTest>

#include <cmath>

// The slider under the picture of each player window, the grouped player's and the separate
// movie window's: a click on its track takes the movie to the clicked point, and the time the
// windows show follows, as after any seek.
class TestSliderRoad : public QObject
{
    Q_OBJECT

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
};

QUILLET_TEST(TestSliderRoad)
#include "tst_sliderroad.moc"
