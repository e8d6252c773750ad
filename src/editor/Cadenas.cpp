/*
 * Draws the padlock as its closed or open picture and flips that state on each mouse press;
 * setFerme stores the state and calls update(), so every change is repainted.
 */
#include "editor/Cadenas.h"

#include "shell/Pictures.h"

#include <QPainter>

Cadenas::Cadenas(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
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
    QPainter painter(this);
    // A picture that cannot be read draws nothing.
    painter.drawPixmap(0, 0, ferme_int ? Pictures::CadenasFerme() : Pictures::CadenasOuvert());
}
