#include "shell/App.h"

#include "operations/Wsearchreplace.h"
#include "palettes/Wboutons.h"
#include "table/Wtableau.h"

#include <QPushButton>

void App::soustitresmodifies()
{
    Wtableau::instance()->checkList();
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
