#pragma once

#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/TableauTest.h"
#include "table/Wtableau.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

// What the tests of the batch operations share: the application object with its settings,
// scripted dialogs, and the table's rows as lists of their four cells.
namespace OperationsTest {

using TableauTest::numbered;
using TableauTest::rows;
using TableauTest::Rows;
using TableauTest::setRows;

// One application object and fresh scripted dialogs for each test; the table starts with
// the given rows, marked saved.
class Fixture
{
public:
    Fixture()
    {
        if (!App::instance()) {
            FileTypes1::init();
            app = std::make_unique<App>();
        }
        Globales::defaultGlobales();
        Globales::Glo_AskEncodingAtEachLaunch = false; // files are read in the set encoding
        // No subtitle file read yet: the subtitles are written in the set encoding.
        App::instance()->setEncodageDesSousTitres(TextEncoding());
        services = std::make_unique<FakeSystemServices>();
    }
    ~Fixture()
    {
        services.reset();
        for (QWidget *w : WindowRegistry::windows())
            w->close();
    }
    void start(const Rows &r)
    {
        setRows(r);
        App::instance()->soustitresenregistres();
    }
    bool modified() const { return App::instance()->soustitresSontModifies(); }

    std::unique_ptr<FakeSystemServices> services;

private:
    static inline std::unique_ptr<App> app;
};

} // namespace OperationsTest
