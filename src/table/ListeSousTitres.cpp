#include "table/ListeSousTitres.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>

ListeSousTitres::ListeSousTitres(QWidget *parent)
    : QTableView(parent), modeleI(new ModeleTableau(this))
{
    setModel(modeleI);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    setSortingEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalHeader()->hide();
    // Rows of one fixed height, so the view never measures the rows it does not draw.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    // A light selection, on which every row colour stays readable (CouleurDeLigne).
    QPalette selection = palette();
    selection.setColor(QPalette::Highlight, QColor(210, 228, 250));
    selection.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(selection);
    setItemDelegate(new CouleurDeLigne(this));

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListeSousTitres::selectionChangee);
}

int32_t ListeSousTitres::ListIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListeSousTitres::setListIndex(int32_t row)
{
    if (row < 0 || row >= ListCount()) {
        selectionModel()->clearSelection();
        return;
    }
    if (row == ListIndex())
        return;
    const QModelIndex i = modeleI->index(row, 0);
    selectionModel()->setCurrentIndex(
        i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

void ListeSousTitres::mousePressEvent(QMouseEvent *event)
{
    const int32_t avant = ListIndex();
    const QModelIndex sous = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && sous.isValid()
        && sous.row() == avant && ListIndex() == avant)
        emit ClicSurLaSelection(avant);
}

void ListeSousTitres::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    const int32_t choisie = ListIndex();
    QTableView::rowsAboutToBeRemoved(parent, start, end); // selects a neighbour in single selection
    if (choisie >= start && choisie <= end)
        selectionModel()->clearSelection();
}

void ListeSousTitres::selectionChangee()
{
    // The model's own changes of rows must not pass for a selection by the user or by code.
    if (!modeleI->changeLesLignes())
        emit Change();
}

void CouleurDeLigne::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Only the cells of the selected row: the others already draw in the row's colour.
    if (!option->state.testFlag(QStyle::State_Selected))
        return;
    const QVariant couleur = index.data(Qt::ForegroundRole);
    if (couleur.isValid())
        option->palette.setBrush(QPalette::HighlightedText, qvariant_cast<QBrush>(couleur));
}
