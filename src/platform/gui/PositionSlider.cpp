#include "platform/gui/PositionSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

void PositionSlider::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton && maximum() > minimum()) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        if (!handle.contains(at)) {
            // The handle's middle on the point, as the style lays the handle on the groove.
            const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
            const int middle = (handle.width() - 1) / 2;
            setSliderPosition(QStyle::sliderValueFromPosition(minimum(), maximum(), at.x() - middle - groove.x(),
                                                              groove.width() - handle.width(), option.upsideDown));
        }
    }
    QSlider::mousePressEvent(event); // now on the handle: the drag
}
