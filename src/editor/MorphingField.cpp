/*
 * Keeps a QPlainTextEdit in step with the text that code assigns, and cuts any text with a line
 * longer than kCaracteresEditables before showing it. setTexte decides whether to cut, keeps the
 * whole text and the shown text, applies the read-only state and writes the document with
 * AutoChanging raised. textChange then reports the change as the code's or the user's, or drops
 * the cut state when the document no longer holds what was shown. Texte() gives the whole text
 * while the field is cut and the document's own text otherwise. The event overrides raise the
 * field's signals, and copying a full selection of a cut text gives the whole text.
 */
#include "editor/MorphingField.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "platform/Text.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

namespace {

// True when some line, split at '\n', has more than units characters. Example: for "abc\nde" with
// units 2, the first line has 3 > 2, so the result is true. With units 3, both 3 and 2 fit, and
// the last line returns false.
bool aUneLigneDePlusQue(QStringView text, qsizetype units)
{
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf(u'\n', start);
        // With no '\n' left, the line runs to the end of the text.
        if ((end < 0 ? text.size() : end) - start > units)
            return true;
        if (end < 0)
            return false;
        start = end + 1;
    }
}

} // namespace

MorphingField::MorphingField(bool multiLine, QWidget *parent)
    : QPlainTextEdit(parent)
    , multiLineI(multiLine)
{
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (multiLine) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        document()->setDocumentMargin(1);
    }
    QPalette colours = palette();
    // The field gets a black base and white text in all three colour groups, so it looks the same
    // focused, unfocused or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, Qt::black);
        colours.setColor(group, QPalette::Text, Qt::white);
    }
    setPalette(colours);
    // A frame drawn from the black palette would not show.
    setStyleSheet(QStringLiteral("MorphingField { border: 1px solid rgb(150, 150, 150); }"));
    connect(this, &QPlainTextEdit::textChanged, this, &MorphingField::textChange);
}

QString MorphingField::Texte() const
{
    return coupeI ? texteCompletI : texteDuDocument();
}

QString MorphingField::texteDuDocument() const
{
    // toRawText keeps no-break spaces, and the document puts a paragraph separator between its
    // blocks; only those separators are turned back into '\n'.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void MorphingField::setTexte(const QString &value)
{
    // Texte() is the whole text while the field is cut, so a cut text is compared whole. Assigning
    // the text already held reports nothing.
    if (value == Texte())
        return;
    // Example: a line of 400000 characters exceeds 300000, so the field shows it cut to
    // kCaracteresAffiches and keeps value whole in texteCompletI.
    coupeI = aUneLigneDePlusQue(value, kCaracteresEditables);
    const QString affiche = coupeI ? Text::lignesCoupees(value, kCaracteresAffiches) : QString();
    texteCompletI = coupeI ? value : QString();
    afficheI = affiche;
    appliquerLectureSeule();
    // AutoChanging marks the textChanged that setPlainText raises as a change made by code;
    // textChange clears it once it has reported.
    AutoChanging = true;
    setPlainText(coupeI ? affiche : value);
    // AutoChanging is still set when textChange reported nothing, either because no textChanged
    // came or because Texte() equalled lastText at that moment.
    if (AutoChanging)
        textChange(); // not reported yet: the whole text may differ where the text shown does not
    // AutoChanging is cleared whatever happened, so the next textChanged counts as the user's.
    AutoChanging = false;
}

void MorphingField::setReadOnly(bool readOnly)
{
    lectureSeuleI = readOnly;
    appliquerLectureSeule();
}

void MorphingField::appliquerLectureSeule()
{
    // Qt's read-only state is the owner's wish OR the cut state. A cut text stays locked whatever
    // the owner asks, and the owner's wish comes back once the cut ends.
    QPlainTextEdit::setReadOnly(lectureSeuleI || coupeI);
    // Only while the text is cut does the tool tip give the limit, with kCaracteresEditables put
    // into the localized message; otherwise the tool tip is emptied.
    setToolTip(coupeI ? Fonctions::ReplaceInOrder(Localizables::Loc_LigneTropLonguePourEditer(),
                                                  {QString::number(kCaracteresEditables)})
                      : QString());
}

void MorphingField::textChange()
{
    // The document holds the shown text, so the comparison is with afficheI and not with
    // texteCompletI.
    if (coupeI && !AutoChanging && texteDuDocument() != afficheI) {
        // Written over by other means than setTexte: the field holds what it shows again.
        coupeI = false;
        texteCompletI.clear();
        afficheI.clear();
        appliquerLectureSeule();
    }
    // The comparison uses Texte(), so while the field is cut, a change means a change of the whole
    // text.
    const QString now = Texte();
    if (now == lastText)
        return;
    lastText = now;
    // AutoChanging set means setTexte caused this change; clearing it here tells setTexte that the
    // change was reported.
    if (AutoChanging) {
        emit CodeTextChange();
        AutoChanging = false;
    } else {
        emit UserTextChange();
    }
    emit AnyTextChange();
}

QMimeData *MorphingField::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    // Any selection short of the whole document gets the ordinary copy. characterCount includes
    // the final paragraph separator, hence the -1.
    if (!coupeI || selection.selectionStart() > 0 || selection.selectionEnd() < document()->characterCount() - 1)
        return QPlainTextEdit::createMimeDataFromSelection();
    // As with the base class, the caller takes ownership of the returned QMimeData.
    auto *data = new QMimeData;
    data->setText(texteCompletI);
    return data;
}

QColor MorphingField::textColor() const
{
    // The Active group's colour stands for all three groups, since setTextColor sets them alike.
    return palette().color(QPalette::Active, QPalette::Text);
}

void MorphingField::setTextColor(const QColor &color)
{
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Text, color);
    setPalette(colours);
}

void MorphingField::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown();
    QPlainTextEdit::mousePressEvent(event);
}

void MorphingField::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown();
    const bool lineEnd = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return and Enter both end a line; only a multi-line field takes them.
    if (lineEnd && !multiLineI) {
        event->ignore(); // a one-line field leaves Return to the window's default button
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MorphingField::focusInEvent(QFocusEvent *event)
{
    // The base handler runs first, so GotFocus and LostFocus come after the field's own focus
    // handling.
    QPlainTextEdit::focusInEvent(event);
    emit GotFocus();
}

void MorphingField::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit LostFocus();
}
