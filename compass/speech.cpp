// SPDX-License-Identifier: GPL-3.0-or-later
// What COMPASS says, put together from the clips on its disk: a direction's
// name, then the number and "step" or "steps" from the number parts.
#include "compass/speech.h"

#include "compass/state.h"
#include "lib/voice.h"

namespace compass {

namespace {

const char* const direction_clips[8] = {"north", "n_east", "east", "s_east", "south", "s_west", "west", "n_west"};
const char* const number_clips[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const char* const level_clips[level_count] = {"c_follow", "c_trail", "c_plan", "c_eight"};

// Adds the clue in force to `parts`; the count of parts added.
int16_t add_clue(const char** parts) {
    if (game->level == 3 || game->trail_at >= game->trail_count) return 0;
    const clue& c = game->trail[game->trail_at];
    const int16_t left = int16_t(c.steps - game->trail_steps);
    if (c.direction < 0 || c.direction > 7 || left < 1 || left > 9) return 0;
    parts[0] = direction_clips[c.direction];
    parts[1] = number_clips[left];
    parts[2] = left == 1 ? "step" : "steps";
    return 3;
}

}  // namespace

void say_instruction() {
    const char* parts[4] = {level_clips[(game->level - 1) % level_count]};
    lib::say_sequence(parts, int16_t(1 + add_clue(parts + 1)));
}

void say_clue() {
    const char* parts[3];
    const int16_t n = add_clue(parts);
    if (n > 0) lib::say_sequence(parts, n);
}

void say_treasure() { lib::say("c_treas"); }
void say_not_kept() { lib::say("notkept"); }

}  // namespace compass
