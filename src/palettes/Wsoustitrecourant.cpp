#include "palettes/Wsoustitrecourant.h"

#include "model/Localizables.h"
#include "palettes/WindowPlaces.h"
#include "palettes/Wfilm.h"
#include "platform/Text.h"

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
    resize(kLayoutSize);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    STst = new QLabel(this);
    STst->setObjectName(QStringLiteral("STst"));
    STst->setGeometry(8, 7, 818, 64);
    styleSubtitleLabel(STst, 30);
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
    font.setPixelSize(pixelSize);
    while (font.pixelSize() > kMinimumPixelSize
           && QFontMetrics(font).height() * kLinesThatFit > label->height())
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
}

void Wsoustitrecourant::setSubtitleText(QLabel *label, const QString &text)
{
    const QString cut = Text::lignesCoupees(text, kCaracteresAffiches);
    label->setText(cut.isNull() ? text : cut);
}

void Wsoustitrecourant::afficherSousTitre(const QString &text) { setSubtitleText(STst, text); }

void Wsoustitrecourant::effacerSousTitre() { STst->clear(); }

// The label keeps its margins of 8 left and right and 7 above and below.
void Wsoustitrecourant::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    STst->setGeometry(8, 7, width() - 16, height() - 14);
    styleSubtitleLabel(STst, 30);
}

void Wsoustitrecourant::placerSousLeFilm()
{
    const Wfilm *film = Wfilm::existing();
    if (!film || !WindowPlaces::atFirstPlace(Globales::PlaceWsoustitrecourant))
        return;
    // Under the movie window's lower frame edge and this window's own title bar.
    const QRect movie = film->geometry();
    WindowPlaces::place(this, movie.left(),
                        movie.bottom() + 1 + WindowPlaces::kFrameEdge + WindowPlaces::kTitleBar,
                        std::min(width(), WindowPlaces::playersCorner().width()), height());
}

void Wsoustitrecourant::showEvent(QShowEvent *event)
{
    placerSousLeFilm();
    QWidget::showEvent(event);
}

void Wsoustitrecourant::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

void Wsoustitrecourant::Event_Moved()
{
    WindowPlaces::recordMove(this, Globales::PlaceWsoustitrecourant);
}
