/*
 * Registers the single application object in a file-local pointer that instance() answers, clears
 * it on destruction only if it still points here, and owns the menu bar.
 */
#include "shell/App.h"

#include "model/Projet.h"
#include "shell/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QFileOpenEvent>

namespace {
App *g_app = nullptr;
} // namespace

App::App()
    : m_menuBar(std::make_unique<MenuBar1>())
{
    g_app = this;
    bindMenuHandlers();
    watchSession();
}

App::~App()
{
    if (qApp)
        qApp->removeEventFilter(this);
    if (g_app == this)
        g_app = nullptr;
}

App *App::instance() { return g_app; }

QAction *App::menuItem(const QString &name) const { return m_menuBar->item(name); }
