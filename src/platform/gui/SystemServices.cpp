/*
 * Keeps the installed services in one global pointer, null until setInstance.
 */
#include "platform/gui/SystemServices.h"

namespace {
SystemServices *g_services = nullptr;
}

SystemServices *SystemServices::instance() { return g_services; }
void SystemServices::setInstance(SystemServices *services) { g_services = services; }
