#pragma once

#include <QPlainTextEdit>

// The editor's text field. Every change of its text is reported either as made by code
// (assigned through setTexte) or as made by the user (anything else), then as any change.
class MorphingField : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MorphingField(bool multiLine, QWidget *parent = nullptr);

    QString Texte() const { return toPlainText(); }
    // Sets the text as a change made by code. Writing the text already held raises nothing.
    void setTexte(const QString &value);

    bool isMultiLine() const { return multiLineI; }

signals:
    void UserTextChange();
    void CodeTextChange();
    void AnyTextChange();
    void MouseDown();
    void KeyDown(int key);
    void GotFocus();
    void LostFocus();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void textChange();

    bool multiLineI;
    bool AutoChanging = false;
    QString lastText;
};
