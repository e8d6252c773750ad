#pragma once

#include <QSlider>

// A slider over a position in a movie. A left click on its track takes the handle to the
// clicked point, where the drag goes on while the button is held; a press on the handle takes
// it where it is.
class PositionSlider : public QSlider
{
public:
    using QSlider::QSlider;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
