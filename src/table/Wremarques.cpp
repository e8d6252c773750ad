/*
 * Builds the remarks window as a black, fixed-size tool window whose only child is a disabled list
 * with no scroll bars. A delegate draws each item in a colour chosen from the item's own text. The
 * constructor leaves the window hidden, and placer later gives the window and its list the same
 * geometry.
 */
#include "table/Wremarques.h"

#include "model/Localizables.h"

#include <QListWidget>
#include <QStyledItemDelegate>

namespace {

// Draws each remark in the colour of its text.
class CouleurRemarque : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor c = Wremarques::LBremarques_CellTextPaint(index.data().toString());
        // The list is disabled, so its items are drawn with the Disabled palette; setting that
        // group too keeps the remark colour visible.
        option->palette.setColor(QPalette::Text, c);
        option->palette.setColor(QPalette::Disabled, QPalette::Text, c);
    }
};

} // namespace

Wremarques::Wremarques()
{
    setWindowTitle(Localizables::Loc_Remarques());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::black);
    setPalette(fond);
    setFixedSize(481, 307);

    LBremarques = new QListWidget(this);
    LBremarques->setObjectName(QStringLiteral("LBremarques"));
    LBremarques->setGeometry(0, 0, 481, 307);
    LBremarques->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBremarques->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBremarques->setSelectionMode(QAbstractItemView::SingleSelection);
    LBremarques->setItemDelegate(new CouleurRemarque(LBremarques));
    LBremarques->setEnabled(false);
    Event_Open();
}

void Wremarques::Event_Open()
{
    hide();
}

void Wremarques::placer(const QRect &geometry)
{
    // A width or height under one becomes one, so a placement of width -5 still gives a window one
    // pixel wide.
    const QSize size = geometry.size().expandedTo(QSize(1, 1));
    setFixedSize(size);
    setGeometry(QRect(geometry.topLeft(), size));
    LBremarques->setGeometry(rect());
}

QColor Wremarques::LBremarques_CellTextPaint(const QString &texte)
{
    return texte == Localizables::Loc_Chevauchement() ? QColor(200, 0, 0) : QColor(200, 160, 0);
}
