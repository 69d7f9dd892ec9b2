// SPDX-License-Identifier: GPL-3.0-or-later
// The picture box drawn in solid colours at logical places: the face, its
// two-pixel frames, the buttons and their 24x24 pictures, the text in the
// PC font, then the answer read and the screen put back.
#include "lib/picture_box.h"

#include <cctype>
#include <cstring>

#include "lib/display.h"
#include "lib/key_codes.h"
#include "lib/sound.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/video.h"
#include "lib/voice.h"
#include "pc/fonts/fonts.h"
#include "pc/pc.h"

namespace lib {

namespace {

// Offsets from the box's top left, corners included.
constexpr int16_t box_top = 56, box_width = 264, box_height = 80;
constexpr int16_t button_top = 36, button_width = 64, button_height = 32;
constexpr int16_t tick_left = 48, cross_left = 152, ok_left = 100;
constexpr int16_t line_y = 68, first_of_two_y = 62, second_of_two_y = 74;
constexpr int16_t icon_size = 24;
constexpr int line_most = 33;  // characters of a line, as wide as the box
constexpr uint8_t clear = 0xFF;

enum box_colour { face, edge, green, red };

uint8_t colour_of(box_colour c) {
    static const uint8_t ega[] = {15, 0, 2, 4}, cga[] = {3, 0, 1, 2}, hgc[] = {1, 0, 0, 0};
    switch (state->video_mode) {
        case mode_ega: return ega[c];
        case mode_cga: return cga[c];
        default: return hgc[c];
    }
}

screen_area offset(const picture_box_hooks& hooks, int16_t x, int16_t y, int16_t w, int16_t h) {
    const int16_t x1 = int16_t(hooks.left + x), y1 = int16_t(box_top + y);
    return {x1, y1, int16_t(x1 + w - 1), int16_t(y1 + h - 1)};
}

void fill(const screen_area& a, box_colour c) { fill_area(a, colour_of(c)); }

// Two logical pixels of edge just inside the area.
void thick_frame(const screen_area& r) {
    for (int16_t t = 0; t < 2; ++t) {
        const screen_area o{int16_t(r.x1 + t), int16_t(r.y1 + t), int16_t(r.x2 - t), int16_t(r.y2 - t)};
        fill({o.x1, o.y1, o.x2, o.y1}, edge);
        fill({o.x1, o.y2, o.x2, o.y2}, edge);
        fill({o.x1, o.y1, o.x1, o.y2}, edge);
        fill({o.x2, o.y1, o.x2, o.y2}, edge);
    }
}

using icon_grid = uint8_t[icon_size][icon_size];

// A stroke of single pixels from one end to the other, the longer side a
// pixel a step.
void stroke(icon_grid g, int x1, int y1, int x2, int y2, uint8_t colour) {
    const int dx = x2 > x1 ? x2 - x1 : x1 - x2, dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const int n = dx > dy ? dx : dy;
    for (int i = 0; i <= n; ++i) {
        const int x = n ? x1 + (x2 - x1) * i / n : x1;
        const int y = n ? y1 + (y2 - y1) * i / n : y1;
        if (x >= 0 && x < icon_size && y >= 0 && y < icon_size) g[y][x] = colour;
    }
}

// The tick: three strokes wide. On CGA its green (light cyan) is faint on
// the white face, so a black stroke runs along each side; on Hercules it is
// black.
void draw_tick(icon_grid g) {
    const bool cga = state->video_mode == mode_cga, hgc = state->video_mode == mode_hgc;
    for (int t = cga ? -1 : 0; t < (cga ? 4 : 3); ++t) {
        const uint8_t ink = colour_of(hgc || t < 0 || t > 2 ? edge : green);
        stroke(g, 3, 12 + t, 9, 18 + t, ink);
        stroke(g, 9, 18 + t, 21, 4 + t, ink);
    }
}

void draw_cross(icon_grid g) {
    const uint8_t ink = colour_of(state->video_mode == mode_hgc ? edge : red);
    for (int t = 0; t < 3; ++t) {
        stroke(g, 4 + t, 4, 18 + t, 20, ink);
        stroke(g, 18 + t, 4, 4 + t, 20, ink);
    }
}

// A button: its face, its frame and its picture in the middle, put on the
// screen a run of one colour at a time.
void draw_button(const screen_area& r, void (*picture)(icon_grid)) {
    fill(r, face);
    thick_frame(r);
    icon_grid g;
    std::memset(g, clear, sizeof g);
    picture(g);
    const int16_t left = int16_t((r.x1 + r.x2 + 1 - icon_size) / 2);
    const int16_t top = int16_t((r.y1 + r.y2 + 1 - icon_size) / 2);
    for (int16_t y = 0; y < icon_size; ++y)
        for (int16_t x = 0; x < icon_size;) {
            const uint8_t c = g[y][x];
            int16_t end = x;
            while (end + 1 < icon_size && g[y][end + 1] == c) ++end;
            if (c != clear)
                fill_area({int16_t(left + x), int16_t(top + y), int16_t(left + end), int16_t(top + y)}, c);
            x = int16_t(end + 1);
        }
}

// Text in the 8x8 font (Hercules: the wide 8x16 glyphs on whole bytes),
// dark on the face, centred between the logical columns x1 and x2.
void text_centred(int16_t x1, int16_t x2, int16_t y, const char* text) {
    // A longer line would run past the box and stay on the screen after it.
    const int n = int(std::strlen(text)) < line_most ? int(std::strlen(text)) : line_most;
    state->text_fg = 0;
    state->text_bg = colour_of(face);
    if (state->video_mode == mode_hgc) {
        const int left = (device_x(x1) + device_x(int16_t(x2 + 1)) - 16 * n) / 2 & ~7;
        const int16_t mode = state->hgc_text_mode;
        state->hgc_text_mode = 4;
        for (int i = 0; i < n; ++i) draw_glyph_hgc(int16_t(uint8_t(text[i])), int16_t(left + 16 * i), device_y(y));
        state->hgc_text_mode = mode;
        return;
    }
    const int left = (x1 + x2 + 1 - 8 * n) / 2;
    for (int i = 0; i < n; ++i) {
        if (state->video_mode == mode_ega) {
            draw_glyph_ega(int16_t(uint8_t(text[i])), int16_t(left + 8 * i), y);
            reset_ega_registers();
        } else {
            draw_glyph_cga(int16_t(uint8_t(text[i])), int16_t(left + 8 * i), y);
        }
    }
}

void show_words(const screen_area& box, const box_words& words) {
    const int16_t kept_fg = state->text_fg, kept_bg = state->text_bg;
    // A program without wide glyphs of its own has them for the box's time.
    uint8_t* own_font = nullptr;
    if (state->video_mode == mode_hgc && !state->hgc_font) {
        own_font = static_cast<uint8_t*>(pc::dos_alloc(8192));
        if (own_font) double_font_width(own_font, rom_font_8x16);
        state->hgc_font = own_font;
    }
    const char* first = words.first ? words.first : "";
    if (words.second) {
        text_centred(box.x1, box.x2, first_of_two_y, first);
        text_centred(box.x1, box.x2, second_of_two_y, words.second);
    } else {
        text_centred(box.x1, box.x2, line_y, first);
    }
    if (own_font) {
        state->hgc_font = nullptr;
        pc::dos_free(own_font);
    }
    state->text_fg = kept_fg;
    state->text_bg = kept_bg;
}

void say_words(const box_words& words) {
    const char* said[2];
    int16_t n = 0;
    for (const char* c : words.clips)
        if (c) said[n++] = c;
    if (n == 1) say(said[0]);
    if (n == 2) say_sequence(said, n);
}

// The keys, and the left button through the program's poll, as actions.
struct own_reading {
    bool down = false;
};

box_input read_input(const picture_box_hooks& hooks, own_reading& reading) {
    if (hooks.next_input) return hooks.next_input();
    if (state->have_mouse == 0 || !hooks.poll_pointer) return {box_input::key, pc::bios_read_key()};
    if (pc::bios_key_ready()) return {box_input::key, pc::bios_read_key()};
    hooks.poll_pointer();
    const bool down = (state->pointer_buttons & 1) != 0;
    if (down == reading.down) return {};
    reading.down = down;
    state->buttons_seen = state->pointer_buttons;
    return {down ? box_input::press : box_input::release, 0, int16_t(state->pointer_x / 2), state->pointer_y};
}

// The box's part of the screen kept to be put back: whole bytes of the
// device across, as a block is put in whole bytes.
struct kept_screen {
    int16_t x = 0, y = 0;
    uint8_t* block = nullptr;
};

kept_screen keep_screen(const screen_area& box) {
    kept_screen k;
    k.x = int16_t(device_x(box.x1) & ~7);
    k.y = device_y(box.y1);
    const int16_t x2 = int16_t((device_x(int16_t(box.x2 + 1)) - 1) | 7);
    k.block = cut_block(k.x, k.y, x2, int16_t(device_y(int16_t(box.y2 + 1)) - 1));
    return k;
}

// Opens the box with its buttons, waits for a key or a click, closes it:
// the button chosen (0 the tick, 1 the cross), or -1 without memory.
int16_t run_box(const box_words& words, const picture_box_hooks& hooks, bool question) {
    const screen_area box = offset(hooks, 0, 0, box_width, box_height);
    const screen_area tick = offset(hooks, question ? tick_left : ok_left, button_top, button_width, button_height);
    const screen_area cross = offset(hooks, cross_left, button_top, button_width, button_height);
    if (hooks.pointer_off) hooks.pointer_off();
    kept_screen kept;
    if (!hooks.put_back) {
        kept = keep_screen(box);
        if (!kept.block) {
            if (hooks.pointer_on) hooks.pointer_on();
            beep();
            return -1;
        }
    }
    fill(box, face);
    thick_frame(box);
    draw_button(tick, draw_tick);
    if (question) draw_button(cross, draw_cross);
    show_words(box, words);
    if (hooks.pointer_on) hooks.pointer_on();
    if (hooks.settle) hooks.settle();
    say_words(words);

    own_reading reading;
    reading.down = (state->pointer_buttons & 1) != 0;
    bool pressed = false;
    int16_t chosen = -1;
    while (chosen < 0) {
        const box_input e = read_input(hooks, reading);
        if (e.kind == box_input::press) pressed = true;
        if (e.kind == box_input::release && pressed) {
            if (inside(tick, e.x, e.y)) chosen = 0;
            if (question && inside(cross, e.x, e.y)) chosen = 1;
        }
        if (e.kind != box_input::key) continue;
        const char letter = char(std::toupper(uint8_t(e.code & 0xFF)));
        if (e.code == key::enter || (question && letter == 'Y')) chosen = 0;
        if (e.code == key::escape) chosen = question ? 1 : 0;
        if (question && letter == 'N') chosen = 1;
    }

    stop_speaking();
    if (hooks.pointer_off) hooks.pointer_off();
    if (hooks.put_back) {
        hooks.put_back(box);
    } else {
        put_block(kept.x, kept.y, kept.block, put_copy);
        pc::dos_free(kept.block);
    }
    if (hooks.pointer_on) hooks.pointer_on();
    if (hooks.settle) hooks.settle();
    return chosen;
}

}  // namespace

bool ask_tick_or_cross(const box_words& words, const picture_box_hooks& hooks) {
    return run_box(words, hooks, true) == 0;
}

void tell_with_tick(const box_words& words, const picture_box_hooks& hooks) { run_box(words, hooks, false); }

}  // namespace lib
