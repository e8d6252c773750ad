/*
 * Lists remark strings in a small black tool window that opens without taking focus. setRemarques
 * rebuilds the rows and colours each one, placer then fixes the size and position, and remarques
 * reads the row texts back in order.
 */
#include "editor/Wremarques2.h"

#include "model/Localizables.h"

#include <QListWidget>
#include <QVBoxLayout>

Wremarques2::Wremarques2()
{
    // CustomizeWindowHint keeps only the hints named here, so the window gets a title bar without
    // the default title-bar buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(Localizables::Loc_Remarques());
    setFixedSize(481, 307); // the user cannot resize it; placer() sizes it
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::black);
    setPalette(background);

    LBremarques = new QListWidget(this);
    auto *fill = new QVBoxLayout(this); // the list always fills the window
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(LBremarques);
    // Disabled and unfocusable, the list only displays: clicks and keys select no row.
    LBremarques->setEnabled(false);
    LBremarques->setFocusPolicy(Qt::NoFocus);
    LBremarques->setSelectionMode(QAbstractItemView::SingleSelection);
    LBremarques->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBremarques->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBremarques->setFrameShape(QFrame::NoFrame);
    LBremarques->setUniformItemSizes(true);
    QFont listFont = LBremarques->font();
    listFont.setPixelSize(11);
    LBremarques->setFont(listFont);
}

void Wremarques2::setRemarques(const QStringList &remarques)
{
    LBremarques->clear();
    for (const QString &remarque : remarques) {
        auto *row = new QListWidgetItem(remarque, LBremarques);
        row->setForeground(LBremarques_CellTextPaint(remarque));
        // Each row is 14 pixels high, matching the 14 per remark the editor counts when sizing the
        // window.
        row->setSizeHint(QSize(0, 14));
    }
}

void Wremarques2::placer(const QRect &geometry)
{
    // For example, a rectangle 0 high becomes 15 high.
    const QSize size = geometry.size().expandedTo(QSize(15, 15)).boundedTo(QSize(32000, 32000));
    setFixedSize(size);
    setGeometry(QRect(geometry.topLeft(), size));
}

QStringList Wremarques2::remarques() const
{
    QStringList rows;
    for (int i = 0; i < LBremarques->count(); ++i)
        rows.append(LBremarques->item(i)->text());
    return rows;
}

QColor Wremarques2::LBremarques_CellTextPaint(const QString &remarque)
{
    // Only text equal to the overlap remark is red.
    if (remarque == Localizables::Loc_Chevauchement())
        return QColor(200, 0, 0);
    return QColor(200, 160, 0);
}
