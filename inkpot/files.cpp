// SPDX-License-Identifier: GPL-3.0-or-later
// Save and Open: a save at once under the picture's own name (made for a new
// picture), the shelf of the child's pictures to open one, and the library's
// file selector for a name typed or another folder; the file written or read,
// a tune when the picture is kept, and the refusal beep and one line when not.
#include "inkpot/files.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "inkpot/boxes.h"
#include "inkpot/input.h"
#include "inkpot/paints.h"
#include "inkpot/picture_file.h"
#include "inkpot/screen.h"
#include "inkpot/state.h"
#include "lib/display.h"
#include "lib/file_save.h"
#include "lib/file_selector.h"
#include "lib/mouse.h"
#include "lib/shelf.h"
#include "lib/sound.h"
#include "lib/state.h"
#include "pc/pc.h"

namespace inkpot {

namespace {

void saved_tune() {
    static const unsigned notes[3][2] = {{523, 60}, {659, 60}, {784, 120}};
    for (const auto& n : notes) {
        pc::sound(n[0]);
        pc::delay(n[1]);
    }
    pc::nosound();
}

// The selector's pointer when the program draws its own (Hercules with a
// mouse): the arrow follows the driver's position.
void own_pointer_off() { erase_own_pointer(); }
void own_pointer_poll() {
    lib::read_pointer();
    if (!ink->pointer_drawn) return;
    const int16_t x = int16_t(lib::state->pointer_x / 2), y = lib::state->pointer_y;
    if (x == ink->drawn_x && y == ink->drawn_y) return;
    erase_own_pointer();
    ink->pointer_x = x;
    ink->pointer_y = y;
    draw_own_pointer();
}
void own_pointer_hide_or(void (*routine)()) {
    if (lib::state->have_mouse != 0)
        erase_own_pointer();
    else
        routine();
}
void own_pointer_show_or(void (*routine)()) {
    if (lib::state->have_mouse != 0)
        draw_own_pointer();
    else
        routine();
}

// The picture back under the pointer after a dialog of the library: where
// the mouse left it, and no press of the dialog's left over.
void back_from_dialog() {
    if (lib::state->have_mouse != 0) {
        lib::read_pointer();
        ink->pointer_x = int16_t(lib::state->pointer_x / 2);
        ink->pointer_y = lib::state->pointer_y;
        ink->mouse_x = ink->pointer_x;
        ink->mouse_y = ink->pointer_y;
    }
    pointer_on();
    let_go();
}

// The chosen file's full path in `path` (160 bytes); false when none was chosen.
bool choose_file(const char* title, bool saving, char* path) {
    lib::file_selector_settings settings;
    settings.name_typed_at_once = true;  // to open as well as to save
    settings.saving = saving;
    settings.childs_box = true;
    settings.title = title;
    settings.mask = "*.IFF";
    settings.colour = lib::state->video_mode == lib::mode_cga ? 3 : 15;
    if (ink->own_pointer && lib::state->have_mouse != 0)
        settings.pointer = {own_pointer_off, own_pointer_poll, own_pointer_hide_or,
                            own_pointer_show_or};
    pointer_off();
    const char* chosen = lib::file_selector("", settings);
    back_from_dialog();
    if (!chosen || !chosen[0]) return false;
    std::snprintf(path, 160, "%s", chosen);
    add_picture_extension(path, 160);
    return true;
}

// Saves under `path`, asking first when a picture of the child's is there.
void save_to(const char* path) {
    const int attributes = pc::dos_file_attributes(path);
    if (attributes >= 0 && (attributes & pc::attr_read_only) == 0) {
        char name[9] = {};
        lib::file_stem(path, name);
        char line[24];
        std::snprintf(line, sizeof line, "in place of %s?", name);
        if (!ask("Put the new picture", line, "b_picrep")) return;
    }
    bool old_file = false;
    const lib::save_result result = save_picture(path, &old_file);
    if (result == lib::save_done) {
        ink->unsaved = false;
        ink->undo_unsaved = true;  // the step before is not what the file holds
        std::snprintf(ink->file_path, sizeof ink->file_path, "%s", path);
        // Seen as well as heard: the Files button framed while the tune plays
        // (Hercules: turned to its negative, as a frame there is one thin
        // dark line beside the button's own edge).
        pointer_off();
        const bool hgc = lib::state->video_mode == lib::mode_hgc;
        if (hgc) invert_area(0, 161, 19, 183);
        else show_frame(frame_saved, 0, 161, 19, 183);
        saved_tune();
        pc::delay(160);
        if (hgc) invert_area(0, 161, 19, 183);
        else hide_frame(frame_saved);
        pointer_on();
    } else {
        lib::beep();
        const char* clips[2];
        lib::save_refusal_clips(result, old_file, clips);
        tell(lib::save_refusal_text(result, old_file), clips[0], clips[1]);
    }
}

// The picture file at `path` decoded into the preview; false when it cannot be.
bool read_preview(const char* path) {
    const int handle = pc::dos_open(path, pc::open_read);
    if (handle < 0) return false;
    const int32_t size = pc::dos_file_length(handle);
    bool ok = size > 0 && uint32_t(size) <= largest_picture_file && uint32_t(size) <= ink->block_bytes;
    if (ok) ok = pc::dos_read(handle, ink->block, uint32_t(size)) == size;
    pc::dos_close(handle);
    return ok && decode_picture(ink->block, uint32_t(size), ink->preview);
}

void open_from(const char* path) {
    // One click on the shelf must not throw away a drawing not saved yet;
    // a file that cannot be opened only says so.
    if (ink->unsaved && read_preview(path) && !ask("Leave without saving?", nullptr, "b_leave")) return;
    bool no_colours = false;
    if (open_picture(path, &no_colours)) {
        ink->unsaved = false;
        std::snprintf(ink->file_path, sizeof ink->file_path, "%s", path);
        pointer_off();
        show_whole_picture(ink->picture);
        pointer_on();
    } else {
        lib::beep();
        if (no_colours)
            tell("That picture has no colours.", "b_nocol");
        else
            tell("That picture cannot be opened.", "b_noopen");
    }
}

// A tile's small picture: the file decoded beside the picture and each
// block of it shown by its strongest paint, so that a thin line stays.
bool draw_picture_tile(const char* path, int16_t x, int16_t y) {
    if (!read_preview(path)) return false;
    constexpr int w = lib::shelf_picture_width, h = lib::shelf_picture_height;
    static uint8_t small[w * h];
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx) {
            const int x1 = tx * picture_width / w, x2 = (tx + 1) * picture_width / w;
            const int y1 = ty * picture_height / h, y2 = (ty + 1) * picture_height / h;
            int counts[paint_count] = {};
            for (int py = y1; py < y2; ++py)
                for (int px = x1; px < x2; ++px) ++counts[ink->preview[py * picture_width + px] & 15];
            // The paper gives way to any paint that covers a sixth of the block.
            const int block = (x2 - x1) * (y2 - y1);
            int best = -1;
            for (int p = 0; p < paint_count; ++p)
                if (p != paper && counts[p] * 6 >= block && (best < 0 || counts[p] > counts[best])) best = p;
            if (best < 0) {
                best = paper;
                for (int p = 0; p < paint_count; ++p)
                    if (counts[p] > counts[best]) best = p;
            }
            small[ty * w + tx] = uint8_t(best);
        }
    if (lib::state->video_mode == lib::mode_ega) lib::reset_ega_registers();
    show_paints(x, y, w, h, small, w);
    return true;
}

}  // namespace

