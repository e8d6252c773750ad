#pragma once

#include "table/ModeleTableau.h"

#include <QStyledItemDelegate>
#include <QTableView>

// Draws the text of a selected cell in its row's colour, as unselected cells are drawn, so the
// subtitle kept selected while it plays or is edited still shows its readability colour.
class CouleurDeLigne : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// The table's list of subtitle rows: a view over its own ModeleTableau that offers the
// list-box operations the windows use. Change is raised when the selected row changes by a
// click or by setListIndex, never when the model moves, removes or resets rows. Removing the
// selected row leaves no row selected.
class ListeSousTitres : public QTableView
{
    Q_OBJECT

public:
    explicit ListeSousTitres(QWidget *parent = nullptr);

    ModeleTableau *modele() const { return modeleI; }

    int32_t ListCount() const { return modeleI->ListCount(); }
    QString Cell(int32_t row, int32_t column) const { return modeleI->Cell(row, column); }
    void setCell(int32_t row, int32_t column, const QString &text) { modeleI->setCell(row, column, text); }
    void AddRow(const QString &numero) { modeleI->AddRow(numero); }
    int32_t LastIndex() const { return modeleI->LastIndex(); }
    void RemoveRow(int32_t row) { modeleI->RemoveRow(row); }
    void DeleteAllRows() { modeleI->DeleteAllRows(); }
    void setHeading(int column, const QString &text) { modeleI->setHeading(column, text); }

    // The selected row, -1 for none. Selecting a row that does not exist clears the selection.
    int32_t ListIndex() const;
    void setListIndex(int32_t row);

signals:
    void Change();
    // The user pressed the row already selected, which leaves the selection as it was.
    void ClicSurLaSelection(int32_t row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

private:
    void selectionChangee();

    ModeleTableau *modeleI;
};
