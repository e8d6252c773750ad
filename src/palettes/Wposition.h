#pragma once

#include "model/FTime.h"
#include "platform/gui/WindowRegistry.h"

#include <QList>
#include <QPair>
#include <QRect>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

// The timeline: a slider over the whole movie in milliseconds that a 1 ms timer keeps on
// the playback position while the movie plays (and the application object at rest), a fine slider that moves the position by up to five seconds
// either way and springs back to its middle, and four fields (hours, minutes, seconds,
// milliseconds) to type a time and go there with OK or Return, at rest or while playing: a
// field typed in keeps the typed text, and while playing the field the user holds (pressed,
// double-clicked, tabbed into or keyed in) keeps its text and selection, until then, or until
// the user leaves the fields or moves a slider; playing started, a stop and another movie
// give back a held field that holds no typed text. Only
// the user's own moves seek; the sliders only while the movie is stopped, and pressing either
// slider stops it.
class Wposition : public SingleWindow<Wposition, QWidget>
{
    Q_OBJECT

public:
    Wposition();

    QSlider *Slider = nullptr;
    QLineEdit *EFheures = nullptr;
    QLineEdit *EFminutes = nullptr;
    QLineEdit *EFsecondes = nullptr;
    QLineEdit *EFmillisecondes = nullptr;
    QLabel *STPCinqS = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText4 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QSlider *Spmcinqs = nullptr;
    QLabel *STMCinqS = nullptr;
    QLabel *StaticText5 = nullptr;

    bool Slider_MouseDown();
    void Slider_ValueChanged();
    void Timer1_Action(); // once for each new picture of the playing movie
    void PushButton1_Action();
    bool Spmcinqs_MouseDown();
    void Spmcinqs_ValueChanged();
    void Event_Moved();
    void Event_Resized();

    void setPositionThanksToEF();
    // The slider and the fields on a position reached while the movie rests.
    void montrerPosition(const FTime &p);
    // A field the user holds follows the time again, unless the user typed in it.
    void rendreChampTenu();

    // The fine slider's rest value: no offset.
    static constexpr int kRest = 5000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    QLineEdit *field(int left, int width, int digits);
    QLabel *label(const QString &text, const QRect &place, Qt::Alignment alignment);
    // `running`: the time of the playing movie, which leaves alone the field the user holds.
    void showInFields(const FTime &t, bool running = false);
    // The fields the user typed in, and the one the user holds, show the time again.
    void oublierSaisie();
    QList<QLineEdit *> fields() const { return {EFheures, EFminutes, EFsecondes, EFmillisecondes}; }
    void showOnSlider(const FTime &p);
    void anchorControls();

    enum Anchor { Left, Right, Stretch };
    QList<QPair<QWidget *, QPair<QRect, Anchor>>> m_layout; // each control at 747 wide
    // The field the user holds: pressed, tabbed into or keyed in since it was given back; none
    // then.
    const QLineEdit *m_champTenu = nullptr;
};
