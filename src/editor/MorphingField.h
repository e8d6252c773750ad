#pragma once

#include <QColor>
#include <QPlainTextEdit>

// The editor's text field. Every change of its text is reported either as made by code
// (assigned through setTexte) or as made by the user (anything else, a direct setPlainText
// included), then as any change. A write that leaves the text as it was reports nothing.
class MorphingField : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MorphingField(bool multiLine, QWidget *parent = nullptr);

    // The text as it was written: no-break spaces and line separators kept (toPlainText would
    // turn them into plain spaces and line ends).
    QString Texte() const;
    // Sets the text as a change made by code.
    void setTexte(const QString &value);

    QColor textColor() const;
    void setTextColor(const QColor &color);

signals:
    void UserTextChange();
    void CodeTextChange();
    void AnyTextChange();
    // Raised before the field handles the press or the key.
    void MouseDown();
    void KeyDown();
    void GotFocus();
    void LostFocus();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void textChange();

    bool multiLineI;
    bool AutoChanging = false;
    QString lastText; // the text last reported, so a rewrite of the same text is not a change
};
