// SPDX-License-Identifier: GPL-3.0-or-later
// Everything that moves on the playfield: the 24 objects with their saved
// backgrounds (flying letters, wall markers, missile, explosions), the
// stars, the planets, the robot's animations and the sprite-font texts, and
// the strips that present each frame.
#include "orbit/playfield.h"

#include "lib/state.h"
#include "lib/video.h"
#include "orbit/base.h"
#include "orbit/drawing_cost.h"
#include "orbit/sound.h"
#include "orbit/sprites.h"
#include "pc/video_registers.h"

namespace orbit {

// The robot's tracks: a lead-in pair never shown, the poses, the end.
const track_pair head_nod[] = {{135, -16}, {136, -16}, {135, -16}, {133, -15}, {137, -16},
                               {138, -16}, {137, -16}, {133, -15}, {-1, 0}};
// The head rises one row per pose from -16 to -20 and comes back, ending where it began, so the
// resting position needs no correction afterwards.
const track_pair head_bob[] = {{135, -16}, {135, -17}, {135, -18}, {135, -19}, {135, -20},
                               {135, -19}, {135, -18}, {135, -17}, {135, -16}, {-1, 0}};
const track_pair head_still[] = {{135, -16}, {-1, 0}};
// Seven poses that climb from 143 to 146 and return. Chained three times, the cycle shows 143
// twice at each join.
#define LEFT_CYCLE \
    {143, -22}, {144, -22}, {145, -22}, {146, -22}, {145, -22}, {144, -22}, { 143, -22 }
// Four poses raise the arm, 21 wave it and four lower it. right_wave also has 29 entries before
// its end mark, so both arms finish on the same step; keep the lengths equal when editing either.
const track_pair left_wave[] = {{153, 3},   {152, 3}, {151, 3}, {150, 3}, LEFT_CYCLE, LEFT_CYCLE,
                                LEFT_CYCLE, {150, 3}, {151, 3}, {152, 3}, {153, 3},   {-1, 0}};
#undef LEFT_CYCLE
const track_pair left_wiggle[] = {{153, 3}, {152, 3}, {152, 3}, {153, 3}, {-1, 0}};
const track_pair left_still[] = {{153, 3}, {-1, 0}};
#define RIGHT_CYCLE \
    {156, -21}, {157, -21}, {140, -21}, {141, -21}, {140, -21}, {157, -21}, { 156, -21 }
const track_pair right_wave[] = {{148, -5},   {147, -5},   {159, 1},    {158, 1},
                                 RIGHT_CYCLE, RIGHT_CYCLE, RIGHT_CYCLE, {158, 2},
                                 {159, 2},    {147, -5},   {148, -5},   {-1, 0}};
#undef RIGHT_CYCLE
const track_pair right_wiggle[] = {{148, -5}, {147, -5}, {147, -5}, {148, -5}, {-1, 0}};
const track_pair right_still[] = {{148, -5}, {-1, 0}};

namespace {

bool hgc() { return lib::state->video_mode == lib::mode_hgc; }

// The null test must come before the offset is added: on Hercules set_up_pages makes the offset 4,
// and an empty table entry would otherwise turn into a small non-null pointer.
const uint8_t* sprite_image(int16_t n) {
    if (n < 0 || n >= sprite_count || orbit->sprite_table[size_t(n)] == nullptr) return nullptr;
    return orbit->sprite_table[size_t(n)] + orbit->image_offset;
}

// Each object owns one fixed block of the shared area, at save_block_bytes times its index. The
// result is null until orbit_start_up has allocated the area.
uint8_t* save_area_of(int16_t i) {
    return orbit->save_under_area ? orbit->save_under_area + save_block_bytes * i : nullptr;
}

// An object's place and size on the device.
int16_t dev_x(int16_t x) { return hgc() ? device_x(x) : x; }
int16_t dev_y(int16_t y) { return hgc() ? device_y(y) : y; }
int16_t dev_units(int16_t units) { return hgc() ? int16_t(2 * units) : units; }
// A height goes through the same conversion as a coordinate, which holds only while device_y is a
// plain scaling; an origin offset added there would change every height too.
int16_t dev_rows(int16_t rows) { return hgc() ? device_y(rows) : rows; }
// What an object's save holds: one unit more than the object, on Hercules one
// byte more.
int16_t saved_units(const game_object& o) { return int16_t(dev_units(o.width) + 1); }

page_address object_place(const game_object& o, page_address page) {
    return pixel_address(dev_x(o.x), dev_y(o.y), page);
}

// A sprite with its mask at a logical place, nothing saved.
void draw_sprite(int16_t n, int16_t x, int16_t y, int16_t w_units, int16_t rows,
                 page_address page) {
    draw_masked(dev_x(x), dev_y(y), dev_units(w_units), dev_rows(rows), sprite_image(n), page);
}

// Takes device coordinates, so callers convert first. The width counts 16-pixel units: 18 of them
// from x 32 reach x 320.
void copy_to_screen(int16_t x, int16_t y, int16_t w16, int16_t rows) {
    copy_block(pixel_address(x, y, orbit->work_page), pixel_address(x, y, orbit->screen_page), rows,
               w16);
}

game_object& obj(int i) { return orbit->objects[size_t(i)]; }

// The robot's wait for the retrace: none when it shares the retrace its
// frame has just waited for, else the next one, so that it moves at the
// display's pace whatever the host's speed.
void robot_wait() {
    if (!orbit->robot_shares_frame) wait_next_retrace();
}

void flip_star(uint32_t address, uint8_t mask, bool set) {
    const uint8_t v = pc::peek(address);
    // XOR undoes itself when repeated with the same mask, so step_stars can lift a star without
    // any saved background. OR lights both bits whatever was there, and the later XOR then clears
    // them.
    pc::poke(address, set ? uint8_t(v | mask) : uint8_t(v ^ mask));
}

// Star k sits on row 52 + 4k on Hercules and 26 + 2k on CGA, rows that all fall in the first
// interleaved bank, so no bank offset is needed. For k = 0 and a counter of 5 the CGA offset is 13
// * 80 + 8 + 5 = 1053.
uint32_t star_byte(int k) {
    const orbit_state& s = *orbit;
    if (hgc())
        return lib::hgc_page_0 +
               uint32_t(((52 + 4 * k) / 4) * 90 + 16 + s.star_counters[size_t(k)]);
    return lib::cga_memory + uint32_t(((26 + 2 * k) / 2) * 80 + 8 + s.star_counters[size_t(k)]);
}

int star_count() {
    switch (lib::state->video_mode) {
        case lib::mode_cga: return 48;
        case lib::mode_hgc: return 38;
        default: return 0;  // no stars on EGA
    }
}

}  // namespace

// ---- objects ----

void reset_objects() {
    for (int i = 0; i < object_count; ++i) {
        game_object& o = obj(i);
        o = game_object{};
        // Idle objects are parked right of the 320-wide playfield: object 0 at 672, object 1 at
        // 704.
        o.x = int16_t(672 + 32 * i);
        o.y = 64;
        o.sprite = sprite_start_image;
        o.image = sprite_image(sprite_start_image);
    }
}

void redraw_object(int16_t i, page_address page) {
    game_object& o = obj(i);
    if (!o.active) return;
    // The old background goes back before the new one is saved, or the object's own pixels would
    // be saved as background. The block size comes from the current width and height, so code that
    // resizes an object must erase it first and reset drawn_at.
    if (o.drawn_at != no_address)
        put_saved_block(o.drawn_at, saved_units(o), dev_rows(o.height), save_area_of(i));
    o.drawn_at = draw_masked_saving(dev_x(o.x), dev_y(o.y), dev_units(o.width), dev_rows(o.height),
                                    o.image, save_area_of(i), page);
}

// Leaves drawn_at and the saved block untouched, so a later redraw_object puts the same background
// back once more.
void erase_object(int16_t i) {
    const game_object& o = obj(i);
    if (!o.active || o.drawn_at == no_address) return;
    put_saved_block(o.drawn_at, saved_units(o), dev_rows(o.height), save_area_of(i));
}

// Writes the image as an opaque block, without mask or save. drawn_at is cleared because the saved
// background no longer belongs to what is on the page.
void stamp_object(int16_t i, page_address page) {
    game_object& o = obj(i);
    if (!o.active) return;
    put_saved_block(object_place(o, page), dev_units(o.width), dev_rows(o.height), o.image);
    o.drawn_at = no_address;
}

// Draws each object at its present place and only then moves it. It does not remove the previous
// image, so erase_letters has to run before the next call. The result still counts an object that
// is retired during this call.
bool move_letters() {
    bool any = false;
    for (int i = missile_object; i <= last_object; ++i) {
        game_object& o = obj(i);
        if (!o.active) continue;
        any = true;
        if (o.x < 8) o.active = 0;
        // Objects outside the visible span keep moving but are not drawn, and no_address keeps
        // erase_object from restoring a stale block.
        if (o.x > 8 && o.x < 320)
            o.drawn_at =
                draw_masked_saving(dev_x(o.x), dev_y(o.y), dev_units(o.width), dev_rows(o.height),
                                   o.image, save_area_of(int16_t(i)), orbit->work_page);
        else
            o.drawn_at = no_address;
        // The speed changes after the move. A missile at 200 with dx -2 and ddx -1 goes to 198,
        // 195, then 191.
        o.x = int16_t(o.x + o.dx);
        o.dx = int16_t(o.dx + o.ddx);
    }
    return any;
}

void erase_letters() {
    // Runs opposite to the drawing order in move_letters: where objects overlap, the later one
    // saved pixels of the earlier one, so the saves must be unwound last to first.
    for (int16_t i = last_object; i >= missile_object; --i) erase_object(i);
}

// Flies a text in as one object per character, all on one random even row; a draw of 10 gives row
// 72. The speed must be negative for the letters to travel left towards the wall.
void launch_letters(const char* text, int16_t speed) {
    const int16_t y = int16_t(random_below(24) * 2 + 52);
    // Every slot is retired first, so a shorter text leaves no letters of the previous one behind.
    for (int i = first_letter; i <= last_object; ++i) obj(i).active = 0;
    // Starts beyond the right edge at 320, so letters stay undrawn until they have moved in.
    int16_t x = 340;
    // Text beyond the last object slot is dropped.
    for (int k = 0; text[k] != 0 && first_letter + k <= last_object; ++k) {
        const int c = uint8_t(text[k]);
        // Characters 32 to 122 map to sprites 0 to 90; others become sprite 0, the space. The
        // unsigned conversion above keeps high characters from giving a negative index.
        const int16_t glyph = int16_t(c >= 32 && c <= 122 ? c - 32 : 0);
        game_object& o = obj(first_letter + k);
        o.sprite = glyph;
        o.image = sprite_image(glyph);
        o.x = x;
        o.y = y;
        o.drawn_at = no_address;
        o.active = 1;
        o.width = 2;
        o.height = 24;
        o.dx = speed;
        o.ddx = 0;
        o.frame = 0;
        x = int16_t(x + char_widths[glyph]);
    }
}

// The missile starts on top of the first letter and gains one pixel of speed per move, which
// carries it ahead to the wall.
void launch_missile() {
    game_object& m = obj(missile_object);
    const game_object& first = obj(first_letter);
    m.x = first.x;
    m.y = first.y;
    m.sprite = sprite_missile;
    m.image = sprite_image(sprite_missile);
    m.drawn_at = no_address;
    m.active = 1;
    m.width = 2;
    m.height = 24;
    m.dx = -2;
    m.ddx = -1;
}

// Each operation gets a marker in its own 24-row band, with x showing its speed: speed 3 gives 40
// + 48 = 88. The bands touch, so align_wall only has to equalise x to turn four markers into one
// wall 96 rows high.
void place_markers() {
    for (int k = 0; k < 4; ++k) {
        game_object& o = obj(first_marker + k);
        o.x = int16_t(40 + 16 * orbit->operator_speed[size_t(k)]);
        o.y = int16_t(24 + 24 * k);
        o.active = 1;
        o.sprite = orbit->operator_level[size_t(k)] == 5 ? sprite_hot_wall : sprite_wall;
        o.image = sprite_image(o.sprite);
        o.frame = 0;
        o.width = 2;
        o.height = 24;
    }
    orbit->wall_animating = 1;
}

void align_wall(int16_t operation) {
    // The mask keeps the index within the four operations.
    const int16_t x = int16_t(40 + 16 * orbit->operator_speed[size_t(operation & 3)]);
    // The hit tests and present_strips read this copy, so it must change together with the
    // objects.
    orbit->wall_x = x;
    const int16_t sprite =
        orbit->operator_level[size_t(operation & 3)] == 5 ? sprite_hot_wall : sprite_wall;
    for (int i = first_marker; i < first_marker + 4; ++i) {
        obj(i).x = x;
        obj(i).sprite = sprite;
        obj(i).image = sprite_image(sprite);
    }
}

// Replaces the four 24-row pieces with three of 32 rows, covering the same rows 24 to 119. The
// caller must have removed the wall already, since drawn_at is discarded here.
void explode_wall() {
    static const int16_t piece_y[3] = {24, 56, 88};
    for (int k = 0; k < 3; ++k) {
        game_object& o = obj(first_marker + k);
        // The pieces are 32 pixels wide instead of 16, so 8 to the left centres them: a wall at 88
        // to 104 becomes a blast at 80 to 112.
        o.x = int16_t(o.x - 8);
        o.y = piece_y[k];
        o.active = 1;
        o.drawn_at = no_address;
        o.sprite = sprite_explosion;
        o.image = sprite_image(sprite_explosion);
        o.frame = 0;
        o.width = 4;
        o.height = 32;
        o.dx = 0;
    }
    for (int i = first_marker + 3; i <= first_marker + 5; ++i) obj(i).active = 0;
    orbit->wall_exploded = 1;
}

void crash_letters() {
    for (int i = first_letter; i <= last_object; ++i) {
        game_object& o = obj(i);
        if (!o.active) continue;
        // The explosion is 32 rows high against the letter's 24, so moving up 8 keeps the bottom
        // edge in place.
        o.y = int16_t(o.y - 8);
        o.sprite = sprite_explosion;
        o.image = sprite_image(sprite_explosion);
        // Here the frame is an absolute sprite number, which step_letters_explosion uses directly;
        // for the wall it is an offset added to the lead's sprite.
        o.frame = sprite_explosion;
        o.drawn_at = no_address;
        o.width = 4;
        o.height = 32;
        o.dx = 0;
        o.ddx = 0;
    }
}

void draw_wall(page_address page) {
    for (int16_t i = first_marker; i <= first_marker + 5; ++i) redraw_object(i, page);
}

void erase_wall() {
    // Reverse of draw_wall's order, so overlapping saves unwind correctly.
    for (int16_t i = first_marker + 5; i >= first_marker; --i) erase_object(i);
}

void redraw_markers() {
    // Must precede place_markers, which resets the size that the restore depends on.
    erase_wall();
    place_markers();
    draw_wall(orbit->draw_target);
}

void step_wall_animation() {
    orbit_state& s = *orbit;
    if (!s.wall_animating) return;
    // A step falls due when the countdown drops below zero, so a reload of 3 advances the frame on
    // every fourth call.
    s.wall_countdown = int16_t(s.wall_countdown - 1);
    game_object& lead = obj(first_marker);
    if (s.wall_countdown < 0) {
        s.wall_countdown = s.wall_reload;
        if (!s.wall_exploded) {
            // The intact wall loops through frames 0 to 7; the explosion below runs once through
            // frame 11 and then stops the animation.
            lead.frame = int16_t((lead.frame + 1) % 8);
        } else {
            lead.frame = int16_t(lead.frame + 1);
            if (lead.frame > 11) s.wall_animating = 0;
        }
    }
    for (int16_t i = first_marker; i <= first_marker + 5; ++i) {
        // The first marker is the clock for the whole group; the other frame fields are not
        // consulted.
        obj(i).image = sprite_image(int16_t(lead.sprite + lead.frame));
        if (s.wall_animating) stamp_object(i, s.work_page);
    }
}

// Settles the race between missile and letters. Returns true only on the call in which the letters
// hit the wall, because letters_crashed then blocks a repeat until the explosion ends.
bool wall_and_crash_tests() {
    orbit_state& s = *orbit;
    if (s.answered && !s.wall_exploded && obj(missile_object).x < s.wall_x) {
        if (hgc())
            clear_rectangle(s.wall_x, 16, int16_t(s.wall_x + 16), 120, s.work_page);
        else
            erase_wall();
        erase_object(missile_object);
        explode_wall();
        draw_wall(s.work_page);
        // The letters now accelerate left through the gap.
        for (int i = first_letter; i <= last_object; ++i) obj(i).ddx = -1;
    }
    // The 16 is the wall's width: with the wall at 88, the crash comes once the first letter is
    // left of 104.
    if (!s.answered && !s.letters_crashed && obj(first_letter).x - 16 < s.wall_x) {
        // The letters must go before crash_letters changes their size and position and forgets
        // where they were drawn.
        erase_letters();
        crash_letters();
        s.letters_crashed = 1;
        return true;
    }
    return false;
}

void step_letters_explosion() {
    orbit_state& s = *orbit;
    if (!s.letters_crashed) return;
    game_object& lead = obj(first_letter);
    lead.frame = int16_t(lead.frame + 1);
    // Sprite 130 is the last explosion picture; the step after it removes the letters and ends the
    // question.
    if (lead.frame > 130) {
        s.letters_crashed = 0;
        erase_letters();
        s.question_over = 1;
    }
    for (int i = first_letter; i <= last_object; ++i) obj(i).image = sprite_image(lead.frame);
}

// Copies just the letters' band and the wall's column from the work page, so anything drawn
// elsewhere stays unseen until another copy shows it.
void present_strips() {
    const orbit_state& s = *orbit;
    const game_object& first = obj(first_letter);
    const int16_t rows = s.letters_crashed ? 32 : s.rating_flying ? 24 : 16;
    // Follows the shift and doubled width that explode_wall gives the pieces.
    const int16_t wall_x = s.wall_exploded ? int16_t(s.wall_x - 8) : s.wall_x;
    const int16_t wall_units = s.wall_exploded ? 2 : 1;
    if (hgc()) {
        copy_to_screen(64, device_y(first.y), 36, device_y(rows));
        copy_to_screen(device_x(wall_x), 41, 4, 167);
    } else {
        copy_to_screen(32, first.y, 18, rows);
        copy_to_screen(wall_x, 24, wall_units, 96);
    }
}

// ---- planets and stars ----

void redraw_planets() {
    auto draw = [](page_address page) {
        // This wipes the whole playfield, markers included, so callers have to draw those again.
        clear_rectangle(32, 24, 320, 120, page);
        draw_sprite(sprite_big_planet, 144, 48, 8, 64, page);
        draw_sprite(sprite_ringed_planet, 192, 54, 6, 48, page);
        draw_sprite(sprite_rocket, 256, 42, 3, 32, page);
    };
    if (hgc()) draw(orbit->screen_page);
    draw(orbit->work_page);
}

void scatter_stars() {
    for (auto& c : orbit->star_counters) c = random_below(64);
    orbit->star_shift = 0;
}

void draw_stars() {
    // Two adjacent bits form a star, and all stars share one shift: a shift of 2 gives 0x30.
    const uint8_t mask = uint8_t(0xC0 >> orbit->star_shift);
    for (int k = 0; k < star_count(); ++k) flip_star(star_byte(k), mask, hgc());
}

void step_stars() {
    orbit_state& s = *orbit;
    const int n = star_count();
    if (n == 0) return;
    // Taken before the shift changes, because the old star can only be removed with the mask that
    // drew it.
    const uint8_t old_mask = uint8_t(0xC0 >> s.star_shift);
    s.star_shift = int16_t(s.star_shift + 1);
    if (s.star_shift > (hgc() ? 7 : 3)) s.star_shift = 0;
    const uint8_t new_mask = uint8_t(0xC0 >> s.star_shift);
    count_drawing(drawing_work::poked, 2, n);  // each star: its old byte and its new one
    for (int k = 0; k < n; ++k) {
        // Must run before the counter moves, since star_byte derives the address from it.
        flip_star(star_byte(k), old_mask, false);
        int16_t& c = s.star_counters[size_t(k)];
        c = int16_t(c + 1);
        if (hgc())
            c = int16_t(c % 64);
        else if (c > 71)
            c = 0;
        flip_star(star_byte(k), new_mask, false);
    }
}

// ---- the robot ----

void start_robot_animation(const track_pair* head, const track_pair* left,
                           const track_pair* right) {
    orbit_state& s = *orbit;
    // A request made while an animation runs is dropped, not queued.
    if (s.robot_animating) return;
    s.tracks = {head, left, right};
    s.track_index = {0, 0, 0};
    s.robot_countdown = 1;
    s.robot_speed = 6;
    s.robot_animating = 1;
}

void wait_next_retrace() {
    const bool mono = hgc();
    if (!mono && lib::state->video_mode != lib::mode_cga && lib::state->video_mode != lib::mode_ega)
        return;
    const uint16_t port = mono ? pc::hgc_status_port : pc::colour_status_port;
    // Lets a retrace already under way finish, so that the wait below does not return on its
    // remainder. The two status bits have opposite senses: set means drawing on Hercules but
    // retrace on the colour cards.
    for (;;) {
        const uint8_t status = pc::port_in(port);
        if (mono ? (status & pc::hgc_status_drawing) != 0
                 : (status & pc::colour_status_vertical_retrace) == 0)
            break;
    }
    lib::wait_vertical_retrace();
}

// Most calls only count down and wait; with a speed of 6, every seventh call moves the three
// tracks on together. Index 0 is the lead-in and -1 marks a finished track, whose last sprite and
// offset remain in force.
void step_robot_animation() {
    orbit_state& s = *orbit;
    if (s.robot_countdown != 0) {
        s.robot_countdown = int16_t(s.robot_countdown - 1);
        robot_wait();
        return;
    }
    s.robot_countdown = s.robot_speed;
    int16_t* sprites[3] = {&s.head_sprite, &s.left_sprite, &s.right_sprite};
    int16_t* dys[3] = {&s.head_dy, &s.left_dy, &s.right_dy};
    bool any = false;
    for (int t = 0; t < 3; ++t) {
        int16_t& index = s.track_index[size_t(t)];
        if (index > 0 && s.tracks[size_t(t)] != nullptr) {
            const track_pair& p = s.tracks[size_t(t)][index];
            if (p.sprite <= 0) {
                index = -1;
            } else {
                *sprites[t] = p.sprite;
                *dys[t] = p.dy;
            }
        }
        if (index > 0) any = true;
    }
    if (any) {
        s.robot_animating = 1;
        // The robot is built on the work page before the wait, so that only the copy to the screen
        // follows the retrace.
        draw_robot();
        robot_wait();
        if (hgc())
            copy_block(pixel_address(16, 219, s.work_page), pixel_address(16, 219, s.screen_page),
                       97, 12);
        else
            copy_to_screen(8, 126, 6, 56);
    } else {
        s.robot_animating = 0;
    }
    // Finished tracks stay at -1 while the others go on, which lets tracks of different lengths
    // run together.
    for (auto& index : s.track_index)
        if (index >= 0) index = int16_t(index + 1);
}

void robot_chatter() {
    // Only draws of 0 and 1 pass, about two calls in 10000.
    if (random_below(10000) + 2 < 4) {
        play_effect(effect_chatter);
        // Draws 6 to 9 move the right arm, the other six the left.
        if (random_below(10) > 5)
            start_robot_animation(head_still, left_still, right_wiggle);
        else
            start_robot_animation(head_still, left_wiggle, right_still);
    }
}

// Every part is drawn again even if its track has ended, because the background step removes the
// whole figure. Later parts cover earlier ones, so the arms lie over the body.
void draw_robot() {
    const orbit_state& s = *orbit;
    const page_address page = s.work_page;
    if (hgc())
        clear_rectangle(16, 128, 96, 180, page);
    else
        put_saved_block(pixel_address(8, 126, page), 12, 56, sprite_image(sprite_robot_corner));
    const int16_t y = robot_anchor_y;
    draw_sprite(sprite_body, robot_anchor_x, y, 4, 32, page);
    draw_sprite(s.head_sprite, robot_anchor_x, int16_t(y + s.head_dy), 4, 32, page);
    draw_sprite(s.left_sprite, 12, int16_t(y + s.left_dy), 4, 32, page);
    draw_sprite(s.right_sprite, 68, int16_t(y + s.right_dy), 4, 32, page);
}

// ---- sprite-font text ----

void draw_sprite_text(int16_t x, int16_t y, const char* text, page_address page) {
    for (; *text; ++text) {
        const int c = uint8_t(*text);
        // Characters without a sprite are skipped and take no space.
        if (c < 32 || c > 122) continue;
        draw_sprite(int16_t(c - 32), x, y, 2, 24, page);
        x = int16_t(x + char_widths[c - 32]);
    }
}

// Fixed 16-pixel columns, and an unprintable character still uses one, so table columns stay
// aligned. The cells are opaque and replace what was there before.
void draw_table_text(int16_t x, int16_t y, const char* text, int16_t rows, page_address page) {
    for (; *text; ++text) {
        const int c = uint8_t(*text);
        if (c >= 32 && c <= 127)
            put_saved_block(pixel_address(dev_x(x), dev_y(y), page), dev_units(2), dev_rows(rows),
                            sprite_image(int16_t(c - 32)));
        x = int16_t(x + 16);
    }
}

}  // namespace orbit
