#include "shell/App.h"

#include "operations/Wsearchreplace.h"
#include "palettes/Wboutons.h"
#include "table/Wtableau.h"

#include <QPushButton>

void App::soustitresmodifies()
{
    Wtableau *table = Wtableau::instance();
    table->checkList();
    // The rows the cursor counted may have moved, gone or come: it finds its place again.
    table->positionnerLectureSousTitres();
    m_soustitresmodifies = true;
    Wboutons::instance()->PBsave->setEnabled(true);
    Wsearchreplace::instance()->searchanddisplay();
}

void App::soustitresenregistres()
{
    m_soustitresmodifies = false;
    Wboutons::instance()->PBsave->setEnabled(false);
}

bool App::soustitresSontModifies() const { return m_soustitresmodifies; }
