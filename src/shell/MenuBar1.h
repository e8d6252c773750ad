#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

class App;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The program's one menu bar: File, Edit, Palettes and Controls, built once from one table.
// Every item is a QAction named after the item (objectName) and owned here; the menus are
// shown in the palette manager's window through a bar made by createBar().
class MenuBar1 : public QObject
{
    Q_OBJECT
public:
    struct Item {
        const char *menu;             // the name of the menu that holds the item
        const char *name;             // "-" prefixed names are separators
        QString (*caption)();         // message of the caption; none for a separator
        const char *shortcut;         // as written in the table: "Cmd+Shift+O"
        QPixmap (*icon)();            // Controls items only
        bool (App::*handler)();       // none for the Edit items and separators
    };
    struct Menu {
        const char *name;
        QString (*caption)();
    };

    explicit MenuBar1(QObject *parent = nullptr);
    ~MenuBar1() override;

    static const QList<Menu> &menuTable();
    static const QList<Item> &itemTable();
    // "Cmd" becomes Ctrl and "Option" Alt: the form QKeySequence reads.
    static QString portableShortcut(const char *shortcut);

    QList<QMenu *> menus() const { return m_menus; }
    QMenu *menu(const QString &name) const;
    QAction *item(const QString &name) const; // nullptr when no item has that name
    QList<QAction *> items() const { return m_items; }

    // A bar showing the menus, for a window; the menus and items stay owned here.
    QMenuBar *createBar(QWidget *parent) const;

private:
    void build();
    QList<QMenu *> m_menus;
    QList<QAction *> m_items;
};
