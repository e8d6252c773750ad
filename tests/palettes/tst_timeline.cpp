#include "common/SliderGeometry.h"
#include "common/TestRegistry.h"
#include "shell/tst_playback_fixture.h"

#include "palettes/Wcontroles.h"
#include "palettes/Wposition.h"
#include "settings/Globales.h"
#include "shell/Pictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

QStringList fields()
{
    Wposition *w = Wposition::instance();
    return {w->EFheures->text(), w->EFminutes->text(), w->EFsecondes->text(),
            w->EFmillisecondes->text()};
}

// The four fields' texts for a time.
QStringList partsOf(const FTime &t)
{
    return {QString::number(t.heures()), QString::number(t.minutes()), QString::number(t.secondes()),
            QString::number(t.millisecondes())};
}

void type(const QStringList &texts)
{
    Wposition *w = Wposition::instance();
    QLineEdit *all[] = {w->EFheures, w->EFminutes, w->EFsecondes, w->EFmillisecondes};
    for (int i = 0; i < 4; ++i)
        all[i]->setText(texts.value(i));
}

} // namespace

// The timeline: its range, the timer's updates, the user's seeks with the two sliders and
// the typed time, and a press on a slider stopping playback.
class TestTimeline : public QObject
{
    Q_OBJECT
    std::unique_ptr<PlaybackFixture> f;

    Wposition *w() const { return Wposition::instance(); }

    // A movie of `length` ms playing from `from` seconds, the palette shown and active as when
    // the user types in it; its field `k` (0 hours .. 3 milliseconds), none if it never came up.
    QLineEdit *playingWithThePaletteActive(qint64 length, double from, int k)
    {
        f->openMovie(length);
        f->grouped()->setPosition(from);
        f->app()->playFilm();
        w()->show();
        w()->activateWindow();
        if (!QTest::qWaitForWindowActive(w()))
            return nullptr;
        QLineEdit *all[] = {w()->EFheures, w()->EFminutes, w()->EFsecondes, w()->EFmillisecondes};
        return all[k];
    }

private slots:
    void init() { f = std::make_unique<PlaybackFixture>(); }
    void cleanup() { f.reset(); }

    void withoutAMovieTheSliderStaysAtZero()
    {
        w()->Timer1_Action();
        QCOMPARE(w()->Slider->maximum(), 100);
        QCOMPARE(w()->Slider->value(), 0);
    }

