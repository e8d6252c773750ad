/*
 * A read-only scrolling field that holds its text as one QString and draws only the lines in view.
 * indexer() records where each LF-separated line begins, once per text and only when first needed,
 * and notes the longest line capped at kCaracteresAffiches; majBarres() turns both into scroll
 * ranges. liberer() drops the text and its index, and retablir(), which indexer() and copy() call
 * first, rebuilds the text from the stored function. Vertical scrolling counts lines and
 * horizontal scrolling counts pixels; selection is all or nothing, and a click clears it.
 */
#include "palettes/ChampTexte.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int kMarge = 4; // around the text, as the toolkit's text fields have
} // namespace

ChampTexte::ChampTexte(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    // Scrolling only changes which lines paintEvent draws, so each scroll bar move must repaint
    // the viewport.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void ChampTexte::setPlainText(const QString &texte)
{
    texteI = texte;
    libereI = false;
    refaireI = nullptr;
    // Clearing the index with indexeI false makes the next read rebuild the line starts for the
    // new text; shrink_to_fit gives back the old index's memory.
    debutsI.clear();
    debutsI.shrink_to_fit();
    plusLongueI = 0;
    indexeI = false;
    revenirAuDebut();
}

void ChampTexte::revenirAuDebut()
{
    toutSelectionneI = false;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // A hidden field measures its text when it is next shown.
    if (isVisible())
        majBarres();
    viewport()->update();
}

void ChampTexte::liberer(std::function<QString()> refaire)
{
    texteI = QString();
    libereI = true;
    refaireI = std::move(refaire);
    debutsI.clear();
    debutsI.shrink_to_fit();
    plusLongueI = 0;
    indexeI = false;
}

void ChampTexte::retablir() const
{
    if (!libereI)
        return;
    // Only the text comes back: debutsI is still empty and indexeI false, so the next indexer()
    // call indexes it again. refaireI must be set whenever libereI is true.
    texteI = refaireI();
    libereI = false;
    indexeI = false;
}

void ChampTexte::indexer() const
{
    retablir();
    if (indexeI)
        return;
    indexeI = true;
    const QStringView t(texteI);
    // One start per LF plus the first line: for "ab\ncd" the loop pushes 0 and 3, and both lines
    // measure 2; a trailing LF yields a final empty line.
    debutsI.reserve(size_t(Text::countLineFeeds(t)) + 1);
    qsizetype debut = 0;
    for (;;) {
        debutsI.push_back(debut);
        const qsizetype fin = t.indexOf(u'\n', debut);
        const qsizetype longueur = (fin < 0 ? t.size() : fin) - debut;
        // The cap keeps a very long line from widening the scroll range beyond what is drawn.
        plusLongueI = std::max(plusLongueI, std::min(longueur, kCaracteresAffiches));
        if (fin < 0)
            break;
        debut = fin + 1;
    }
}

qsizetype ChampTexte::nombreDeLignes() const
{
    indexer();
    return qsizetype(debutsI.size());
}

QString ChampTexte::ligneAffichee(qsizetype k) const
{
    indexer();
    if (k < 0 || k >= qsizetype(debutsI.size()))
        return QString();
    const qsizetype debut = debutsI[size_t(k)];
    // A line other than the last ends one before the next start, which drops its LF.
    const qsizetype fin = k + 1 < qsizetype(debutsI.size()) ? debutsI[size_t(k) + 1] - 1 : texteI.size();
    qsizetype longueur = std::min(fin - debut, kCaracteresAffiches);
    // Never half of a surrogate pair.
    if (longueur < fin - debut && longueur > 0 && texteI.at(debut + longueur - 1).isHighSurrogate())
        --longueur;
    return texteI.mid(debut, longueur);
}

int ChampTexte::hauteurLigne() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

int ChampTexte::lignesVisibles() const
{
    // With a 100-pixel viewport and 16-pixel line spacing this gives (100 - 4) / 16 = 6 lines; the
    // floor of 1 keeps the page step positive.
    return std::max(1, (viewport()->height() - kMarge) / hauteurLigne());
}

void ChampTexte::majBarres()
{
    const qsizetype lignes = nombreDeLignes();
    QScrollBar *v = verticalScrollBar();
    v->setSingleStep(1);
    v->setPageStep(lignesVisibles());
    // The maximum is lines minus visible lines, so the last page ends at the text's end: 100 lines
    // with 6 visible give 94. It is capped at INT_MAX because the scroll bar takes an int.
    v->setRange(0, int(std::min<qsizetype>(std::max<qsizetype>(0, lignes - lignesVisibles()), INT_MAX)));
    // The widest line is estimated from its characters: measuring every line would cost the
    // whole text.
    const int largeur = int(plusLongueI) * fontMetrics().averageCharWidth() + 2 * kMarge;
    QScrollBar *h = horizontalScrollBar();
    h->setSingleStep(fontMetrics().averageCharWidth() * 4);
    h->setPageStep(viewport()->width());
    // The range is the estimated width beyond the viewport, 0 when everything fits.
    h->setRange(0, std::max(0, largeur - viewport()->width()));
}

void ChampTexte::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (isVisible())
        majBarres();
}

void ChampTexte::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    retablir();
    majBarres();
}

void ChampTexte::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange && isVisible())
        majBarres();
}

void ChampTexte::mousePressEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mousePressEvent(event);
    if (toutSelectionneI) {
        toutSelectionneI = false;
        viewport()->update();
    }
}

void ChampTexte::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QPalette &pal = palette();
    const int h = hauteurLigne();
    const int ascent = fontMetrics().ascent();
    const qsizetype premiere = verticalScrollBar()->value();
    // One line more than fits covers the line cut off at the bottom; the min stops at the text's
    // last line.
    const qsizetype fin = std::min(nombreDeLignes(), premiere + lignesVisibles() + 1);
    // Scrolling right moves x left of the margin, so lines are drawn partly off the viewport.
    const int x = kMarge - horizontalScrollBar()->value();
    if (toutSelectionneI)
        p.fillRect(viewport()->rect(), pal.brush(QPalette::Highlight));
    p.setPen(pal.color(toutSelectionneI ? QPalette::HighlightedText : QPalette::Text));
    for (qsizetype k = premiere; k < fin; ++k)
        p.drawText(QPoint(x, kMarge + int(k - premiere) * h + ascent), ligneAffichee(k));
}

void ChampTexte::selectAll()
{
    toutSelectionneI = true;
    viewport()->update();
}

void ChampTexte::copy()
{
    if (toutSelectionneI) {
        retablir();
        // Copy does nothing unless everything is selected; retablir() first lets a freed field
        // copy its whole text.
        QApplication::clipboard()->setText(texteI);
    }
}

void ChampTexte::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *v = verticalScrollBar();
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        v->setValue(0);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        v->setValue(v->maximum());
    } else if (event->key() == Qt::Key_Up) {
        // The arrows move one line because majBarres() sets the vertical single step to 1.
        v->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (event->key() == Qt::Key_Down) {
        v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (event->key() == Qt::Key_PageUp) {
        v->triggerAction(QAbstractSlider::SliderPageStepSub);
    } else if (event->key() == Qt::Key_PageDown) {
        v->triggerAction(QAbstractSlider::SliderPageStepAdd);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}
