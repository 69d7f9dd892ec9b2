// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the eight best scores, its file "qzhigh.dat", and the title
// and high-score screen at the end of every game.
#include "orbit/high_scores.h"

#include <cstdio>
#include <cstring>

#include "lib/file_save.h"
#include "lib/state.h"
#include "orbit/base.h"
#include "orbit/playfield.h"
#include "orbit/pointer.h"
#include "orbit/sprites.h"

namespace orbit {

namespace {

constexpr uint32_t score_bytes = high_score_count * 4;
constexpr uint32_t name_bytes = high_score_count * high_score_name_bytes;
constexpr uint32_t file_bytes = score_bytes + name_bytes;  // 144

// The table as the file holds it: the scores least significant byte first,
// then the names.
void table_to_bytes(uint8_t* bytes) {
    const orbit_state& s = *orbit;
    for (int k = 0; k < high_score_count; ++k) {
        const uint32_t v = uint32_t(s.high_scores[size_t(k)]);
        for (int b = 0; b < 4; ++b) bytes[4 * k + b] = uint8_t(v >> (8 * b));
    }
    std::memcpy(bytes + score_bytes, s.high_score_names, name_bytes);
}

void bytes_to_table(const uint8_t* bytes) {
    orbit_state& s = *orbit;
    for (int k = 0; k < high_score_count; ++k) {
        uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= uint32_t(bytes[4 * k + b]) << (8 * b);
        s.high_scores[size_t(k)] = int32_t(v);
    }
    std::memcpy(s.high_score_names, bytes + score_bytes, name_bytes);
    // Whatever the file held, every name ends within its 14 bytes.
    for (auto& name : s.high_score_names) name[high_score_name_bytes - 1] = 0;
}

int16_t table_y(int16_t k) { return int16_t(20 + 20 * k); }

void draw_entry(int16_t k, int16_t rows) {
    orbit_state& s = *orbit;
    char score[12];
    std::snprintf(score, sizeof score, "%ld", long(s.high_scores[size_t(k)]));
    draw_table_text(0, table_y(k), score, rows, s.draw_target);
    draw_table_text(112, table_y(k), s.high_score_names[k], rows, s.draw_target);
}

void draw_name(int16_t k, int16_t rows) {
    orbit_state& s = *orbit;
    draw_table_text(112, table_y(k), s.high_score_names[k], rows, s.draw_target);
}

// The cursor at n; a cursor put on the name's end moves the end along, so
// that no stray byte after a short name ever shows (n is at most 12).
void put_cursor(char* name, int n) {
    if (name[n] == 0) name[n + 1] = 0;
    name[n] = '_';
}

// The key's character, waiting for it.
int read_character() { return pc::bios_read_key() & 0xFF; }

// The new entry's name, typed on its row; the cursor "_" shows where the
// next character goes.
void enter_name(int16_t j) {
    orbit_state& s = *orbit;
    char* name = s.high_score_names[j];
    int n = 0;
    for (;;) {
        const int c = read_character();
        if (c == 8 && n > 0) {
            name[n] = ' ';
            --n;
            name[n] = '_';
            draw_name(j, 20);
            show_work_page();
        } else if (c >= 32 && c <= 127) {
            name[n] = char(c);
            ++n;
            put_cursor(name, n);
            for (char* p = name; *p; ++p)
                if (*p >= 'a' && *p <= 'z') *p = char(*p - 'a' + 'A');
            draw_name(j, 20);
            show_work_page();
        }
        if (c == 13 || n >= 12) break;
    }
    name[n] = ' ';
    if (n == 0) {
        std::strcpy(name, default_name);
        for (int16_t rows = 2; rows <= 18; rows = int16_t(rows + 2)) {
            wait_next_retrace();
            draw_name(j, rows);
            show_work_page();
        }
    } else {
        draw_name(j, 20);
    }
    show_work_page();
}

}  // namespace

void read_high_scores() {
    orbit_state& s = *orbit;
    const int handle = pc::dos_open(high_score_file, pc::open_read);
    if (handle < 0) {
        s.high_score_file_read = 0;
        return;
    }
    // A short file replaces only the start of the table; a longer one is
    // read as far as the table goes.
    uint8_t bytes[file_bytes];
    table_to_bytes(bytes);
    const int32_t n = pc::dos_read(handle, bytes, file_bytes);
    pc::dos_close(handle);
    if (n > 0) bytes_to_table(bytes);
    s.high_score_file_read = 1;
}

void write_high_scores() {
    if (!orbit->high_score_file_read) return;
    uint8_t bytes[file_bytes];
    table_to_bytes(bytes);
    // A table that cannot be saved leaves the old file whole; the game goes
    // on quietly (the machine names the failure to the person at the host).
    lib::save_file(high_score_file, bytes, file_bytes);
}

void high_score_screen() {
    orbit_state& s = *orbit;
    hide_game_pointer();
    clear_rectangle(0, 0, 320, 200, s.draw_target);
    draw_sprite_text(64, 0, "Cosmic Counting", s.draw_target);
    show_work_page();

    // The first entry below the game's score takes it; those under it move
    // down and the last drops out.
    int16_t j = 0;
    while (j < high_score_count && s.high_scores[size_t(j)] >= s.score) ++j;
    const bool entered = j < high_score_count;
    if (entered) {
        for (int16_t k = high_score_count - 1; k > j; --k) {
            s.high_scores[size_t(k)] = s.high_scores[size_t(k - 1)];
            std::memcpy(s.high_score_names[k], s.high_score_names[k - 1], high_score_name_bytes);
        }
        s.high_scores[size_t(j)] = s.score;
        char* name = s.high_score_names[j];
        for (char* p = name; *p; ++p) *p = ' ';
        put_cursor(name, 0);
    }

    // Row by row, the top of every entry first.
    for (int16_t rows = 2; rows <= 18; rows = int16_t(rows + 2)) {
        wait_next_retrace();
        for (int16_t k = 0; k < high_score_count; ++k) draw_entry(k, rows);
        show_work_page();
    }

    if (entered) enter_name(j);
    write_high_scores();

    draw_sprite_text(64, 179, "Press Space Bar", s.draw_target);
    show_work_page();
    while (read_character() != ' ') {
    }
    show_game_pointer();
}

}  // namespace orbit
