// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes over the canvas, composed as a grid of paints (white face, black
// frames, icons from the stamp sheet) and shown in one piece; their text is
// written on top. Mouse, Space and Enter work on their buttons, and each has
// its keys.
#include "inkpot/boxes.h"

#include <cctype>
#include <cstring>

#include "inkpot/input.h"
#include "inkpot/picture.h"
#include "inkpot/screen.h"
#include "inkpot/state.h"
#include "lib/picture_box.h"

namespace inkpot {

namespace {

constexpr uint8_t face = 0, edge = 1;

struct box_rect {
    int16_t x1, y1, x2, y2;  // logical screen, corners included
    bool contains(int16_t x, int16_t y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

// The picture box's left edge: its middle is the canvas's.
constexpr int16_t picture_box_left = 48;
constexpr box_rect chooser_box{96, 36, 263, 147};
constexpr box_rect save_button{108, 52, 175, 131}, open_button{184, 52, 251, 131};
constexpr box_rect name_button{108, 133, 175, 145};  // the file selector, a name typed

box_rect stamp_cell(int n) {
    const int16_t x = int16_t(104 + 40 * (n % 4)), y = int16_t(44 + 34 * (n / 4));
    return {x, y, int16_t(x + 31), int16_t(y + 31)};
}

// The grid being composed, in the shared block: one byte a logical pixel.
struct grid {
    box_rect at;
    uint8_t* cells;
    int16_t width() const { return int16_t(at.x2 - at.x1 + 1); }
    void fill(const box_rect& r, uint8_t paint) {
        for (int y = r.y1; y <= r.y2; ++y)
            std::memset(cells + (y - at.y1) * width() + (r.x1 - at.x1), paint,
                        size_t(r.x2 - r.x1 + 1));
    }
    void frame(const box_rect& r, int thickness) {
        for (int t = 0; t < thickness; ++t) {
            const box_rect o{int16_t(r.x1 + t), int16_t(r.y1 + t), int16_t(r.x2 - t),
                             int16_t(r.y2 - t)};
            fill({o.x1, o.y1, o.x2, o.y1}, edge);
            fill({o.x1, o.y2, o.x2, o.y2}, edge);
            fill({o.x1, o.y1, o.x1, o.y2}, edge);
            fill({o.x2, o.y1, o.x2, o.y2}, edge);
        }
    }
    // Sheet picture n centred in r.
    void icon(const box_rect& r, int n) {
        const int left = (r.x1 + r.x2 + 1 - sheet_cell) / 2, top = (r.y1 + r.y2 + 1 - sheet_cell) / 2;
        for (int j = 0; j < sheet_cell; ++j)
            for (int i = 0; i < sheet_cell; ++i) {
                const uint8_t v = ink->sheet[j * sheet_width + n * sheet_cell + i];
                if (v) cells[(top + j - at.y1) * width() + left + i - at.x1] = uint8_t(v - 1);
            }
    }
    void button(const box_rect& r, int n) {
        fill(r, face);
        frame(r, 2);
        if (n >= 0) icon(r, n);
    }
};

grid start_box(const box_rect& at) {
    grid g{at, ink->block};
    g.fill(at, face);
    g.frame(at, 2);
    return g;
}

void show_box(const grid& g) {
    pointer_off();
    show_paints(g.at.x1, g.at.y1, g.width(), int16_t(g.at.y2 - g.at.y1 + 1), g.cells, g.width());
}

// The picture back where the box was.
void close_box(const box_rect& at) {
    pointer_off();
    area a;
    grow(a, at.x1 - canvas_x, at.y1, at.x2 - canvas_x, at.y2);
    show_picture_area(ink->picture, a);
    pointer_on();
    let_go();
}

// Waits for a click (its release, so that it does not go on into the canvas)
// or a key; returns the key (0 for a click) and the click's place.
// A release counts only after a press seen here: the button that opened the
// box may still be down.
uint16_t wait_for_answer(int16_t& x, int16_t& y) {
    bool pressed = false;
    for (;;) {
        const input_event e = next_event();
        if (e.kind == event_key) return e.key;
        if (e.kind == event_press) pressed = true;
        if (e.kind == event_release && pressed) {
            x = e.x;
            y = e.y;
            return 0;
        }
    }
}

char upper_key(uint16_t key) { return char(std::toupper(uint8_t(key & 0xFF))); }

// The picture box over the canvas: INKPOT's pointer and input, the picture
// put back where it stood.
lib::box_input next_box_input() {
    const input_event e = next_event();
    switch (e.kind) {
        case event_key: return {lib::box_input::key, e.key};
        case event_press: return {lib::box_input::press, 0, e.x, e.y};
        case event_release: return {lib::box_input::release, 0, e.x, e.y};
        default: return {};
    }
}

void put_picture_back(const lib::screen_area& at) {
    area a;
    grow(a, at.x1 - canvas_x, at.y1, at.x2 - canvas_x, at.y2);
    show_picture_area(ink->picture, a);
}

lib::picture_box_hooks picture_box_hooks() {
    lib::picture_box_hooks hooks;
    hooks.pointer_off = pointer_off;
    hooks.pointer_on = pointer_on;
    hooks.next_input = next_box_input;
    hooks.put_back = put_picture_back;
    hooks.settle = let_go;
    hooks.left = picture_box_left;
    return hooks;
}


}  // namespace

bool ask(const char* question, const char* second_line, const char* clip) {
    return lib::ask_tick_or_cross({question, second_line, {clip}}, picture_box_hooks());
}

void tell(const char* message, const char* clip, const char* second_clip) {
    lib::tell_with_tick({message, nullptr, {clip, second_clip}}, picture_box_hooks());
}

int16_t choose_stamp() {
    grid g = start_box(chooser_box);
    for (int n = 0; n < stamp_count; ++n) {
        g.button(stamp_cell(n), n);
    }
    show_box(g);
    const box_rect current = stamp_cell(ink->stamp);
    show_frame(frame_stamp, current.x1, current.y1, current.x2, current.y2);
    pointer_on();
    let_go();
    int16_t chosen = -1;
    for (;;) {
        int16_t x = 0, y = 0;
        const uint16_t key = wait_for_answer(x, y);
        if (key == lib::key::escape) break;
        if (key == lib::key::enter) {
            // Enter chooses the stamp under the pointer.
            x = ink->pointer_x;
            y = ink->pointer_y;
        } else if (key != 0) {
            continue;
        }
        if (!chooser_box.contains(x, y)) break;
        for (int n = 0; n < stamp_count; ++n)
            if (stamp_cell(n).contains(x, y)) chosen = int16_t(n);
        if (chosen >= 0) break;
    }
    close_box(chooser_box);
    return chosen;
}

files_choice choose_files_action() {
    grid g = start_box(chooser_box);
    g.button(save_button, -1);
    g.icon({save_button.x1, int16_t(save_button.y1 + 8), save_button.x2, int16_t(save_button.y1 + 55)},
           icon_save);
    g.button(name_button, -1);
    g.button(open_button, -1);
    g.icon({open_button.x1, int16_t(open_button.y1 + 8), open_button.x2, int16_t(open_button.y1 + 55)},
           icon_open);
    show_box(g);
    show_text_centred(save_button.x1, save_button.x2, 110, "Save");
    show_text_centred(open_button.x1, open_button.x2, 110, "Open");
    show_text_centred(name_button.x1, name_button.x2, 136, "Name");
    pointer_on();
    let_go();
    files_choice choice = files_cancel;
    for (;;) {
        int16_t x = 0, y = 0;
        const uint16_t key = wait_for_answer(x, y);
        if (key == lib::key::escape) break;
        if (upper_key(key) == 'S') {
            choice = files_save;
            break;
        }
        if (upper_key(key) == 'O') {
            choice = files_open;
            break;
        }
        if (upper_key(key) == 'N') {
            choice = files_name;
            break;
        }
        if (key == lib::key::enter) {
            x = ink->pointer_x;
            y = ink->pointer_y;
        } else if (key != 0) {
            continue;
        }
        if (save_button.contains(x, y)) choice = files_save;
        if (open_button.contains(x, y)) choice = files_open;
        if (name_button.contains(x, y)) choice = files_name;
        break;
    }
    close_box(chooser_box);
    return choice;
}

}  // namespace inkpot
