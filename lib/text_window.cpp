// SPDX-License-Identifier: GPL-3.0-or-later
// Text, blanks and frames in windows of text cells, and their two colourings.
#include "lib/text_window.h"

#include <algorithm>
#include <cstring>

#include "lib/state.h"
#include "lib/text.h"

namespace lib {

// Turns positions relative to a window into screen cells and prints there through the text cursor.
// Blanks, single characters and frames all end up in this function, so each leaves the cursor
// behind its text unless it restores it, as the frame does. Text is not clipped to the window,
// which holds no size. The colour functions change the shared state that later prints read, and a
// kept_text_settings object brings the earlier values back when its scope ends.
void window_text(const text_window& window, int16_t column, int16_t row, const char* text) {
    move_text_cursor(int16_t(window.column + column), int16_t(window.row + row));
    print_text(text);
}

void window_blanks(const text_window& window, int16_t column, int16_t row, int16_t count) {
    char blanks[81];
    // Negative counts become an empty string, and 80 leaves room for the terminator.
    count = std::clamp<int16_t>(count, 0, 80);
    std::memset(blanks, ' ', size_t(count));
    blanks[count] = 0;
    window_text(window, column, row, blanks);
}

namespace {

void window_char(const text_window& window, int16_t column, int16_t row, uint8_t c) {
    const char text[2] = {char(c), 0};
    window_text(window, column, row, text);
}

}  // namespace

void window_frame(const text_window& window, int16_t column, int16_t row, int16_t width,
                  int16_t height) {
    const int16_t kept_column = text_cursor_column(), kept_row = text_cursor_row();
    // Both are inclusive: column 0 with width 10 ends at 9.
    const int16_t right = int16_t(column + width - 1), bottom = int16_t(row + height - 1);
    if (width > 2)
        for (int16_t c = int16_t(column + 1); c < right; ++c) {
            window_char(window, c, row, 0xC4);
            window_char(window, c, bottom, 0xC4);
        }
    if (height > 2)
        for (int16_t r = int16_t(row + 1); r < bottom; ++r) {
            window_char(window, column, r, 0xB3);
            window_char(window, right, r, 0xB3);
        }
    // Corners are drawn whatever the size; at width 1 the right ones overwrite the left ones.
    window_char(window, column, row, 0xDA);
    window_char(window, right, row, 0xBF);
    window_char(window, column, bottom, 0xC0);
    window_char(window, right, bottom, 0xD9);
    move_text_cursor(kept_column, kept_row);
}

void plain_text_colours(int16_t colour) {
    state->text_fg = colour;
    state->text_bg = 0;
    if (state->video_mode == mode_hgc) state->hgc_text_mode = 0;
}

void highlighted_text_colours() {
    state->text_fg = 0;
    // The CGA drawer takes colours modulo 4, so 3 is its highest.
    state->text_bg = state->video_mode == mode_ega ? 15 : 3;
    // The Hercules drawer ignores both colours, so highlighting there depends on this mode.
    if (state->video_mode == mode_hgc) state->hgc_text_mode = 4;
}

kept_text_settings::kept_text_settings()
    : text_fg(state->text_fg),
      text_bg(state->text_bg),
      cell_width(state->cell_width),
      cell_height(state->cell_height),
      hgc_text_mode(state->hgc_text_mode) {}

// Nested objects unwind in reverse order, so the outermost values win. The text cursor is not
// among them.
kept_text_settings::~kept_text_settings() {
    state->text_fg = text_fg;
    state->text_bg = text_bg;
    state->cell_width = cell_width;
    state->cell_height = cell_height;
    state->hgc_text_mode = hgc_text_mode;
}

}  // namespace lib
