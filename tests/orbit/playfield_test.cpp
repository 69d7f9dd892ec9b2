// SPDX-License-Identifier: GPL-3.0-or-later
// The moving objects and the robot, on EGA with blank sprites: how letters
// are launched and moved, and how the robot's tracks are stepped.
#include "orbit/playfield.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "lib/state.h"
#include "orbit/state.h"
#include "tests/orbit/orbit_unit.h"

namespace {

// Each test starts with every sprite pointing at its own zeroed buffer, so drawing runs without
// picture files. The buffers belong to the fixture and must outlive the calls, because the game's
// state holds only raw pointers into them.
class playfield : public orbit_unit {
  protected:
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<uint8_t> save_area = std::vector<uint8_t>(orbit::save_under_bytes);

    void SetUp() override {
        // The base runs first because it replaces the game state; pointers stored before it would
        // be lost with the old one.
        orbit_unit::SetUp();
        pc::bios_set_mode(0x0D);
        lib::state->video_mode = lib::mode_ega;
        // All the buffers get their size here, before their addresses are taken: a later resize
        // could move them and leave the sprite table dangling.
        blocks.assign(orbit::sprite_count, std::vector<uint8_t>(4096));
        for (int n = 0; n < orbit::sprite_count; ++n)
            state->sprite_table[size_t(n)] = blocks[size_t(n)].data();
        state->save_under_area = save_area.data();
        orbit::reset_objects();
    }
    orbit::game_object& object(int i) { return state->objects[size_t(i)]; }
};

TEST_F(playfield, letters_start_right_of_the_screen_spaced_by_their_widths) {
    orbit::launch_letters("12+7=", -2);
    // Only the range and evenness of the height are pinned; the first letter's value then serves
    // as the row for the others.
    const int16_t y = object(orbit::first_letter).y;
    EXPECT_EQ(y % 2, 0);
    EXPECT_GE(y, 52);
    EXPECT_LE(y, 100);
    // Each start adds the width of the character before it, 340 + 14 = 354 and so on, so the width
    // of the final '=' is not tested.
    const int16_t xs[5] = {340, 354, 368, 382, 396};  // digits and '+' are 14 wide
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(object(orbit::first_letter + k).x, xs[k]) << k;
        EXPECT_EQ(object(orbit::first_letter + k).y, y);
        EXPECT_EQ(object(orbit::first_letter + k).active, 1);
        EXPECT_EQ(object(orbit::first_letter + k).dx, -2);
        // Sprites follow the character codes from the space on: '1' is 49, giving sprite 17.
        EXPECT_EQ(object(orbit::first_letter + k).sprite, "12+7="[k] - 32);
    }
    EXPECT_EQ(object(orbit::first_letter + 5).active, 0);
}

TEST_F(playfield, letters_are_drawn_only_strictly_between_8_and_320_but_always_move) {
    orbit::launch_letters("1", -1);
    orbit::game_object& letter = object(orbit::first_letter);
    // Each x is the position before the call. Drawing and retiring both go by it, not by the moved
    // one: from 320 the letter ends at 319 undrawn, and from 8 it ends at 7 still active.
    const struct {
        int16_t x;
        bool drawn, active_after;
    } cases[] = {{320, false, true},
                 {319, true, true},
                 {9, true, true},
                 {8, false, true},
                 {7, false, false}};
    for (const auto& c : cases) {
        letter.x = c.x;
        letter.active = 1;
        // The call that retires the letter, from x 7, still returns true; false comes only once
        // none was active at the start.
        EXPECT_TRUE(orbit::move_letters());
        EXPECT_EQ(letter.drawn_at != orbit::no_address, c.drawn) << c.x;
        EXPECT_EQ(letter.active != 0, c.active_after) << c.x;
        EXPECT_EQ(letter.x, c.x - 1) << "it moves anyway";
    }
    letter.active = 0;
    EXPECT_FALSE(orbit::move_letters());
}

