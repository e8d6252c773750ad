#pragma once

#include "platform/Text.h"

#include <QColor>
#include <QPlainTextEdit>

// The editor's text field. Every change of its text is reported either as made by code
// (assigned through setTexte) or as made by the user (anything else, a direct setPlainText
// included), then as any change. A write that leaves the text as it was reports nothing.
//
// A text set by code is edited as it is up to lines of kCaracteresEditables characters. A text
// with a longer line is shown with every long line cut to kCaracteresAffiches characters, then
// "…", read-only, with the reason as the field's tool tip: typing, selecting and validating in
// a line that long would each hold the window for more than 50 ms (bench_sizes measures
// where). The field keeps the whole text, which Texte() gives, so that nothing typed can be
// saved in place of the part not shown.
class MorphingField : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr qsizetype kCaracteresAffiches = Text::CaracteresAffiches;
    // The longest line the field edits (bench_sizes: typing one character, selecting all and
    // validating each stay under 50 ms up to here).
    static constexpr qsizetype kCaracteresEditables = 300000;

    explicit MorphingField(bool multiLine, QWidget *parent = nullptr);

    // The text as it was written: no-break spaces and line separators kept (toPlainText would
    // turn them into plain spaces and line ends).
    QString Texte() const;
    // Sets the text as a change made by code.
    void setTexte(const QString &value);
    // True while the field shows its text with a line cut.
    bool estCoupe() const { return coupeI; }

    // Read-only as the owner asks, and also whatever it asks while the text shown is cut.
    // (Hides QPlainTextEdit::setReadOnly: the field is always handled as a MorphingField.)
    void setReadOnly(bool readOnly);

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
    // Copying or dragging all of a cut text gives the whole text.
    QMimeData *createMimeDataFromSelection() const override;

private:
    void textChange();
    void appliquerLectureSeule();
    QString texteDuDocument() const;

    bool multiLineI;
    bool AutoChanging = false;
    QString lastText; // the text last reported, so a rewrite of the same text is not a change
    bool coupeI = false;       // the field shows texteCompletI with a line cut
    QString texteCompletI;     // the whole text while it is shown cut
    QString afficheI;          // and the text shown then
    bool lectureSeuleI = false; // as the owner asked
};
