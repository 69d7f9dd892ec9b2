// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing through DOS: whole-file reads with a limit, the save
// through the library's whole-or-nothing writer (at once under the page's own
// name, or one typed in the file selector), the shelf of the child's pages,
// and the dialogs set up for this program's pointer and colours.
#include "phrase/page_io.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "lib/file_read.h"
#include "lib/file_save.h"
#include "lib/file_selector.h"
#include "lib/picture_box.h"
#include "lib/mouse.h"
#include "lib/shelf.h"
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
    // With a mouse the program's own pointer is used and the library's routine is not called.
    if (lib::state->have_mouse != 0) pointer_off();
    else routine();
}
void own_show_or(void (*routine)()) {
    if (lib::state->have_mouse != 0) pointer_on();
    else routine();
}

lib::program_pointer dialog_pointer() {
    // These replace the library's pointer routines only where the program draws its own; start_up
    // decides that in desk->pointer.own.
    if (desk->pointer.own && lib::state->have_mouse != 0) return {pointer_off, poll_pointer, own_hide_or, own_show_or};
    return {};
}

// CGA has four colours, so 3 is its highest; the other modes take 15.
int16_t dialog_colour() { return lib::state->video_mode == lib::mode_cga ? 3 : 15; }

// The picture box over the board, with this program's pointer.
lib::picture_box_hooks box_hooks() {
    lib::picture_box_hooks hooks;
    hooks.pointer_off = pointer_off;
    hooks.pointer_on = pointer_on;
    hooks.poll_pointer = poll_pointer;
    return hooks;
}

