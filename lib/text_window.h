// SPDX-License-Identifier: GPL-3.0-or-later
// Windows of text cells drawn over the screen: text, blanks and frames of
// code page 437 box characters at cells counted from a window's top-left
// cell, in the library's text (8 by 8 pixels on CGA and EGA, the program's
// Hercules cells there), plain or highlighted.
//
// Who calls this: the file selector (lib/file_selector) and the yes/no and
// message boxes (lib/message_boxes).
#pragma once

#include <cstdint>

namespace lib {

// The window's top-left text cell, column and row counted from 1.
struct text_window {
    int16_t column = 1, row = 1;
};

void window_text(const text_window& window, int16_t column, int16_t row, const char* text);
void window_blanks(const text_window& window, int16_t column, int16_t row, int16_t count);
// A frame of box characters, edges only where the box is big enough for
// them; the text cursor is put back where it was.
void window_frame(const text_window& window, int16_t column, int16_t row, int16_t width,
                  int16_t height);

// Text in `colour` on background 0 (on Hercules opaque); highlighted: 0 on
// 15 (EGA) or 3 (CGA), on Hercules inverted.
void plain_text_colours(int16_t colour);
void highlighted_text_colours();

// What a window changes in the library's text settings (colours, cells, the
// Hercules glyph mode), put back from the values found when it opened
// however it closes.
struct kept_text_settings {
    const int16_t text_fg, text_bg, cell_width, cell_height, hgc_text_mode;
    kept_text_settings();
    ~kept_text_settings();
    kept_text_settings(const kept_text_settings&) = delete;
    kept_text_settings& operator=(const kept_text_settings&) = delete;
};

}  // namespace lib
