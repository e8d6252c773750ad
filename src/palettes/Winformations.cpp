/*
 * Builds the information palette as a black tool window of fixed height, whose labels and
 * read-only fixed-font fields sit at hard-coded places drawn for a 341-pixel width and are kept in
 * m_layout. A resize widens every control by the width gained beyond 341. Moves and resizes that
 * WindowPlaces::byUser takes for the user's are stored in the window geometry list at the
 * PlaceWinformations entries: top and left, then height and width. dossierDesFichiers reads the
 * paths back out of the fields of the existing palette.
 */
#include "palettes/Winformations.h"

#include "model/Localizables.h"
#include "palettes/WindowPlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

using L = Localizables;

namespace {
constexpr int baseWidth = 341;
constexpr int fixedHeight = 167;
} // namespace

Winformations::Winformations()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowTitle(L::Loc_Informations());
    setMinimumSize(baseWidth, fixedHeight);
    // Equal minimum and maximum heights pin the height at 167, so only the width can change.
    setMaximumSize(32000, fixedHeight);
    resize(baseWidth, fixedHeight);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    black.setColor(QPalette::Base, Qt::black);
    black.setColor(QPalette::Text, Qt::white);
    setPalette(black);
    setAutoFillBackground(true);

    auto label = [this](const QString &text, QRect place) {
        auto *l = new QLabel(text, this);
        m_layout.append({l, place});
        return l;
    };
    // A pixelSize of 0 keeps the system fixed font's own size; the two path fields use 10 pixels.
    auto field = [this](QRect place, int pixelSize) {
        auto *f = new QLineEdit(L::Loc_Aucune(), this);
        f->setReadOnly(true);
        QFont courier = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (pixelSize > 0)
            courier.setPixelSize(pixelSize);
        f->setFont(courier);
        // The style draws the border from the window colour: grey, so it shows on black.
        QPalette bordered = f->palette();
        bordered.setColor(QPalette::Window, Qt::gray);
        f->setPalette(bordered);
        m_layout.append({f, place});
        return f;
    };
    StaticText1 = label(L::Loc_PisteFilm(), QRect(9, 0, 312, 20));
    EFpisteFilm = field(QRect(9, 23, 324, 18), 10);
    StaticText2 = label(L::Loc_PisteST(), QRect(9, 53, 200, 20));
    EFpisteST = field(QRect(9, 74, 324, 18), 10);
    StaticText3 = label(L::Loc_DureePisteFilm(), QRect(9, 104, 208, 20));
    EFlongFilm = field(QRect(229, 102, 104, 22), 0);
    StaticText4 = label(L::Loc_DureePisteST(), QRect(9, 136, 218, 20));
    EFlongST = field(QRect(229, 134, 104, 22), 0);
    // Focus follows the declaration order.
    setTabOrder(EFpisteFilm, EFpisteST);
    setTabOrder(EFpisteST, EFlongFilm);
    setTabOrder(EFlongFilm, EFlongST);
    // The controls start at their 341-wide places; resizeEvent moves them on every later resize.
    for (const auto &[widget, place] : m_layout)
        widget->setGeometry(place);
}

// Every control keeps its distances to the left and right edges.
void Winformations::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Example: at 441 wide, grow is 100, so EFpisteFilm's (9, 23, 324, 18) becomes 424 wide,
    // keeping its right edge 8 pixels from the window's.
    const int grow = width() - baseWidth;
    for (const auto &[widget, place] : m_layout)
        widget->setGeometry(place.adjusted(0, 0, grow, 0));
    // The layout runs before this check, so resizes that the program makes still lay out the
    // controls.
    if (WindowPlaces::byUser(event, this))
        Event_Resized();
}

void Winformations::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

void Winformations::Event_Moved()
{
    WindowPlaces::recordMove(this, Globales::PlaceWinformations);
}

void Winformations::Event_Resized()
{
    // Height goes to PlaceWinformations+2 and width to +3, because recordSize stores the height
    // first when withHeight is true.
    WindowPlaces::recordSize(this, Globales::PlaceWinformations + 2, true);
}

QString Winformations::dossierDesFichiers()
{
    if (const Winformations *info = existing()) {
        // The subtitle field is checked first, so its folder wins over the movie's.
        for (const QLineEdit *piste : {info->EFpisteST, info->EFpisteFilm}) {
            if (piste->text() == L::Loc_Aucune() || piste->text().isEmpty())
                continue;
            const QFileInfo dossier(QFileInfo(piste->text()).absolutePath());
            // A path whose folder is no longer a directory is passed over for the next field.
            if (dossier.isDir())
                return dossier.absoluteFilePath();
        }
    }
    return QDir::homePath();
}
