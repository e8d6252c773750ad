#include "editor/Cadenas.h"

#include <QPainter>

Cadenas::Cadenas(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Cadenas::setFerme(bool value)
{
    ferme_int = value;
    update();
}

void Cadenas::mousePressEvent(QMouseEvent *)
{
    setFerme(!ferme_int);
}

void Cadenas::paintEvent(QPaintEvent *)
{
}