    // A drag seeks on every step and shows the time; a position read back from that seek
    // gives the slider the same value, so a stopped movie never drifts.
    void draggingTheSliderSeeks_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("1001 ms") << 1001 << QStringList{"0", "0", "1", "1"};
        QTest::newRow("4097 ms") << 4097 << QStringList{"0", "0", "4", "97"};
        QTest::newRow("59999 ms") << 59999 << QStringList{"0", "0", "59", "999"};
        QTest::newRow("1:02:03,007") << 3723007 << QStringList{"1", "2", "3", "7"};
    }
    void draggingTheSliderSeeks()
    {
        QFETCH(int, value);
        QFETCH(QStringList, shown);
        f->openMovie(5400000);
        w()->Slider->setSliderDown(true);
        w()->Slider->setSliderPosition(value);
        QCOMPARE(f->app()->getPosition().toutEnSecondes() * 1000.0, double(value));
        QCOMPARE(fields(), shown);
        for (int tick = 0; tick < 3; ++tick)
            w()->Timer1_Action();
        w()->Slider->setSliderDown(false);
        QCOMPARE(w()->Slider->value(), value);
        QCOMPARE(qRound(f->grouped()->position() * 1000.0), value);
    }

    // A position set elsewhere moves the slider and shows in the fields at once, without
    // seeking the movie to the slider's whole millisecond; a typed time stays until then.
    void timerNeverSeeks()
    {
        f->openMovie();
        f->grouped()->setPosition(1.0);
        type({"1", "2", "3", "4"});
        w()->Timer1_Action();
        QCOMPARE(fields(), (QStringList{"1", "2", "3", "4"}));
        f->grouped()->setPosition(12.3456);
        QCOMPARE(w()->Slider->value(), 12346);
        QCOMPARE(fields(), (QStringList{"0", "0", "12", "346"}));
        w()->Timer1_Action();
        QCOMPARE(w()->Slider->value(), 12346);
        QCOMPARE(f->grouped()->position(), 12.3456);
    }

    // While playing, every tick writes the position into the fields that the user is not
    // typing in; a slider moved without a press does not seek, and OK goes to the fields' time.
    void whilePlayingTheFieldsFollowTheSlidersWaitAndOkGoes()
    {
        f->openMovie();
        f->grouped()->setPosition(7.5);
        f->app()->playFilm();
        type({"0", "0", "30", "0"});
        w()->Timer1_Action();
        QCOMPARE(fields(), (QStringList{"0", "0", "7", "500"}));
        f->grouped()->simulateAdvance(0.007);
        w()->Timer1_Action();
        QCOMPARE(fields(), (QStringList{"0", "0", "7", "507"}));

        QTest::keyClick(w()->Spmcinqs, Qt::Key_PageUp);
        QTest::keyClick(w()->Slider, Qt::Key_End);
        QCOMPARE(f->grouped()->position(), 7.507);
        QCOMPARE(w()->Spmcinqs->value(), Wposition::kRest);
        type({"0", "0", "30", "0"});
        w()->PushButton1->click();
        QCOMPARE(f->grouped()->position(), 30.0);
        QVERIFY(f->app()->isPlaying());
    }

    // Typing in a field while the movie plays: the pictures leave the typed text alone, the
    // other fields go on with the running time, and Return goes to the time the fields then
    // show; leaving the fields gives the typing up.
    void typingWhilePlaying_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("hours") << 0 << QStringLiteral("1");
        QTest::newRow("minutes") << 1 << QStringLiteral("12");
        QTest::newRow("seconds") << 2 << QStringLiteral("3");
        QTest::newRow("milliseconds") << 3 << QStringLiteral("250");
    }
    void typingWhilePlaying()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QLineEdit *edited = playingWithThePaletteActive(7200000, 7.5, field);
        QVERIFY(edited);
        edited->setFocus();
        QTRY_VERIFY(edited->hasFocus());
        edited->selectAll();
        for (int picture = 0; picture < 3; ++picture) {
            QTest::keyClicks(edited, typed.mid(picture, 1));
            f->grouped()->simulateAdvance(0.04);
            f->app()->imageMontree();
        }
        QCOMPARE(edited->text(), typed);
        QStringList shown = fields();
        QCOMPARE(shown[2], field == 2 ? typed : QStringLiteral("7")); // the others run on
        QCOMPARE(shown[3], field == 3 ? typed : QStringLiteral("620"));
        QTest::keyClick(edited, Qt::Key_Return);
        const double expected = shown[0].toInt() * 3600.0 + shown[1].toInt() * 60.0 + shown[2].toInt()
                                + shown[3].toInt() / 1000.0;
        QCOMPARE(f->grouped()->position(), FTime(expected).toutEnSecondes());
        QVERIFY(f->app()->isPlaying());
        f->grouped()->simulateAdvance(0.04);
        f->app()->imageMontree();
        QCOMPARE(fields(), partsOf(f->app()->getPosition()));

        // Typed, then left for the slider: the next picture writes over it.
        edited->setFocus();
        edited->selectAll();
        QTest::keyClicks(edited, QStringLiteral("9"));
        w()->Slider->setFocus();
        QTRY_VERIFY(w()->Slider->hasFocus());
        f->grouped()->simulateAdvance(0.04);
        f->app()->imageMontree();
        QCOMPARE(fields(), partsOf(f->app()->getPosition()));
    }

    // A field selected while the movie plays keeps its text and its selection through the
    // pictures that change the running time's value there, so that what is typed next replaces
    // it; Return goes to the time then shown, and gives the field back to the running time.
    void aSelectedFieldKeepsItsSelectionWhilePlaying_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("hours") << 0 << QStringLiteral("2");
        QTest::newRow("minutes") << 1 << QStringLiteral("12");
        QTest::newRow("seconds") << 2 << QStringLiteral("50");
        QTest::newRow("milliseconds") << 3 << QStringLiteral("500");
    }
    void aSelectedFieldKeepsItsSelectionWhilePlaying()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        // From 0:59:59.900: each field changes in the next 1.2 s.
        QLineEdit *edited = playingWithThePaletteActive(4 * 3600000, 3599.9, field);
        QVERIFY(edited);
        f->app()->imageMontree();
        const QString before = edited->text();
        QTest::mouseDClick(edited, Qt::LeftButton, {}, edited->rect().center());
        QTRY_VERIFY(edited->hasFocus());
        QCOMPARE(edited->selectedText(), before);
        for (int picture = 0; picture < 30; ++picture) {
            f->grouped()->simulateAdvance(0.04);
            f->app()->imageMontree();
        }
        QCOMPARE(edited->text(), before);
        QCOMPARE(edited->selectedText(), before);
        QStringList shown = fields();
        const QStringList running = partsOf(f->app()->getPosition()); // 1:00:01.100
        for (int k = 0; k < 4; ++k) {
            QVERIFY(running[k] != partsOf(FTime(3599.9))[k]);
            QCOMPARE(shown[k], k == field ? before : running[k]);
        }
        QTest::keyClicks(edited, typed);
        QCOMPARE(edited->text(), typed);
        shown[field] = typed;
        QTest::keyClick(edited, Qt::Key_Return);
        const double expected = shown[0].toInt() * 3600.0 + shown[1].toInt() * 60.0 + shown[2].toInt()
                                + shown[3].toInt() / 1000.0;
        QCOMPARE(f->grouped()->position(), FTime(expected).toutEnSecondes());
        QVERIFY(f->app()->isPlaying());
        // Given back: the next picture writes the field, which still has the focus.
        f->grouped()->simulateAdvance(0.04);
        f->app()->imageMontree();
        QVERIFY(edited->hasFocus());
        QCOMPARE(fields(), partsOf(f->app()->getPosition()));
    }

    // The time runs on in a field that the user did nothing to: one that has the focus again
    // as its palette is activated while playing, and one the user held at rest or while
    // playing, then given back by playing started on any road, by the movie's end or by
    // another movie, as long as nothing is typed in it.
    void aFieldTheUserLeftFollowsTheTime_data()
    {
        QTest::addColumn<QString>("road");
        for (const char *road : {"palette activated while playing", "selected at rest, then Controls > Play",
                                 "selected at rest, then the transport's button", "selected at rest, then Space",
                                 "Return at rest, then the play shortcut", "held when the movie ended",
                                 "held when another movie was opened"})
            QTest::newRow(road) << QString::fromLatin1(road);
    }
    void aFieldTheUserLeftFollowsTheTime()
    {
        QFETCH(QString, road);
        f->openMovie(60000);
        f->grouped()->setPosition(10.5);
        w()->show();
        w()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w()));
        QLineEdit *field = road.contains(QLatin1String("Return")) ? w()->EFmillisecondes : w()->EFsecondes;
        const auto select = [field] {
            QTest::mouseDClick(field, Qt::LeftButton, {}, field->rect().center());
            QTRY_VERIFY(field->hasFocus());
        };
        if (road == QLatin1String("palette activated while playing")) {
            f->app()->playFilm();
            field->setFocus(); // as the program gives it
            QTRY_VERIFY(field->hasFocus());
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            w()->activateWindow(); // its title bar clicked: the field has the focus again
            QVERIFY(QTest::qWaitForWindowActive(w()));
            QTRY_VERIFY(field->hasFocus());
        } else if (road.startsWith(QLatin1String("selected at rest"))) {
            select();
            if (road.endsWith(QLatin1String("Play")))
                f->app()->menuItem(QStringLiteral("MenPlayPause"))->trigger();
            else if (road.endsWith(QLatin1String("button")))
                Wcontroles::instance()->BBplaypause->click();
            else
                f->app()->keyPressed(QStringLiteral(" "));
        } else if (road.startsWith(QLatin1String("Return"))) {
            select();
            QTest::keyClicks(field, QStringLiteral("250"));
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(f->grouped()->position(), 10.25);
            // Ctrl held down in the field, K pressed: the shortcut's command plays.
            QTest::keyPress(field, Qt::Key_Control, Qt::ControlModifier);
            f->app()->menuItem(QStringLiteral("MenPlayPause"))->trigger();
            QTest::keyRelease(field, Qt::Key_Control);
        } else {
            f->app()->playFilm();
            select(); // held while playing
            if (road.contains(QLatin1String("ended"))) {
                f->grouped()->simulateEnd();
            } else {
                const QString other = QStringLiteral("/films/other.mov");
                f->movies.addMovie(other, 90000);
                f->app()->openFilm(other);
            }
            QVERIFY(!f->app()->isPlaying());
            f->app()->setPosition(FTime(10.5));
            f->app()->playFilm();
        }
        QVERIFY(f->app()->isPlaying());
        for (int picture = 0; picture < 20; ++picture) {
            f->grouped()->simulateNextPicture();
            f->app()->imageMontree();
        }
        QCOMPARE(fields(), partsOf(f->app()->getPosition()));
        QVERIFY(f->app()->getPosition().toutEnSecondes() > 11.0);
    }

    // While playing, with the focus in the seconds field as the program gives it: what the
    // user does to the field holds it (its text stays while the time runs on), what does not
    // touch it leaves it to the running time.
    void whatTheUserDoesToAFieldHoldsIt_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("held");
        QTest::newRow("a press in it") << QStringLiteral("press") << true;
        QTest::newRow("Tab into it") << QStringLiteral("tab") << true;
        QTest::newRow("the cursor moved by a key") << QStringLiteral("left") << true;
        QTest::newRow("its text selected by a key") << QStringLiteral("select all") << true;
        QTest::newRow("Ctrl held down") << QStringLiteral("ctrl") << false;
        QTest::newRow("Shift held down") << QStringLiteral("shift") << false;
        QTest::newRow("a letter the field refuses") << QStringLiteral("letter") << false;
    }
    void whatTheUserDoesToAFieldHoldsIt()
    {
        QFETCH(QString, action);
        QFETCH(bool, held);
        QLineEdit *seconds = playingWithThePaletteActive(60000, 10.5, 2);
        QVERIFY(seconds);
        f->app()->imageMontree();
        if (action == QLatin1String("tab")) {
            w()->EFminutes->setFocus();
            QTRY_VERIFY(w()->EFminutes->hasFocus());
            QTest::keyClick(w()->EFminutes, Qt::Key_Tab);
        } else {
            seconds->setFocus();
        }
        QTRY_VERIFY(seconds->hasFocus());
        if (action == QLatin1String("press"))
            QTest::mouseClick(seconds, Qt::LeftButton, {}, seconds->rect().center());
        else if (action == QLatin1String("left"))
            QTest::keyClick(seconds, Qt::Key_Left);
        else if (action == QLatin1String("select all"))
            QTest::keyClick(seconds, Qt::Key_A, Qt::ControlModifier);
        else if (action == QLatin1String("ctrl"))
            QTest::keyPress(seconds, Qt::Key_Control, Qt::ControlModifier);
        else if (action == QLatin1String("shift"))
            QTest::keyPress(seconds, Qt::Key_Shift, Qt::ShiftModifier);
        else if (action == QLatin1String("letter"))
            QTest::keyClick(seconds, Qt::Key_X);
        QVERIFY(!seconds->isModified());
        for (int picture = 0; picture < 20; ++picture) { // from the picture of 10.480 to 11.280
            f->grouped()->simulateNextPicture();
            f->app()->imageMontree();
        }
        QCOMPARE(seconds->text(), held ? QStringLiteral("10") : QStringLiteral("11"));
        QCOMPARE(w()->EFmillisecondes->text(), QStringLiteral("280"));
    }

    void fineSlider_data()
    {
        QTest::addColumn<int>("released");
        QTest::addColumn<double>("position");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<double>("from");
        QTest::newRow("+2.5 s") << 7500 << 62.5 << QStringList{"0", "1", "2", "500"} << 60.0;
        QTest::newRow("-5 s") << 0 << 55.0 << QStringList{"0", "0", "55", "0"} << 60.0;
        QTest::newRow("+5 s") << 10000 << 65.0 << QStringList{"0", "1", "5", "0"} << 60.0;
        QTest::newRow("-1 ms") << 4999 << 59.999 << QStringList{"0", "0", "59", "999"} << 60.0;
        // Near the start the fine slider stops at the start.
        QTest::newRow("-5 s at 1.5 s") << 0 << 0.0 << QStringList{"0", "0", "0", "0"} << 1.5;
        QTest::newRow("-1.5 s at 1.5 s") << 3500 << 0.0 << QStringList{"0", "0", "0", "0"} << 1.5;
        QTest::newRow("-1 s at 1.5 s") << 4000 << 0.5 << QStringList{"0", "0", "0", "500"} << 1.5;
    }
    void fineSlider()
    {
        QFETCH(int, released);
        QFETCH(double, position);
        QFETCH(QStringList, shown);
        QFETCH(double, from);
        f->openMovie(120000);
        f->grouped()->setPosition(from);
        // A drag with live scrolling off seeks once, on the release.
        w()->Spmcinqs->setSliderDown(true);
        w()->Spmcinqs->setSliderPosition(released);
        QCOMPARE(f->grouped()->position(), from);
        w()->Spmcinqs->setSliderDown(false);
        QCOMPARE(f->grouped()->position(), position);
        QCOMPARE(fields(), shown);
        QCOMPARE(w()->Spmcinqs->value(), Wposition::kRest);
    }

    void typedTimes_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<double>("position");
        QTest::addColumn<QStringList>("shown"); // the time reached, in the fields
        QTest::newRow("seconds carried into minutes") << QStringList{"0", "1", "75", "0"} << 135.0
                                                      << QStringList{"0", "2", "15", "0"};
        QTest::newRow("all empty") << QStringList{"", "", "", ""} << 0.0 << QStringList{"0", "0", "0", "0"};
        QTest::newRow("hours and milliseconds") << QStringList{"1", "0", "0", "7"} << 3600.007
                                                << QStringList{"1", "0", "0", "7"};
        QTest::newRow("not a number") << QStringList{"x", "", "5", ""} << 5.0 << QStringList{"0", "0", "5", "0"};
    }
    void typedTimes()
    {
        QFETCH(QStringList, typed);
        QFETCH(double, position);
        QFETCH(QStringList, shown);
        f->openMovie(7200000);
        f->grouped()->setPosition(42.0);
        type(typed);
        w()->PushButton1->click();
        QCOMPARE(f->grouped()->position(), position);
        QCOMPARE(fields(), shown);
        f->grouped()->setPosition(42.0);
        type(typed); // the move to 42 s showed there
        QTest::keyClick(w()->EFsecondes, Qt::Key_Return);
        QCOMPARE(f->grouped()->position(), position);
    }

    // Return and Enter push OK once, whichever control of the palette has the focus.
    void returnAnywherePushesOk_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        for (const char *name : {"Slider", "Spmcinqs", "EFsecondes", "PushButton1", "Wposition"}) {
            QTest::addRow("Return on %s", name) << QString::fromLatin1(name) << int(Qt::Key_Return);
            QTest::addRow("Enter on %s", name) << QString::fromLatin1(name) << int(Qt::Key_Enter);
        }
    }
    void returnAnywherePushesOk()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QWidget *target = focus == "Slider"        ? static_cast<QWidget *>(w()->Slider)
                          : focus == "Spmcinqs"    ? w()->Spmcinqs
                          : focus == "EFsecondes"  ? w()->EFsecondes
                          : focus == "PushButton1" ? w()->PushButton1
                                                   : static_cast<QWidget *>(w());
        f->openMovie(7200000);
        f->grouped()->setPosition(42.0);
        type({"0", "1", "15", "250"});
        QSignalSpy pushed(w()->PushButton1, &QPushButton::clicked);
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(f->grouped()->position(), 75.25);
    }

    void fieldsTakeOnlyFigures()
    {
        QTest::keyClicks(w()->EFminutes, QStringLiteral("1a23"));
        QTest::keyClicks(w()->EFmillisecondes, QStringLiteral("4567"));
        QTest::keyClicks(w()->EFheures, QStringLiteral("-2"));
        QCOMPARE(fields(), (QStringList{"-2", "12", "", "456"}));
    }

    void pressingASliderStopsPlayback_data()
    {
        QTest::addColumn<bool>("fine");
        QTest::newRow("timeline slider") << false;
        QTest::newRow("fine slider") << true;
    }
    void pressingASliderStopsPlayback()
    {
        QFETCH(bool, fine);
        f->openMovie();
        f->grouped()->setPosition(30.0);
        f->app()->playFilm();
        w()->show();
        QSlider *slider = fine ? w()->Spmcinqs : w()->Slider;
        const QPoint middle = slider->rect().center();
        QTest::mousePress(slider, Qt::LeftButton, {}, middle);
        QVERIFY(!f->app()->isPlaying());
        QVERIFY(!f->grouped()->isPlaying());
        QVERIFY(PlaybackFixture::shows(Wcontroles::instance()->BBplaypause->icon(), Pictures::PtBoutonPlay()));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, middle);
        QVERIFY(!f->app()->isPlaying());
        if (fine) // pressed and released in its middle: the position stays
            QCOMPARE(f->grouped()->position(), 30.0);
    }

    // A left click on the slider's track takes the movie to the clicked point, the handle's
    // middle under the pointer, as a seek of the user's shown in the fields; the press first
    // stops a playing movie, and the release moves nothing more. Points are fractions of the
    // groove, as the slider's style lays it out.
    void clickOnTheTrackMovesThere_data()
    {
        QTest::addColumn<double>("point"); // of the groove, 0 at its left end, 1 at its right
        QTest::addColumn<bool>("playing");
        QTest::newRow("20 %") << 0.2 << false;
        QTest::newRow("80 %") << 0.8 << false;
        QTest::newRow("20 %, playing") << 0.2 << true;
        QTest::newRow("80 %, playing") << 0.8 << true;
    }
    void clickOnTheTrackMovesThere()
    {
        QFETCH(double, point);
        QFETCH(bool, playing);
        f->openMovie(20000);
        f->grouped()->setPosition(10.0);
        if (playing)
            f->app()->playFilm();
        w()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w()));
        QSlider *slider = w()->Slider;
        QCOMPARE(slider->maximum(), 20000);
        QCOMPARE(slider->value(), 10000);
        const QRect groove = SliderGeometry::groove(slider);
        const QRect handle = SliderGeometry::handle(slider);
        const QPoint at = SliderGeometry::trackPoint(slider, point);
        QVERIFY(!handle.contains(at));
        // The handle's middle runs over the groove less the handle's width: each pixel of it
        // is that many milliseconds of the movie.
        const double perPixel = double(slider->maximum()) / (groove.width() - handle.width());
        const double expected = (at.x() - groove.left() - (handle.width() - 1) / 2) * perPixel;

        QTest::mousePress(slider, Qt::LeftButton, {}, at);
        QVERIFY(!f->app()->isPlaying());
        QVERIFY(!f->grouped()->isPlaying());
        const int value = slider->value();
        QVERIFY2(std::abs(value - expected) <= perPixel + 1,
                 qPrintable(QStringLiteral("%1 ms for a click at %2 ms").arg(value).arg(expected)));
        QVERIFY(SliderGeometry::handleOn(slider, at.x()));
        QCOMPARE(qRound(f->grouped()->position() * 1000.0), value);
        QCOMPARE(fields(), (QStringList{"0", "0", QString::number(value / 1000), QString::number(value % 1000)}));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
        QCOMPARE(slider->value(), value);
        QCOMPARE(qRound(f->grouped()->position() * 1000.0), value);
        QVERIFY(!f->app()->isPlaying());
    }

    // Wider, the sliders stretch and the fields keep their distance to the right edge;
    // never narrower than 325, never another height.
    void resizing_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("width");
        QTest::newRow("wider") << 1000 << 1000;
        QTest::newRow("narrowest") << 325 << 325;
        QTest::newRow("too narrow") << 200 << 325;
    }
    void resizing()
    {
        QFETCH(int, asked);
        QFETCH(int, width);
        w()->show();
        w()->resize(asked, 300);
        const int dx = width - 747;
        QCOMPARE(w()->size(), QSize(width, 78));
        QCOMPARE(w()->Slider->geometry(), QRect(1, 7, 746 + dx, 16));
        QCOMPARE(w()->Spmcinqs->geometry(), QRect(41, 49, 455 + dx, 16));
        QCOMPARE(w()->EFmillisecondes->geometry(), QRect(659 + dx, 48, 33, 22));
        QCOMPARE(w()->PushButton1->geometry(), QRect(704 + dx, 49, 36, 20));
        QCOMPARE(w()->STPCinqS->geometry(), QRect(501 + dx, 44, 29, 20));
        QCOMPARE(w()->STMCinqS->geometry(), QRect(8, 44, 29, 20));
        QCOMPARE(Globales::Glo_EmplacementDesFenetres.value(Globales::PlaceWposition + 2),
                 Globales::defaultEmplacements().value(Globales::PlaceWposition + 2));
    }
};

QUILLET_TEST(TestTimeline)
#include "tst_timeline.moc"
