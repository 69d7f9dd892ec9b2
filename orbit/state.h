// SPDX-License-Identifier: GPL-3.0-or-later
// ORBIT's program-wide state: one instance per run, made fresh by orbit_main.
// Member initialisers are the values the game starts with. Tables that never
// change are constants beside the struct.
#pragma once

#include <array>
#include <cstdint>

#include "pc/pc.h"

namespace orbit {

// ---- Pages -------------------------------------------------------------------

// A place on one of the game's two pages: the page in the high half, the byte
// offset from the page's start in the low 16 bits. 0 is no place.
using page_address = uint32_t;
constexpr page_address visible_page = 0x10000;  // what the screen shows
constexpr page_address back_page = 0x20000;     // where frames are composed
constexpr page_address no_address = 0;

constexpr uint32_t page_of(page_address a) { return a & 0xFFFF0000u; }
constexpr uint32_t offset_of(page_address a) { return a & 0xFFFFu; }

// ---- Options screen ------------------------------------------------------------

enum {
    option_none = 0,
    option_addition = 1,  // 1..4 toggle an operation
    option_raise_levels = 5,
    option_step_speeds = 6,
    option_start = 7,
    option_reset_levels = 8,
    option_escape = 9,
};

struct option_rectangle {
    int16_t x1, y1, x2, y2;
};

// Entry 0 is never tested; entries 1..8 are the targets of option codes 1..8;
// the end marker has x1 and x2 both 0.
constexpr option_rectangle option_rectangles[10] = {
    {1, 1, 319, 199}, {0, 25, 31, 48},      {0, 49, 31, 72},      {0, 73, 31, 96},
    {0, 97, 31, 120}, {200, 134, 304, 154}, {200, 159, 304, 179}, {107, 159, 195, 179},
    {0, 0, 31, 23},   {0, 0, 0, 0},
};

// The keyboard cursor's targets: [row][column], row 0 the bottom row.
constexpr int16_t option_grid[5][3] = {
    {4, 7, 6}, {3, 0, 5}, {2, 0, 0}, {1, 0, 0}, {8, 0, 0},
};

constexpr const char* another_go_text = "Another go (Y or N) ?";
constexpr const char* driver_directory = "..\\";

// ---- Sprites -------------------------------------------------------------------

constexpr int sprite_count = 168;
constexpr int object_count = 24;
constexpr int save_block_bytes = 650;  // one object's background
constexpr uint16_t save_under_bytes = object_count * save_block_bytes;
constexpr uint16_t pointer_save_bytes = 1024;

enum {
    sprite_missile = 3,
    sprite_start_image = 11,
    sprite_pointer = 12,
    sprite_wall = 91,
    sprite_hot_wall = 100,      // the wall at level 5
    sprite_level_digits = 107,  // + level: 108..112
    sprite_explosion = 120,     // 120..131
    sprite_highlight = 132,
    sprite_head = 133,
    sprite_body = 139,
    sprite_big_planet = 160,
    sprite_ringed_planet = 161,
    sprite_rocket = 162,
    sprite_score_field = 163,
    sprite_answer_field_end = 164,
    sprite_buttons = 165,
    sprite_robot_corner = 166,
    sprite_answer_field = 167,
};

// Advance of each character 32..122 of the sprite font, in logical pixels.
constexpr int16_t char_widths[91] = {
    11, 4,  0,  0,  13, 0,  0,  7,  8,  8,  14, 14, 12, 14, 12, 14,  // space to slash
    14, 14, 14, 14, 14, 14, 14, 14, 14, 12, 9,  9,  0,  0,  0,  13,  // digits to '?'
    0,  14, 13, 13, 13, 13, 13, 13, 13, 10, 11, 13, 13, 14, 13, 13,  // '@', A..O
    13, 14, 13, 13, 12, 13, 13, 13, 13, 14, 13, 0,  0,  0,  0,  15,  // P..Z to '_'
    7,  12, 12, 12, 12, 12, 11, 12, 12, 4,  8,  12, 4,  14, 12, 12,  // '`', a..o
    12, 12, 11, 12, 12, 12, 13, 14, 12, 12, 13};                     // p..z

// ---- Questions -----------------------------------------------------------------

constexpr int question_count = 10;
constexpr int16_t level_ranges[6] = {0, 9, 15, 100, 100, 999};  // by level 1..5
constexpr int16_t times_tables[15] = {2, 5, 10, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16};
constexpr int16_t table_counts[6] = {0, 2, 4, 8, 10, 14};    // by level 1..5
constexpr int16_t largest_factor[6] = {0, 9, 9, 9, 11, 15};  // by level 1..5
constexpr const char* operator_texts[4] = {"+", "-", "*", "/"};
constexpr char operator_characters[4] = {'+', '-', '*', '/'};

// ---- Rules of a set ------------------------------------------------------------

constexpr const char* rating_words[11] = {"Try Again", "Try Again",  "Dodgy",    "Shaky",
                                          "Not Bad",   "Not Bad",    "Good Try", "Well Done",
                                          "Well Done", "Wonderfull", "Fantastic"};

// ---- High scores ---------------------------------------------------------------

constexpr int high_score_count = 8;
constexpr int high_score_name_bytes = 14;
constexpr const char* high_score_file = "qzhigh.dat";
constexpr const char* default_name = "TWIDLE ROBOT";

// ---- Sound ---------------------------------------------------------------------

struct sound_effect {
    int16_t frequency, ticks, vibrato_step, vibrato_period, sweep;
};
// Indexed by the effect's number; the rows not listed are silent.
constexpr sound_effect sound_effects[9] = {
    {0, 0, 0, 0, 0},       {0, 0, 0, 0, 0}, {600, 3, -60, 2, 60},
    {700, 4, -50, 2, 50},  {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
    {600, 10, 50, 3, -10}, {0, 0, 0, 0, 0}, {400, 20, -30, 2, -30},
};
enum { effect_chatter = 2, effect_option = 3, effect_right = 6, effect_wrong = 8 };

constexpr const char* game_tune = "B5c6A5A4E5  A3E4";

// ---- Robot ---------------------------------------------------------------------

// One pose of a track: a sprite and the y displacement from the anchor. A
// sprite of -1 ends the list; the first pair is a lead-in never shown.
struct track_pair {
    int16_t sprite, dy;
};

constexpr int16_t robot_anchor_x = 40, robot_anchor_y = 148;

// ---- Objects -------------------------------------------------------------------

// One moving picture of the playfield. Object numbers: 4..7 the wall markers
// (4..6 the explosion pieces), 10 the missile, 11..23 the flying letters.
struct game_object {
    int16_t x = 0, y = 0;
    page_address drawn_at = no_address;  // where the background was saved
    const uint8_t* image = nullptr;      // the picture shown
    int16_t sprite = 0;                  // its sprite number (an animation's base)
    int16_t frame = 0;
    int16_t active = 0;
    int16_t dx = 0;
    int16_t width = 2;  // in units of 8 pixels
    int16_t height = 24;
    int16_t ddx = 0;
};

enum { first_marker = 4, missile_object = 10, first_letter = 11, last_object = 23 };

// ---- The state -----------------------------------------------------------------

struct orbit_state {
    // Start-up and the recovery point.
    int16_t adapter_code = 0;  // kept, not used
    pc::interrupt_handler previous_timer_hook = nullptr;
    pc::interrupt_handler previous_critical_handler = nullptr;
    int16_t timer_hook_installed = 0;
    const char* unreadable_file = nullptr;  // named on the way out

    // Pages and buffers (set by the start-up for the adapter in use).
    page_address screen_page = visible_page;
    page_address work_page = back_page;
    page_address draw_target = back_page;
    uint8_t* cga_work_memory = nullptr;  // CGA: the work page's block (16384 bytes)
    uint8_t* scratch_buffer = nullptr;   // CGA 16384, EGA 32768 bytes
    int16_t image_offset = 0;            // 4 on HGC: the image header
    int16_t letter_speed = 1;
    uint8_t* save_under_area = nullptr;  // 24 blocks of 650 bytes
    uint8_t* pointer_save = nullptr;     // 1024 bytes
    std::array<uint8_t*, sprite_count> sprite_table{};
    // HGC sprite clipping, device pixels.
    int16_t clip_left = 0, clip_right = 640, clip_top = 0;

    // Options and the game.
    std::array<int16_t, 4> operator_selected{};
    std::array<int16_t, 4> operator_level{1, 1, 1, 1};
    std::array<int16_t, 4> operator_speed{};
    std::array<int16_t, 4> operator_streak{};
    int32_t score = 0;
    int16_t energy = 255;
    int16_t quit_requested = 0;
    int16_t abort_requested = 0;
    int16_t high_score_announced = 0;

    // The game's pointer (its position is lib::state->pointer_x and pointer_y).
    int16_t game_pointer_shown = 0;
    page_address pointer_drawn_at = no_address;
    int16_t pointer_drawn_x = 0, pointer_drawn_y = 0;  // the page column and row drawn at
    int16_t cursor_column = 0, cursor_row = 0;

    // Questions.
    char question_texts[question_count][16] = {};
    char answer_texts[question_count][8] = {};
    std::array<int16_t, question_count> question_operations{};
    int16_t first_operand = 0, second_operand = 0, question_result = 0;
    char made_question[16] = {};  // the question being made
    char made_answer[8] = {};

    // A set and its questions.
    int16_t question_index = 0;
    int16_t correct_count = 0;
    char current_question[17] = {};
    char current_answer[15] = {};
    char typed_text[12] = {};
    int16_t typed_length = 0;
    int16_t answered = 0;
    int16_t question_over = 0;
    int16_t bonus = 0;
    char promotion_answers[21] = "+ answers at level 1";
    char promotion_level[17] = "+ now at level 2";

    // High scores.
    std::array<int32_t, high_score_count> high_scores{};
    char high_score_names[high_score_count][high_score_name_bytes] = {
        "TWIDLE ROBOT ", "TWIDLE ROBOT ", "TWIDLE ROBOT ", "TWIDLE ROBOT ",
        "TWIDLE ROBOT ", "TWIDLE ROBOT ", "TWIDLE ROBOT ", "TWIDLE ROBOT "};
    int16_t high_score_file_read = 0;

    // Sound: the tone the tick routine shapes...
    int16_t frequency = 0;
    int16_t remaining = 0;
    int16_t vibrato_step = 0;
    int16_t vibrato_counter = 0, vibrato_period = 0;
    int16_t vibrato_deviation = 0;
    int16_t sweep = 0;
    // ...and the tune it steps through.
    const char* tune_text = nullptr;
    int16_t tune_length = 0;
    int16_t tune_position = 0;
    int16_t note_length = 0;
    int16_t tune_countdown = 0;
    int16_t tune_playing = 0;

    // Playfield objects.
    std::array<game_object, object_count> objects{};
    int16_t wall_x = 40;
    int16_t wall_animating = 0;
    int16_t wall_countdown = 1, wall_reload = 1;
    int16_t wall_exploded = 0;
    int16_t letters_crashed = 0;
    int16_t rating_flying = 0;  // the letters are a rating: their strip is 24 rows

    // Stars.
    std::array<int16_t, 96> star_counters{};
    int16_t star_shift = 0;

    // The robot: each part's sprite and y displacement, its three tracks.
    int16_t head_sprite = 133, head_dy = -16;
    int16_t left_sprite = 150, left_dy = 0;
    int16_t right_sprite = 140, right_dy = 0;
    std::array<const track_pair*, 3> tracks{};
    std::array<int16_t, 3> track_index{};
    int16_t robot_countdown = 0, robot_speed = 6;
    int16_t robot_animating = 0;
    // The machine time the drawing since the last frame would have cost
    // (orbit/drawing_cost.h), in nanoseconds.
    uint64_t drawing_bill_ns = 0;
    int16_t robot_shares_frame = 0;  // its next step comes in a frame that has waited
};

extern orbit_state* orbit;  // the running program's instance

}  // namespace orbit
