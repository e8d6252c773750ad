#include "editor/MorphingField.h"

MorphingField::MorphingField(bool multiLine, QWidget *parent)
    : QPlainTextEdit(parent)
    , multiLineI(multiLine)
{
    connect(this, &QPlainTextEdit::textChanged, this, &MorphingField::textChange);
}

void MorphingField::setTexte(const QString &value)
{
    AutoChanging = true;
    if (value != toPlainText())
        setPlainText(value);
    AutoChanging = false;
}

void MorphingField::textChange()
{
    const QString now = toPlainText();
    if (now == lastText) {
        AutoChanging = false;
        return;
    }
    lastText = now;
    if (AutoChanging) {
        emit CodeTextChange();
        AutoChanging = false;
    } else {
        emit UserTextChange();
    }
    emit AnyTextChange();
}

void MorphingField::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown();
    QPlainTextEdit::mousePressEvent(event);
}

void MorphingField::keyPressEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyPressEvent(event);
}

void MorphingField::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    emit GotFocus();
}

void MorphingField::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit LostFocus();
}

void MorphingField::insertFromMimeData(const QMimeData *source)
{
    QPlainTextEdit::insertFromMimeData(source);
}
