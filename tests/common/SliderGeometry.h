#pragma once

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cstdlib>

namespace SliderGeometry {

// Where a horizontal slider's style lays out a part of it (its groove, its handle) now, as
// the slider draws them.
inline QRect part(const QSlider *slider, QStyle::SubControl which)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.upsideDown = slider->invertedAppearance() != (option.direction == Qt::RightToLeft);
    option.direction = Qt::LeftToRight;
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.state |= QStyle::State_Horizontal;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, which, slider);
}

inline QRect groove(const QSlider *slider) { return part(slider, QStyle::SC_SliderGroove); }
inline QRect handle(const QSlider *slider) { return part(slider, QStyle::SC_SliderHandle); }

// The point of the track at that fraction of the groove (0 its left end, 1 its right end),
// on the handle's line.
inline QPoint trackPoint(const QSlider *slider, double fraction)
{
    const QRect g = groove(slider);
    return QPoint(g.left() + int(fraction * (g.width() - 1)), handle(slider).center().y());
}

// Whether the handle stands with its middle on that point of the track: under it to the
// pixel, or held against the end of the groove the point lies beyond.
inline bool handleOn(const QSlider *slider, int x)
{
    const QRect h = handle(slider);
    const QRect g = groove(slider);
    const int middle = h.left() + (h.width() - 1) / 2;
    return std::abs(middle - x) <= 1 || (h.left() == g.left() && x < middle) || (h.right() == g.right() && x > middle);
}

} // namespace SliderGeometry
