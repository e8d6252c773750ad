#pragma once

#include <QToolBar>

class QAction;

// The toolbar of the preferences dialog: one toggle button per page, told apart by name.
class TBpreferences : public QToolBar
{
    Q_OBJECT
public:
    explicit TBpreferences(QWidget *parent = nullptr);

    QAction *TIconstraints = nullptr;
    QAction *TIencodages = nullptr;
    QAction *TItiming = nullptr;

private:
    QAction *addToggle(const QString &name, const QString &caption, const QPixmap &icon);
};
