/*
 * Loads libmpv at run time by the soname of the API version it was built against, and fills an
 * MpvLibrary with the address of each function the program calls. open() runs only once, through
 * the function-local static in load(), so its table or its error is kept for the life of the
 * process and every later call answers the same. g_loaded records a success apart, so isLoaded()
 * can answer without opening the library.
 */
#include "platform/gui/MpvLibrary.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"

#include <QByteArray>

#include <atomic>
#include <cstring>

#include <dlfcn.h>

namespace {

// Set only after every function was found; isLoaded() reads it without touching load()'s static,
// which would open the library.
std::atomic<bool> g_loaded{false};

// The library of the API version the program was built against.
QByteArray soname() { return "libmpv.so." + QByteArray::number(MPV_CLIENT_API_VERSION >> 16); }

struct Loaded {
    MpvLibrary library;
    QString error;
};

Loaded open()
{
    Loaded loaded;
    const QByteArray name = soname();
    // Never closed: mpv's threads may outlive any one core.
    void *handle = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    // The error names the soname and dlerror()'s text; the table's slots all stay null.
    if (!handle) {
        loaded.error = Fonctions::ReplaceInOrder(Localizables::Loc_LecteurIntrouvable(),
                                                 {QString::fromLatin1(name), QString::fromLocal8Bit(dlerror())});
        return loaded;
    }
    MpvLibrary &l = loaded.library;
    // Each slot is a function pointer, the size of the address dlsym gives on this system.
    const struct {
        const char *name;
        void *slot;
    } symbols[] = {
        {"mpv_error_string", &l.error_string},
        {"mpv_free", &l.free},
        {"mpv_create", &l.create},
        {"mpv_initialize", &l.initialize},
        {"mpv_terminate_destroy", &l.terminate_destroy},
        {"mpv_set_option_string", &l.set_option_string},
        {"mpv_command", &l.command},
        {"mpv_command_async", &l.command_async},
        {"mpv_set_property", &l.set_property},
        {"mpv_set_property_string", &l.set_property_string},
        {"mpv_get_property", &l.get_property},
        {"mpv_get_property_string", &l.get_property_string},
        {"mpv_observe_property", &l.observe_property},
        {"mpv_wait_event", &l.wait_event},
        {"mpv_set_wakeup_callback", &l.set_wakeup_callback},
        {"mpv_get_time_us", &l.get_time_us},
        {"mpv_render_context_create", &l.render_context_create},
        {"mpv_render_context_set_update_callback", &l.render_context_set_update_callback},
        {"mpv_render_context_update", &l.render_context_update},
        {"mpv_render_context_get_info", &l.render_context_get_info},
        {"mpv_render_context_render", &l.render_context_render},
        {"mpv_render_context_report_swap", &l.render_context_report_swap},
        {"mpv_render_context_free", &l.render_context_free},
    };
    // The memcpy below writes sizeof(void *) bytes into each slot; this checks that a function
    // pointer has that size, create's standing for all of them.
    static_assert(sizeof(l.create) == sizeof(void *));
    for (const auto &symbol : symbols) {
        void *address = dlsym(handle, symbol.name);
        // The first missing function ends the loop; slots filled before it stay set, but load()
        // answers none because the error is not empty.
        if (!address) {
            loaded.error = Fonctions::ReplaceInOrder(Localizables::Loc_LecteurIncomplet(),
                                                     {QString::fromLatin1(name), QLatin1String(symbol.name)});
            return loaded;
        }
        std::memcpy(symbol.slot, &address, sizeof address);
    }
    g_loaded = true;
    return loaded;
}

} // namespace

const MpvLibrary *MpvLibrary::load(QString *error)
{
    // Initialised once, safely across threads, so a failed open is never retried in this process.
    static const Loaded loaded = open();
    if (!loaded.error.isEmpty()) {
        if (error)
            *error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

bool MpvLibrary::isLoaded() { return g_loaded; }
