// SPDX-License-Identifier: GPL-3.0-or-later
// The shelf: the program's own folder listed, a page of tiles drawn (the
// program draws each small picture), and the child's keys and clicks until a
// tile, the file selector or Back is chosen.
#include "lib/shelf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "lib/graphics.h"
#include "lib/key_codes.h"
#include "lib/logical_screen.h"
#include "lib/own_files.h"
#include "lib/shapes.h"
#include "lib/sound.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/text_window.h"
#include "lib/video.h"
#include "pc/pc.h"

namespace lib {

namespace {

// Logical places, corners included.
struct place {
    int16_t x1, y1, x2, y2;
    bool contains(int16_t x, int16_t y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

// A tile: its frame 4 pixels round the small picture and a name line under it.
constexpr int16_t tile_width = shelf_picture_width + 8, tile_height = 58;
constexpr int16_t ring = 3;  // the focus frame's thickness, inside the edge
constexpr int16_t strip_y = 179;  // the keys' strip below the tiles
constexpr place back_key{4, 182, 43, 197}, next_key{48, 182, 87, 197};
constexpr place page_box{92, 182, 171, 197};
constexpr place files_key{196, 182, 251, 197}, close_key{256, 182, 315, 197};

place tile_place(int16_t slot) {
    const int16_t x = int16_t(4 + 80 * (slot % shelf_columns));
    const int16_t y = int16_t(1 + 60 * (slot / shelf_columns));
    return {x, y, int16_t(x + tile_width - 1), int16_t(y + tile_height - 1)};
}

bool on_hgc() { return state->video_mode == mode_hgc; }

void fill(const place& p, int16_t colour) { fill_area({p.x1, p.y1, p.x2, p.y2}, colour); }

void frame(const place& p, int16_t colour) {
    fill({p.x1, p.y1, p.x2, p.y1}, colour);
    fill({p.x1, p.y2, p.x2, p.y2}, colour);
    fill({p.x1, p.y1, p.x1, p.y2}, colour);
    fill({p.x2, p.y1, p.x2, p.y2}, colour);
}

place inset(const place& p, int16_t d) {
    return {int16_t(p.x1 + d), int16_t(p.y1 + d), int16_t(p.x2 - d), int16_t(p.y2 - d)};
}

// 8x8 text (the wide glyphs on Hercules, on whole bytes) centred on p's
// columns at logical row y, in the text colour on paper.
void text_centred(const place& p, int16_t y, const char* text, const shelf_colours& c) {
    const int16_t n = int16_t(std::strlen(text));
    const int16_t glyph = on_hgc() ? 16 : 8;
    int16_t x = int16_t((device_x(p.x1) + device_x(int16_t(p.x2 + 1)) - n * glyph) / 2);
    if (on_hgc()) {
        x = int16_t(x & ~7);
        state->hgc_text_mode = c.text == 0 ? 4 : 0;
    } else {
        state->text_fg = c.text;
        state->text_bg = c.paper;
    }
    print_at_pixel(x, device_y(y), text);
}

void draw_key(const place& p, const char* label, const shelf_colours& c) {
    fill(p, c.paper);
    frame(p, c.edge);
    text_centred(p, int16_t((p.y1 + p.y2 + 1) / 2 - 4), label, c);
}

// The mark of a file that cannot be read: its picture's place crossed.
void draw_mark(int16_t x, int16_t y, const shelf_colours& c) {
    const place box{x, y, int16_t(x + shelf_picture_width - 1), int16_t(y + shelf_picture_height - 1)};
    fill(box, c.paper);
    frame(inset(box, 10), c.text);
    for (int16_t d = 0; d < 3; ++d) {
        const int16_t x1 = device_x(int16_t(box.x1 + 14 + d)), x2 = device_x(int16_t(box.x2 - 16 + d));
        const int16_t y1 = device_y(int16_t(box.y1 + 12)), y2 = device_y(int16_t(box.y2 - 12));
        if (state->video_mode == mode_ega) {
            ega_line(x1, y1, x2, y2, c.text, ega_replace);
            ega_line(x1, y2, x2, y1, c.text, ega_replace);
        } else {
            graphics_set_colour(c.text);
            graphics_line(x1, y1, x2, y2);
            graphics_line(x1, y2, x2, y1);
        }
    }
}

// The tile's edge, and inside it the focus frame or paper.
void draw_ring(const place& tile, bool focused, const shelf_colours& c) {
    frame(tile, c.edge);
    for (int16_t d = 1; d <= ring; ++d) frame(inset(tile, d), focused ? c.focus : c.paper);
}

void draw_tile(const shelf_settings& s, const shelf_entry& e, int16_t slot, bool focused) {
    const place t = tile_place(slot);
    fill(t, s.colours.paper);
    const int16_t px = int16_t(t.x1 + 4), py = int16_t(t.y1 + 4);
    const char* path = own_file_path(e.name);
    char whole[shelf_path_most];
    std::snprintf(whole, sizeof whole, "%s", path);
    const bool drawn = s.draw_tile && s.draw_tile(whole, px, py);
    if (!drawn) draw_mark(px, py, s.colours);
    char stem[9];
    file_stem(e.name, stem);
    text_centred(t, int16_t(t.y1 + 46), stem, s.colours);
    // Last, over the name's blank rows where the Hercules glyphs reach it.
    draw_ring(t, focused, s.colours);
}

int16_t page_count(int16_t count) { return int16_t(count == 0 ? 1 : (count + shelf_tiles - 1) / shelf_tiles); }

void draw_strip(const shelf_settings& s, int16_t count, int16_t page) {
    fill({0, strip_y, 319, 199}, s.colours.wall);
    draw_key(back_key, "\x11", s.colours);
    draw_key(next_key, "\x10", s.colours);
    char pages[16];
    std::snprintf(pages, sizeof pages, "%d/%d", page + 1, page_count(count));
    draw_key(page_box, pages, s.colours);
    draw_key(files_key, "Files", s.colours);
    draw_key(close_key, "\x1B Back", s.colours);
}

// Newest first; files of the same two seconds by name backwards, so that
// PIC0002 comes before PIC0001 however fast they were saved.
bool newer(const shelf_entry& a, const shelf_entry& b) {
    if (a.date != b.date) return a.date > b.date;
    if (a.time != b.time) return a.time > b.time;
    return std::strcmp(a.name, b.name) > 0;
}

// One shelf on the screen: the list, the page shown and the framed tile.
struct open_shelf {
    const shelf_settings* settings = nullptr;
    shelf_entry* entries = nullptr;
    int16_t count = 0;
    int16_t page = 0;
    int16_t focus = 0;
};

void pointer_hidden(const open_shelf& o) {
    if (state->have_mouse != 0) pointer_off(o.settings->pointer);
}
void pointer_shown(const open_shelf& o) {
    if (state->have_mouse != 0) show_pointer_or(o.settings->pointer, [] {});
}

// The frame to entry `to`, turning the page when it lies on another.
void move_focus(open_shelf& o, int to) {
    if (o.count == 0) return;
    to = std::clamp(to, 0, o.count - 1);
    if (to == o.focus) {
        beep();
        return;
    }
    pointer_hidden(o);
    const int16_t page = int16_t(to / shelf_tiles);
    if (page != o.page) {
        o.page = page;
        o.focus = int16_t(to);
        draw_shelf_page(*o.settings, o.entries, o.count, o.page, o.focus);
    } else {
        draw_ring(tile_place(int16_t(o.focus % shelf_tiles)), false, o.settings->colours);
        o.focus = int16_t(to);
        draw_ring(tile_place(int16_t(o.focus % shelf_tiles)), true, o.settings->colours);
    }
    pointer_shown(o);
}

void turn_page(open_shelf& o, int by) {
    const int page = o.page + by;
    if (o.count == 0 || page < 0 || page >= page_count(o.count)) {
        beep();
        return;
    }
    move_focus(o, page * shelf_tiles);
}

// What a click or key asks for.
enum shelf_act { act_none, act_open, act_files, act_close, act_page_back, act_page_next };

// What is at a logical place; a tile's entry in `entry`.
shelf_act act_at(const open_shelf& o, int16_t x, int16_t y, int16_t& entry) {
    if (back_key.contains(x, y)) return act_page_back;
    if (next_key.contains(x, y)) return act_page_next;
    if (files_key.contains(x, y)) return act_files;
    if (close_key.contains(x, y)) return act_close;
    for (int16_t slot = 0; slot < shelf_tiles; ++slot) {
        const int n = o.page * shelf_tiles + slot;
        if (n < o.count && tile_place(slot).contains(x, y)) {
            entry = int16_t(n);
            return act_open;
        }
    }
    return act_none;
}

shelf_act act_on_key(open_shelf& o, uint16_t key) {
    const uint8_t code = key::scan_of(key);
    const char ch = char(key & 0xFF);
    if (key == key::escape) return act_close;
    if (key == key::enter || key == key::space) return o.count > 0 ? act_open : act_none;
    if (ch == 'f' || ch == 'F') return act_files;
    // The arrows and page keys by their scan codes, the keypad's with Num Lock too.
    if (code == key::scan::left) move_focus(o, o.focus - 1);
    if (code == key::scan::right) move_focus(o, o.focus + 1);
    if (code == key::scan::up) move_focus(o, o.focus - shelf_columns);
    if (code == key::scan::down) move_focus(o, o.focus + shelf_columns);
    if (code == key::scan::page_up) turn_page(o, -1);
    if (code == key::scan::page_down) turn_page(o, 1);
    return act_none;
}

// The pointer in the logical 320x200.
int16_t pointer_logical_x() { return int16_t(state->pointer_x / 2); }

// The BIOS clock's ticks since midnight (18.2 a second).
uint32_t bios_ticks() { return pc::peek16(0x46C) | uint32_t(pc::peek16(0x46E)) << 16; }
// How long after the press that opened the shelf is let go a press is not
// yet a choice: the second click of a double click on Open lands here.
constexpr uint32_t quiet_ticks = 8;  // about 0.44 s

shelf_act wait_for_act(open_shelf& o, uint32_t quiet_from) {
    for (;;) {
        uint16_t key = 0;
        if (state->have_mouse != 0) {
            state->pointer_buttons = 0;
            poll_pointer(o.settings->pointer);
            if (state->pointer_buttons != 0) {
                // A click counts where it is let go, over what it pressed.
                const int16_t x = pointer_logical_x(), y = state->pointer_y;
                do poll_pointer(o.settings->pointer);
                while (state->pointer_buttons != 0);
                // (A clock gone past midnight reads as long past.)
                if (bios_ticks() - quiet_from < quiet_ticks) continue;
                int16_t pressed = -1, released = -2;
                const shelf_act at_press = act_at(o, x, y, pressed);
                const shelf_act a = act_at(o, pointer_logical_x(), state->pointer_y, released);
                if (a == act_none || a != at_press || (a == act_open && pressed != released)) continue;
                if (a == act_page_back || a == act_page_next) {
                    turn_page(o, a == act_page_back ? -1 : 1);
                    continue;
                }
                if (a == act_open) o.focus = released;
                return a;
            }
            if (!pc::bios_key_ready(&key)) continue;
        }
        key = pc::bios_read_key();
        const shelf_act a = act_on_key(o, key);
        if (a != act_none) return a;
    }
}

}  // namespace

void file_stem(const char* path, char* stem) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == ':') base = p + 1;
    int n = 0;
    while (n < 8 && base[n] && base[n] != '.') {
        stem[n] = char(std::toupper(uint8_t(base[n])));
        ++n;
    }
    stem[n] = 0;
}

int16_t read_shelf(const char* mask, shelf_entry* entries, int16_t most) {
    char pattern[shelf_path_most];
    std::snprintf(pattern, sizeof pattern, "%s", own_file_path(mask));
    int16_t count = 0;
    pc::find_record r;
    constexpr int not_the_childs =
        pc::attr_read_only | pc::attr_hidden | pc::attr_system | pc::attr_directory | pc::attr_volume;
    // The `most` newest of however many there are: once the list is full, a
    // newer file takes the place of the oldest kept (the heap's top).
    for (int found = pc::dos_find_first(pattern, 0, r); found == 0 && most > 0;
         found = pc::dos_find_next(r)) {
        if ((r.attribute & not_the_childs) != 0) continue;
        shelf_entry e;
        std::snprintf(e.name, sizeof e.name, "%s", r.name);
        e.date = r.date;
        e.time = r.time;
        if (count < most) {
            entries[count++] = e;
            std::push_heap(entries, entries + count, newer);
        } else if (newer(e, entries[0])) {
            std::pop_heap(entries, entries + count, newer);
            entries[count - 1] = e;
            std::push_heap(entries, entries + count, newer);
        }
    }
    std::sort(entries, entries + count, newer);
    return count;
}

void draw_shelf_page(const shelf_settings& s, const shelf_entry* entries, int16_t count,
                     int16_t page, int16_t focus) {
    const kept_text_settings kept;
    fill({0, 0, 319, int16_t(strip_y - 1)}, s.colours.wall);
    if (count == 0) {
        const place note{60, 70, 259, 105};
        fill(note, s.colours.paper);
        frame(note, s.colours.edge);
        text_centred(note, 84, s.empty_text, s.colours);
    }
    for (int16_t slot = 0; slot < shelf_tiles; ++slot) {
        const int n = page * shelf_tiles + slot;
        if (n >= count) break;
        draw_tile(s, entries[n], slot, n == focus);
    }
    draw_strip(s, count, page);
}

bool make_shelf_name(const char* prefix, const char* extension, char* path) {
    // Which of the 9999 numbers are taken, one bit each.
    static uint8_t taken[10000 / 8 + 1];
    std::memset(taken, 0, sizeof taken);
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "%s*%s", prefix, extension);
    char whole[shelf_path_most];
    std::snprintf(whole, sizeof whole, "%s", own_file_path(pattern));
    const size_t prefix_length = std::strlen(prefix);
    int highest = 0;
    pc::find_record r;
    constexpr int every = pc::attr_read_only | pc::attr_hidden | pc::attr_system | pc::attr_directory;
    for (int found = pc::dos_find_first(whole, every, r);
         found == 0; found = pc::dos_find_next(r)) {
        const char* digits = r.name + prefix_length;
        int n = 0, d = 0;
        while (d < 4 && std::isdigit(uint8_t(digits[d]))) n = n * 10 + (digits[d++] - '0');
        if (d != 4 || digits[4] != '.') continue;
        taken[n / 8] = uint8_t(taken[n / 8] | (1 << (n % 8)));
        highest = std::max(highest, n);
    }
    int chosen = highest + 1;
    if (chosen > 9999)
        for (chosen = 1; chosen <= 9999 && (taken[chosen / 8] & (1 << (chosen % 8))); ++chosen) {
        }
    if (chosen > 9999) return false;
    char name[16];
    std::snprintf(name, sizeof name, "%s%04d%s", prefix, chosen, extension);
    std::snprintf(path, shelf_path_most, "%s", own_file_path(name));
    return true;
}

