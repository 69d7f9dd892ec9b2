// SPDX-License-Identifier: GPL-3.0-or-later
// Save and Open: the picture's name chosen in the library's file selector
// (".IFF" added to a name without an extension), the file written or read, a
// tune when the picture is kept, and the refusal beep and one line when not.
#include "inkpot/files.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "inkpot/boxes.h"
#include "inkpot/input.h"
#include "inkpot/picture_file.h"
#include "inkpot/screen.h"
#include "inkpot/state.h"
#include "lib/file_save.h"
#include "lib/file_selector.h"
#include "lib/mouse.h"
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
    // The pointer where the selector left it, and no press of its own left over.
    if (lib::state->have_mouse != 0) {
        lib::read_pointer();
        ink->pointer_x = int16_t(lib::state->pointer_x / 2);
        ink->pointer_y = lib::state->pointer_y;
        ink->mouse_x = ink->pointer_x;
        ink->mouse_y = ink->pointer_y;
    }
    pointer_on();
    let_go();
    if (!chosen || !chosen[0]) return false;
    std::snprintf(path, 160, "%s", chosen);
    add_picture_extension(path, 160);
    return true;
}

// The file's name without its directory and extension: "CAT".
void picture_name(const char* path, char* name) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == ':') base = p + 1;
    int n = 0;
    while (n < 8 && base[n] && base[n] != '.') {
        name[n] = char(std::toupper(uint8_t(base[n])));
        ++n;
    }
    name[n] = 0;
}

}  // namespace

void save_by_name() {
    char path[160];
    if (!choose_file("Save picture", true, path)) return;
    // A picture of the child's own is replaced only when the child says so.
    const int attributes = pc::dos_file_attributes(path);
    if (attributes >= 0 && (attributes & pc::attr_read_only) == 0) {
        char name[13] = {};
        picture_name(path, name);
        char line[24];
        std::snprintf(line, sizeof line, "in place of %s?", name);
        if (!ask("Put the new picture", line, "b_picrep")) return;
    }
    bool old_file = false;
    const lib::save_result result = save_picture(path, &old_file);
    if (result == lib::save_done) {
        ink->unsaved = false;
        ink->undo_unsaved = true;  // the step before is not what the file holds
        saved_tune();
    } else {
        lib::beep();
        const char* clips[2];
        lib::save_refusal_clips(result, old_file, clips);
        tell(lib::save_refusal_text(result, old_file), clips[0], clips[1]);
    }
}

void open_by_name() {
    char path[160];
    if (!choose_file("Open picture", false, path)) return;
    bool no_colours = false;
    if (open_picture(path, &no_colours)) {
        ink->unsaved = false;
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

}  // namespace inkpot
