#pragma once

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "platform/gui/FakeSystemServices.h"
#include "platform/gui/WindowRegistry.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/TableauTest.h"

#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include <memory>

// What the editor's tests share: the application object on scripted system services, and the
// editor's controls read and worked as the user sees them.
namespace EditorTest {

using TableauTest::numbered;
using TableauTest::Rows;

// One application object for a test class: made by start() in initTestCase and torn down by
// stop() in cleanupTestCase. reset() before each test.
class Fixture
{
public:
    std::unique_ptr<FakeSystemServices> services;
    std::unique_ptr<App> app;

    void start()
    {
        FileTypes1::init();
        services = std::make_unique<FakeSystemServices>();
        app = std::make_unique<App>();
    }

    // Default settings with files read in the set encoding, every window closed, no subtitle
    // file loaded, the table holding the rows and marked saved, nothing asked or shown yet.
    void reset(const Rows &rows = Rows())
    {
        Globales::defaultGlobales();
        Globales::Glo_AskEncodingAtEachLaunch = false;
        closeWindows();
        app->SrtFileLoaded = false;
        TableauTest::setRows(rows);
        app->soustitresenregistres();
        services->beeps = 0;
        services->questions.clear();
        services->messages.clear();
        services->questionAnswers.clear();
    }

    void stop()
    {
        closeWindows();
        app.reset();
        services.reset();
    }

    static void closeWindows()
    {
        for (QWidget *w : WindowRegistry::windows())
            w->close();
    }
};

inline Wmodification *editor() { return Wmodification::instance(); }

// Replaces the field's text by typing it, as the user does.
inline void type(MorphingField *field, const QString &text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The captions of the editor's New, Add and Cancel buttons, "-" for a hidden one.
inline QString buttons()
{
    Wmodification *e = editor();
    auto shown = [e](QPushButton *b) { return b->isVisibleTo(e) ? b->text() : QStringLiteral("-"); };
    return QStringList{shown(e->PBnew), shown(e->PBadd), shown(e->PBcancel)}.join('|');
}

} // namespace EditorTest
