// SPDX-License-Identifier: GPL-3.0-or-later
// TRACE's settings for the library's file selector and message box: its
// pointer routines (its own pointer on Hercules) and the full-screen viewport
// for the window.
#include "trace/selector.h"

#include "lib/file_selector.h"
#include "lib/message_boxes.h"
#include "trace/pointer.h"
#include "trace/screen.h"
#include "trace/state.h"

namespace trace {

namespace {

void window_viewport() {
    trace->viewport_under_selector = trace->current_viewport;
    if (trace->current_viewport != viewport_full) select_full_viewport();
}

void viewport_back() {
    if (trace->viewport_under_selector != viewport_full)
        select_viewport(trace->viewport_under_selector);
}

}  // namespace

const char* file_selector(const char* initial_path, const char* title, const char* mask,
                          int16_t colour) {
    lib::file_selector_settings settings;
    settings.title = title;
    settings.mask = mask;
    settings.colour = colour;
    settings.pointer = {pointer_off, poll_pointer, hide_pointer_or, show_pointer_or};
    settings.before_window = window_viewport;
    settings.after_window = viewport_back;
    return lib::file_selector(initial_path, settings);
}

void show_message(const char* line, int16_t colour) {
    lib::box_settings settings;
    settings.colour = colour;
    settings.pointer = {pointer_off, poll_pointer, hide_pointer_or, show_pointer_or};
    settings.before_window = window_viewport;
    settings.after_window = viewport_back;
    lib::show_message(line, settings);
}

}  // namespace trace
