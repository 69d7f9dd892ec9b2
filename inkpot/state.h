// SPDX-License-Identifier: GPL-3.0-or-later
// INKPOT's per-run state and the screen's layout: one instance for each run,
// made fresh by inkpot_main, whose member initialisers are the start values.
#pragma once

#include <cstdint>

#include "lib/drawn_pointer.h"

namespace inkpot {

// The picture: paint numbers, row by row.
constexpr int16_t picture_width = 280, picture_height = 184;
constexpr int32_t picture_bytes = int32_t(picture_width) * picture_height;
constexpr int16_t canvas_x = 40;  // logical screen column of picture column 0
constexpr int16_t paint_count = 16;
constexpr uint8_t paper = 0;  // white

// The most INKPOT reads of its screen and stamp files.
constexpr uint32_t art_file_limit = 32768;

// The stamp sheet: 16 pictures of 24x24 side by side.
constexpr int16_t sheet_width = 384, sheet_height = 24, sheet_cell = 24;
constexpr int16_t stamp_count = 12;
enum { icon_tick = 12, icon_cross = 13, icon_save = 14, icon_open = 15 };

// The buttons of the tool column in their order: the twelve tools (the Tab
// order), then the four actions.
enum {
    tool_brush_small,
    tool_brush_medium,
    tool_brush_large,
    tool_spray,
    tool_line,
    tool_box,
    tool_filled_box,
    tool_ring,
    tool_filled_ring,
    tool_fill,
    tool_stamp,
    tool_eraser,
    action_undo,
    action_clear,
    action_files,
    action_quit,
    button_count
};
constexpr int16_t tool_count = 12;

// A changed part of the picture, corners included; empty when x1 > x2.
struct area {
    int16_t x1 = 32767, y1 = 32767, x2 = -1, y2 = -1;
};

// A highlight frame on the screen and the pixels it covers, to put back.
constexpr int frame_pixels_most = 640;
struct saved_frame {
    bool shown = false;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t under[frame_pixels_most] = {};
};
enum frame_slot { frame_tool, frame_paint, frame_stamp, frame_saved, frame_slots };

struct inkpot_state {
    uint8_t* picture = nullptr;       // the child's picture
    uint8_t* undo_picture = nullptr;  // the picture before the last change
    uint8_t* preview = nullptr;       // the picture with a shape being dragged
    uint8_t* sheet = nullptr;         // the stamps and icons, paint + 1 a pixel
    uint8_t* block = nullptr;         // room for a screen block or a file
    uint32_t block_bytes = 0;
    bool undo_ready = false;  // Undo has a step to go back to
    bool unsaved = false;     // changed since the last save or open
    bool undo_unsaved = false;  // the same of the undo picture, which Undo brings back
    int16_t tool = tool_brush_medium;
    int16_t paint = 1;  // black
    int16_t stamp = 0;  // the star
    int16_t pointer_x = 180, pointer_y = 92;  // logical screen position
    bool own_pointer = false;    // the program draws the pointer (no mouse, or Hercules)
    bool pointer_drawn = false;  // the own pointer is on the screen
    int16_t drawn_x = 0, drawn_y = 0;
    lib::arrow_under arrow;  // what the own pointer covers
    int16_t mouse_x = -1, mouse_y = -1;  // the driver's last position
    bool key_button = false;  // Space holds the button down
    bool click_pending = false;  // Enter: a press now and a release next
    bool button = false;      // held at the last poll
    bool dragging = false;    // a stroke or shape started on the canvas
    int16_t drag_x = 0, drag_y = 0, last_x = 0, last_y = 0;  // picture coordinates
    area shown_preview;  // where the dragged shape was last shown
    uint8_t* hgc_font = nullptr;  // Hercules: the wide glyphs of the boxes
    bool leaving = false;
    char file_path[160] = "";  // the picture's file once saved or opened; a save goes there
    saved_frame frames[frame_slots];
};

// The running program's instance.
extern inkpot_state* ink;

}  // namespace inkpot