void tell(const char* line, const char* clip, const char* second_clip = nullptr) {
    lib::tell_with_tick({line, nullptr, {clip, second_clip}}, box_hooks());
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
    desk->list.picture_problem = picture_file_problem;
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

namespace {

// Saves the page under `path`, asking first when a page of the child's is there.
void save_to(const char* path) {
    const int attributes = pc::dos_file_attributes(path);
    if (attributes >= 0 && (attributes & pc::attr_read_only) == 0) {
        char stem[9];
        lib::file_stem(path, stem);
        char question[40];
        std::snprintf(question, sizeof question, "Put the new page over %s?", stem);
        const bool yes = lib::ask_tick_or_cross({question, nullptr, {"b_pagrep"}}, box_hooks());
        let_go();
        if (!yes) return;
    }
    char text[page_text_most];
    const uint32_t n = page_to_text(desk->sheet_page, text);
    bool old_file = false;
    const lib::save_result r = lib::save_file(path, text, n, &old_file);
    if (r != lib::save_done) {
        lib::beep();
        const char* clips[2];
        lib::save_refusal_clips(r, old_file, clips);
        tell(lib::save_refusal_text(r, old_file), clips[0], clips[1]);
        return;
    }
    std::snprintf(desk->page_path, sizeof desk->page_path, "%s", path);
    desk->page_changed = false;
    // Seen as well as heard: the SAVE key lit while the tick plays.
    pointer_off();
    draw_key(command_key(command_save), "SAVE", true);
    play_tick();
    pc::delay(300);
    draw_key(command_key(command_save), "SAVE");
    pointer_on();
}

void load_from(const char* path) {
    // One click on the shelf must not throw away a page not saved yet.
    if (desk->page_changed && !leave_unsaved()) return;
    // The box does not list the suite's files, but a name may still be typed.
    const int attributes = pc::dos_file_attributes(path);
    if (attributes >= 0 && (attributes & pc::attr_read_only) != 0) {
        lib::beep();
        tell("That file is PHRASE's own.", "b_own");
        return;
    }
    auto* text = static_cast<uint8_t*>(pc::dos_alloc(page_file_limit));
    bool opened = false;
    const uint32_t n = text ? lib::read_whole_file(path, text, page_file_limit, &opened) : 0;
    if (!opened) {
        pc::dos_free(text);
        lib::beep();
        tell("Cannot read that file", "b_noopen");
        return;
    }
    page_from_text(text, n, picture_count, desk->sheet_page);
    pc::dos_free(text);
    // A page naming the suite's own art as its stamp (typed in an editor)
    // loads without it.
    if (desk->sheet_page.stamp.file[0] && picture_file_problem(desk->sheet_page.stamp) == picture_suite_file)
        desk->sheet_page.stamp = picture_ref{};
    std::snprintf(desk->page_path, sizeof desk->page_path, "%s", path);
    desk->page_changed = false;
    desk->cursor_row = 0;
    desk->cursor_column = 0;
    pointer_off();
    draw_board();
    pointer_on();
}

void load_by_name() {
    const char* path = choose("Load my page", false);
    if (path) load_from(path);
}

// A page's tile: its first words in 8x8 text, wrapped at eight letters, and
// under a line of them its stamp when it has one.
bool draw_page_tile(const char* path, int16_t x, int16_t y) {
    auto* text = static_cast<uint8_t*>(pc::dos_alloc(page_file_limit));
    if (!text) return false;
    bool opened = false;
    const uint32_t n = lib::read_whole_file(path, text, page_file_limit, &opened);
    static page small;
    if (opened) page_from_text(text, n, picture_count, small);
    pc::dos_free(text);
    if (!opened) return false;
    constexpr int line_most = 8;
    const int lines = has_picture(small.stamp) ? 1 : 4;
    char line[line_most + 1] = {};
    int line_number = 0, used = 0;
    auto put_line = [&] {
        if (used > 0 && line_number < lines)
            put_text(int16_t(x + 2), int16_t(y + 1 + 10 * line_number), line, ink(ink_ink), ink(ink_paper));
        ++line_number;
        used = 0;
        std::memset(line, 0, sizeof line);
    };
    for (int r = 0; r < page_rows; ++r)
        for (int c = 0; c < page_columns;) {
            if (small.rows[r][c] == ' ') {
                ++c;
                continue;
            }
            int length = 0;
            while (c + length < page_columns && small.rows[r][c + length] != ' ') ++length;
            if (used > 0 && used + 1 + length > line_most) put_line();
            if (used > 0) line[used++] = ' ';
            for (int k = 0; k < length && used < line_most; ++k) line[used++] = small.rows[r][c + k];
            c += length;
        }
    put_line();
    put_picture(small.stamp, int16_t(x + 12), int16_t(y + 10));
    return true;
}

void redraw_all() {
    desk->keys_shown = false;  // the whole board, the letter keys with it
    draw_board();
}

lib::shelf_settings shelf_look() {
    lib::shelf_settings s;
    s.mask = "*.TXT";
    s.empty_text = "No pages yet";
    const bool hgc = lib::state->video_mode == lib::mode_hgc;
    // On Hercules the lit tile has a lit edge and the focus is dark inside it.
    s.colours = {ink(ink_wall), ink(ink_paper), hgc ? int16_t(1) : ink(ink_edge), ink(ink_ink),
                 hgc ? int16_t(0) : ink(ink_lit)};
    s.pointer = dialog_pointer();
    s.draw_tile = draw_page_tile;
    s.redraw = redraw_all;
    return s;
}

}  // namespace

void save_page() {
    char path[lib::shelf_path_most];
    if (desk->page_path[0]) {
        std::snprintf(path, sizeof path, "%s", desk->page_path);
    } else if (!lib::make_shelf_name("PAGE", ".TXT", path)) {
        lib::beep();
        tell("No more names: use NAME.", nullptr);
        return;
    }
    save_to(path);
}

void save_page_by_name() {
    const char* path = choose("Save my page", true);
    if (!path) return;
    char name[160];
    std::snprintf(name, sizeof name, "%s", path);
    if (!std::strchr(std::strrchr(name, '\\') ? std::strrchr(name, '\\') : name, '.') &&
        std::strlen(name) + 4 < sizeof name)
        std::strcat(name, ".TXT");
    save_to(name);
}

void load_page() {
    pointer_off();
    char path[lib::shelf_path_most];
    const lib::shelf_answer answer = lib::shelf(shelf_look(), path);
    pointer_on();
    let_go();
    if (answer == lib::shelf_chosen) load_from(path);
    if (answer == lib::shelf_files) load_by_name();
}

bool leave_unsaved() {
    const bool leave = lib::ask_tick_or_cross({"Leave without saving?", nullptr, {"b_leave"}}, box_hooks());
    let_go();
    return leave;
}

}  // namespace phrase
