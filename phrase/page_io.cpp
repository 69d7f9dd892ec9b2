// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing through DOS: whole-file reads with a limit, the save
// through the library's whole-or-nothing writer, and the dialogs set up for
// this program's pointer and colours.
#include "phrase/page_io.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "lib/file_save.h"
#include "lib/file_selector.h"
#include "lib/message_boxes.h"
#include "lib/mouse.h"
#include "lib/sound.h"
#include "lib/state.h"
#include "pc/pc.h"
#include "phrase/board.h"
#include "phrase/files.h"
#include "phrase/screen.h"
#include "phrase/sounds.h"
#include "phrase/state.h"
#include "phrase/word_pictures.h"
#include "phrase/words_report.h"

namespace phrase {

namespace {

// The dialogs' pointer when the program draws its own (Hercules with a mouse).
void own_hide_or(void (*routine)()) {
    if (lib::state->have_mouse != 0) pointer_off();
    else routine();
}
void own_show_or(void (*routine)()) {
    if (lib::state->have_mouse != 0) pointer_on();
    else routine();
}

lib::program_pointer dialog_pointer() {
    if (desk->pointer.own && lib::state->have_mouse != 0) return {pointer_off, poll_pointer, own_hide_or, own_show_or};
    return {};
}

int16_t dialog_colour() { return lib::state->video_mode == lib::mode_cga ? 3 : 15; }

lib::box_settings box_look() {
    lib::box_settings b;
    b.colour = dialog_colour();
    b.pointer = dialog_pointer();
    return b;
}

void tell(const char* line) {
    pointer_off();
    lib::show_message(line, box_look());
    pointer_on();
}

// Waits until the button is up, so the dialog's last click is not the board's.
void let_go() {
    if (lib::state->have_mouse == 0) return;
    do {
        poll_pointer();
    } while (lib::state->pointer_buttons & 1);
    lib::state->buttons_seen = 0;
}

const char* choose(const char* title, bool saving) {
    lib::file_selector_settings settings;
    settings.title = title;
    settings.mask = "*.TXT";
    settings.colour = dialog_colour();
    settings.pointer = dialog_pointer();
    settings.name_typed_at_once = true;  // to load as well as to save
    settings.saving = saving;
    settings.childs_box = true;
    settings.one_folder = true;  // the child's pages are kept beside PHRASE
    pointer_off();
    const char* chosen = lib::file_selector("", settings);
    pointer_on();
    let_go();
    return chosen && chosen[0] ? chosen : nullptr;
}

uint32_t read_whole(const char* path, uint8_t* buffer, uint32_t limit, bool* opened) {
    const int handle = pc::dos_open(path, pc::open_read);
    *opened = handle >= 0;
    if (handle < 0) return 0;
    const int32_t n = pc::dos_read(handle, buffer, limit);
    pc::dos_close(handle);
    return n > 0 ? uint32_t(n) : 0;
}

// The file's name without directory or extension ("CAT"); valid until the next call.
const char* stem_of(const char* path) {
    static char stem[9];
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == ':') base = p + 1;
    int n = 0;
    while (n < 8 && base[n] && base[n] != '.') {
        stem[n] = char(std::toupper(uint8_t(base[n])));
        ++n;
    }
    stem[n] = 0;
    return stem;
}

bool file_exists(const char* path) {
    pc::find_record found;
    return pc::dos_find_first(path, 0, found) == 0;
}

// The teacher's report beside the words file, written when there is
// something to tell, and rewritten when an old one would tell of lines since
// mended. The first screen's line says where it is.
void write_words_report(bool opened) {
    bool written = false;
    if (opened && (words_need_report(desk->list) || file_exists(words_report_file))) {
        auto* text = static_cast<char*>(pc::dos_alloc(words_report_most));
        if (text) {
            const uint32_t n = words_report(desk->list, text, words_report_most);
            written = lib::save_file(words_report_file, text, n) == lib::save_done;
        }
        pc::dos_free(text);
    }
    words_note(desk->list, opened, written, desk->words_note);
}

}  // namespace

void read_words() {
    // Read a piece at a time: the file may be far larger than the part read,
    // and a small machine has no room for that part whole.
    constexpr uint32_t piece = 2048;
    words_reader reader;
    start_words(reader, desk->list);
    auto* text = static_cast<uint8_t*>(pc::dos_alloc(piece));
    const int handle = text ? pc::dos_open(words_file, pc::open_read) : -1;
    const bool opened = handle >= 0;
    if (opened) {
        for (uint32_t total = 0; total <= words_file_limit;) {
            const int32_t n = pc::dos_read(handle, text, piece);
            if (n <= 0) break;
            read_words_part(reader, text, uint32_t(n), desk->list);
            total += uint32_t(n);
        }
        pc::dos_close(handle);
    }
    pc::dos_free(text);
    finish_words(reader, desk->list);
    check_word_pictures(desk->list);
    write_words_report(opened);
}

void save_page() {
    const char* path = choose("Save my page", true);
    if (!path) return;
    char name[160];
    std::snprintf(name, sizeof name, "%s", path);
    if (!std::strchr(std::strrchr(name, '\\') ? std::strrchr(name, '\\') : name, '.') &&
        std::strlen(name) + 4 < sizeof name)
        std::strcat(name, ".TXT");
    // A page of the child's own is replaced only when the child says so.
    const int attributes = pc::dos_file_attributes(name);
    if (attributes >= 0 && (attributes & pc::attr_read_only) == 0) {
        char question[lib::box_line_limit + 1];
        std::snprintf(question, sizeof question, "Put the new page over %s?", stem_of(name));
        pointer_off();
        const bool yes = lib::ask_tick_or_cross(question, box_look());
        pointer_on();
        let_go();
        if (!yes) return;
    }
    char text[page_text_most];
    const uint32_t n = page_to_text(desk->sheet_page, text);
    bool old_file = false;
    const lib::save_result r = lib::save_file(name, text, n, &old_file);
    if (r != lib::save_done) {
        lib::beep();
        tell(lib::save_refusal_text(r, old_file));
        return;
    }
    desk->page_changed = false;
    play_tick();
}

void load_page() {
    const char* path = choose("Load my page", false);
    if (!path) return;
    // The box does not list the suite's files, but a name may still be typed.
    const int attributes = pc::dos_file_attributes(path);
    if (attributes >= 0 && (attributes & pc::attr_read_only) != 0) {
        lib::beep();
        tell("That file is PHRASE's own.");
        return;
    }
    auto* text = static_cast<uint8_t*>(pc::dos_alloc(page_file_limit));
    bool opened = false;
    const uint32_t n = text ? read_whole(path, text, page_file_limit, &opened) : 0;
    if (!opened) {
        pc::dos_free(text);
        lib::beep();
        tell("Cannot read that file");
        return;
    }
    page_from_text(text, n, picture_count, desk->sheet_page);
    pc::dos_free(text);
    desk->page_changed = false;
    desk->cursor_row = 0;
    desk->cursor_column = 0;
    pointer_off();
    draw_board();
    pointer_on();
}

bool leave_unsaved() {
    pointer_off();
    const bool leave = lib::ask_tick_or_cross("Leave without saving?", box_look());
    pointer_on();
    let_go();
    return leave;
}

}  // namespace phrase