TEST_F(playfield, a_new_animation_shows_on_the_ninth_call_then_every_seventh) {
    orbit::start_robot_animation(orbit::head_nod, orbit::left_still, orbit::right_still);
    std::vector<int> heads;
    for (int call = 1; call <= 16; ++call) {
        orbit::step_robot_animation();
        heads.push_back(state->head_sprite);
    }
    // Pair 0 (the lead-in) never shows: the nod's first pose, 136, comes on
    // call 9 and its second, 135, on call 16.
    for (int call = 1; call <= 8; ++call) EXPECT_EQ(heads[size_t(call - 1)], 133) << call;
    // Index 8 is call 9, as the list counts from 0. The pose holds through call 15, index 14.
    EXPECT_EQ(heads[8], 136);
    EXPECT_EQ(heads[14], 136);
    EXPECT_EQ(heads[15], 135);
    // The arms' tracks had no poses: they keep theirs.
    EXPECT_EQ(state->left_sprite, 150);
    EXPECT_EQ(state->right_sprite, 140);
}

TEST_F(playfield, a_request_while_animating_is_dropped_and_short_tracks_keep_their_last_pose) {
    orbit::start_robot_animation(orbit::head_still, orbit::left_wiggle, orbit::right_wave);
    // Nine calls bring the first poses up, so the second request arrives in mid-animation.
    for (int call = 0; call < 9; ++call) orbit::step_robot_animation();
    ASSERT_EQ(state->robot_animating, 1);
    orbit::start_robot_animation(orbit::head_nod, orbit::left_still, orbit::right_still);  // dropped
    EXPECT_EQ(state->tracks[0], orbit::head_still);
    // The wiggle's three poses end long before the wave's 28.
    for (int call = 0; call < 7 * 5; ++call) orbit::step_robot_animation();
    // The wiggle's poses fall on calls 9, 16 and 23 and its track ends by call 44, marked by -1,
    // while the right arm's goes on.
    EXPECT_EQ(state->track_index[1], -1);
    EXPECT_EQ(state->left_sprite, 153);  // its last pose
    EXPECT_GT(state->track_index[2], 0);
    EXPECT_EQ(state->robot_animating, 1);
    // The wave's 28th pose comes on call 9 + 7 x 27 = 198; these calls reach 254, well past its
    // end.
    for (int call = 0; call < 7 * 30; ++call) orbit::step_robot_animation();
    EXPECT_EQ(state->robot_animating, 0);
    EXPECT_EQ(state->right_sprite, 148);
    orbit::start_robot_animation(orbit::head_nod, orbit::left_still, orbit::right_still);  // taken now
    EXPECT_EQ(state->tracks[0], orbit::head_nod);
}

TEST_F(playfield, the_wall_stands_where_the_speed_puts_it) {
    state->operator_speed = {0, 4, 2, 0};
    state->operator_level = {1, 5, 1, 1};
    orbit::place_markers();
    for (int k = 0; k < 4; ++k) {
        // Speeds 0, 4, 2 and 0 give x 40, 104, 72 and 40.
        EXPECT_EQ(object(orbit::first_marker + k).x, 40 + 16 * state->operator_speed[size_t(k)]);
        EXPECT_EQ(object(orbit::first_marker + k).y, 24 + 24 * k);
    }
    EXPECT_EQ(object(orbit::first_marker + 1).sprite, orbit::sprite_hot_wall);
    // Operation 1 has speed 4, so the whole wall moves to 40 + 16 x 4 = 104 and takes its hot
    // sprite, while each piece keeps its row.
    orbit::align_wall(1);
    EXPECT_EQ(state->wall_x, 104);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(object(orbit::first_marker + k).x, 104);
        EXPECT_EQ(object(orbit::first_marker + k).sprite, orbit::sprite_hot_wall);
        EXPECT_EQ(object(orbit::first_marker + k).y, 24 + 24 * k);
    }
}

}  // namespace
