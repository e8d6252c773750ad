#pragma once

#include <QString>

#include <mpv/client.h>
#include <mpv/render_gl.h>

// The functions of libmpv that the program calls. The library is loaded the first time a
// movie is opened, so a session without a movie neither loads it nor the two hundred
// libraries it depends on. The headers give the types only: nothing links libmpv.
struct MpvLibrary {
    decltype(&::mpv_error_string) error_string = nullptr;
    decltype(&::mpv_free) free = nullptr;
    decltype(&::mpv_create) create = nullptr;
    decltype(&::mpv_initialize) initialize = nullptr;
    decltype(&::mpv_terminate_destroy) terminate_destroy = nullptr;
    decltype(&::mpv_set_option_string) set_option_string = nullptr;
    decltype(&::mpv_command) command = nullptr;
    decltype(&::mpv_command_async) command_async = nullptr;
    decltype(&::mpv_set_property) set_property = nullptr;
    decltype(&::mpv_set_property_string) set_property_string = nullptr;
    decltype(&::mpv_get_property) get_property = nullptr;
    decltype(&::mpv_get_property_string) get_property_string = nullptr;
    decltype(&::mpv_observe_property) observe_property = nullptr;
    decltype(&::mpv_wait_event) wait_event = nullptr;
    decltype(&::mpv_set_wakeup_callback) set_wakeup_callback = nullptr;
    decltype(&::mpv_get_time_us) get_time_us = nullptr;
    decltype(&::mpv_render_context_create) render_context_create = nullptr;
    decltype(&::mpv_render_context_set_update_callback) render_context_set_update_callback = nullptr;
    decltype(&::mpv_render_context_update) render_context_update = nullptr;
    decltype(&::mpv_render_context_get_info) render_context_get_info = nullptr;
    decltype(&::mpv_render_context_render) render_context_render = nullptr;
    decltype(&::mpv_render_context_report_swap) render_context_report_swap = nullptr;
    decltype(&::mpv_render_context_free) render_context_free = nullptr;

    // The library, loaded by the first call and kept for the life of the process; none
    // when it cannot be loaded or lacks a function, and *error then says why.
    static const MpvLibrary *load(QString *error);
    // Whether a call of load() has loaded it in this process.
    static bool isLoaded();
    // The text of an mpv error code.
    QString errorText(int code) const { return QString::fromUtf8(error_string(code)); }
};