shelf_answer shelf(const shelf_settings& settings, char* path) {
    path[0] = 0;
    open_shelf o;
    o.settings = &settings;
    o.entries = static_cast<shelf_entry*>(pc::dos_alloc(sizeof(shelf_entry) * shelf_most));
    if (o.entries == nullptr) {
        beep();
        return shelf_closed;
    }
    o.count = read_shelf(settings.mask, o.entries, shelf_most);
    // The press that opened the shelf may still be held: its release is not
    // a click here (it would land on Back), nor is a press soon after it.
    if (state->have_mouse != 0) {
        do poll_pointer(settings.pointer);
        while (state->pointer_buttons & 1);
    }
    const uint32_t quiet_from = bios_ticks();
    pointer_hidden(o);
    draw_shelf_page(settings, o.entries, o.count, 0, 0);
    pointer_shown(o);
    const shelf_act act = wait_for_act(o, quiet_from);
    if (act == act_open) std::snprintf(path, shelf_path_most, "%s", own_file_path(o.entries[o.focus].name));
    pc::dos_free(o.entries);
    pointer_hidden(o);
    if (settings.redraw) settings.redraw();
    pointer_shown(o);
    state->last_key = 0;
    return act == act_open ? shelf_chosen : act == act_files ? shelf_files : shelf_closed;
}

}  // namespace lib
