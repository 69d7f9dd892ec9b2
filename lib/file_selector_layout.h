// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector's layout, shared by its pieces: where each part of its
// window of text cells stands, its focus items and click targets, and the
// use's state and settings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/file_selector.h"
#include "lib/program_pointer.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/text_window.h"

namespace lib::selector_parts {

// The window's top-left text cell (column and row counted from 1); every
// position below is a cell offset from it.
constexpr int16_t origin_column = 4, origin_row = 3;
constexpr int16_t window_columns = 34, window_rows = 21;
constexpr int16_t list_rows = 13;
constexpr int16_t list_column = 2, list_row = 4;
constexpr int16_t name_column = 19, name_row = 16;
constexpr int16_t path_column = 1, path_row = 18;
constexpr int16_t path_cells = 32;
// The longest current directory DOS keeps for a drive, drive and colon
// included ("C:\\TRACE\\..."); it fills the two path lines exactly.
constexpr size_t dos_directory_limit = 2 * path_cells;

enum focus_item : int16_t {
    focus_previous = 0,
    focus_dir = 1,
    focus_quit = 2,
    focus_return = 3,
    focus_name = 4,
    focus_drive_a = 5,
    focus_drive_d = 8,
    focus_list = 9,
    focus_count = 10,
};

struct focus_place {
    int16_t column, row;
    const char* text;
};
const focus_place focus_places[focus_count] = {
    {18, 4, "PREVIOUS"}, {18, 7, "  DIR.  "}, {18, 10, "  QUIT  "}, {18, 13, " RETURN "},
    {18, 16, nullptr},   {28, 4, "A"},        {31, 4, "B"},         {28, 7, "C"},
    {31, 7, "D"},        {2, 4, nullptr},
};

enum action : int16_t {
    action_list,
    action_page_up,
    action_page_down,
    action_previous,
    action_dir,
    action_quit,
    action_return,
    action_name,
    action_drive_a,
    action_drive_b,
    action_drive_c,
    action_drive_d,
};

// A click at cell (c, r) hits a target when c1 <= c < c2 and r1 <= r < r2;
// the first target that holds the cell wins.
struct click_target {
    int16_t c1, c2, r1, r2;
    action what;
};
const click_target click_targets[] = {
    {2, 16, 4, 17, action_list},       {7, 11, 3, 4, action_page_up},
    {7, 11, 17, 18, action_page_down}, {18, 26, 4, 5, action_previous},
    {18, 26, 7, 8, action_dir},        {18, 26, 10, 11, action_quit},
    {18, 26, 13, 14, action_return},   {18, 32, 16, 17, action_name},
    {28, 29, 4, 5, action_drive_a},    {31, 32, 4, 5, action_drive_b},
    {28, 29, 7, 8, action_drive_c},    {31, 32, 7, 8, action_drive_d},
};

inline selector_state& sel() { return state->selector; }
inline const file_selector_settings& settings() { return *sel().settings; }

// The pointer: the program's own routines, or the driver's.
inline void pointer_off() { lib::pointer_off(settings().pointer); }
inline void poll_pointer() { lib::poll_pointer(settings().pointer); }
inline void hide_pointer_or(void (*routine)()) { lib::hide_pointer_or(settings().pointer, routine); }
inline void show_pointer_or(void (*routine)()) { lib::show_pointer_or(settings().pointer, routine); }

inline bool on_hercules() { return state->video_mode == mode_hgc; }

inline void normal_colours() { plain_text_colours(settings().colour); }

constexpr text_window window{origin_column, origin_row};

}  // namespace lib::selector_parts
