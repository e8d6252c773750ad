/*
 * Shows the subtitle under the playhead in a tool window, white on a black label, and provides
 * static helpers that style, fill and size such a label. The constructor makes the window wide
 * enough for two of the longest allowed lines at kPixelSize and places it by the stored setting.
 * On each resize the label is laid out again within fixed margins and restyled, so its font
 * shrinks to the largest size at which two lines fit the new height. Moves made by the user are
 * recorded; sizes never are.
 */
#include "palettes/Wsoustitrecourant.h"

#include "model/Localizables.h"
#include "palettes/TaillePolice.h"
#include "palettes/WindowPlaces.h"
#include "platform/Text.h"
#include "settings/Globales.h"

#include <QFontDatabase>
#include <QLabel>

#include <algorithm>

namespace {
constexpr int kMinimumPixelSize = 8;
constexpr int kLinesThatFit = 2; // subtitles have at most two lines
} // namespace

Wsoustitrecourant::Wsoustitrecourant()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Localizables::Loc_SousTitres());
    setMinimumSize(78, 78);
    // Wide enough for two of the longest lines in its own font.
    const int width = std::max(kLayoutSize.width(), widthForLongestLine(kPixelSize) + 16);
    resize(width, kLayoutSize.height());
    WindowPlaces::setSubtitleDisplay(this, Globales::PlaceWsoustitrecourant, width);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    STst = new QLabel(this);
    STst->setObjectName(QStringLiteral("STst"));
    // The label's height, 64, is the layout height of 78 less the 7 above and 7 below.
    STst->setGeometry(8, 7, width - 16, 64);
    // Styled after its geometry is set, because the fitted font size is read from the label's
    // current height.
    styleSubtitleLabel(STst, kPixelSize);
}

void Wsoustitrecourant::styleSubtitleLabel(QLabel *label, int pixelSize)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText); // subtitle markup is shown as typed
    label->setWordWrap(true);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    // Capped at pixelSize and reduced until kLinesThatFit lines fit this height, so a shorter
    // label gets a smaller font.
    font.setPixelSize(fittingPixelSize(pixelSize, label->height()));
    label->setFont(font);
}

int Wsoustitrecourant::fittingPixelSize(int pixelSize, int labelHeight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    // Measured with the same bold fixed face that styleSubtitleLabel and widthForLongestLine use,
    // so the size found matches what is drawn.
    return TaillePolice::pourLignes(font, pixelSize, kMinimumPixelSize, kLinesThatFit, labelHeight);
}

int Wsoustitrecourant::widthForTwoLines()
{
    // The label keeps margins of 8 beside it and 7 above and below.
    return widthForLongestLine(fittingPixelSize(kPixelSize, kLayoutSize.height() - 14)) + 16;
}

void Wsoustitrecourant::setSubtitleText(QLabel *label, const QString &text)
{
    const QString cut = Text::lignesCoupees(text, kCaracteresAffiches);
    // A null result means the text needs no cutting, and it is shown as given.
    label->setText(cut.isNull() ? text : cut);
}

void Wsoustitrecourant::afficherSousTitre(const QString &text) { setSubtitleText(STst, text); }

void Wsoustitrecourant::effacerSousTitre() { STst->clear(); }

// The label keeps its margins of 8 left and right and 7 above and below.
void Wsoustitrecourant::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizing to 834 by 78, for example, gives a label 818 wide and 64 high.
    STst->setGeometry(8, 7, width() - 16, height() - 14);
    // Restyled on every resize because the font that fits depends on the label's height.
    styleSubtitleLabel(STst, kPixelSize);
}

int Wsoustitrecourant::widthForLongestLine(int pixelSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    // Clamped so that a setting of 0 or a huge value still gives a sample of 1 to 1000 characters.
    const int characters = std::clamp<int>(Globales::Glo_NombreMaximumDeCaracteresParLigne, 1, 1000);
    // A little more than the line itself: the layout rounds its advances.
    return QFontMetrics(font).horizontalAdvance(QString(characters, u'M')) + 4;
}

void Wsoustitrecourant::showEvent(QShowEvent *event)
{
    WindowPlaces::placeSubtitleDisplay();
    QWidget::showEvent(event);
}

void Wsoustitrecourant::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Only moves the user made are recorded, so placing the window from code stores nothing.
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

void Wsoustitrecourant::Event_Moved()
{
    WindowPlaces::recordMove(this, Globales::PlaceWsoustitrecourant);
}