// The shelf in this adapter's colours: white tiles framed in black on the
// grey of the plain screen, the highlight of the current tool as the frame.
lib::shelf_settings picture_shelf() {
    lib::shelf_settings s;
    s.mask = "*.IFF";
    s.empty_text = "No pictures yet";
    switch (lib::state->video_mode) {
        case lib::mode_cga: s.colours = {1, 3, 0, 0, 2}; break;
        case lib::mode_ega: s.colours = {7, 15, 0, 0, 12}; break;
        default: s.colours = {0, 1, 1, 0, 0}; break;  // a dark frame inside the lit tile
    }
    if (ink->own_pointer && lib::state->have_mouse != 0)
        s.pointer = {own_pointer_off, own_pointer_poll, own_pointer_hide_or, own_pointer_show_or};
    s.draw_tile = draw_picture_tile;
    return s;
}

void save_by_name() {
    char path[160];
    if (!choose_file("Save picture", true, path)) return;
    save_to(path);
}

void open_by_name() {
    char path[160];
    if (!choose_file("Open picture", false, path)) return;
    open_from(path);
}

void save_at_once() {
    char path[160];
    if (ink->file_path[0]) {
        std::snprintf(path, sizeof path, "%s", ink->file_path);
    } else if (!lib::make_shelf_name("PIC", ".IFF", path)) {
        lib::beep();
        tell("No more names: use Name.", nullptr);
        return;
    }
    save_to(path);
}

void open_from_shelf(void (*redraw)()) {
    lib::shelf_settings s = picture_shelf();
    s.redraw = redraw;
    pointer_off();
    char path[lib::shelf_path_most];
    const lib::shelf_answer answer = lib::shelf(s, path);
    back_from_dialog();
    if (answer == lib::shelf_chosen) open_from(path);
    if (answer == lib::shelf_files) open_by_name();
}

}  // namespace inkpot
