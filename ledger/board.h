// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows of the state: the price tags, the page and its rows,
// the tray and its sum, the message, the star counts and the focus frame.
// Each routine hides the pointer around its own drawing.
#pragma once

#include <cstdint>

#include "lib/logical_screen.h"

namespace ledger {

void draw_tags();
void draw_page();
void draw_tray();
// Only the answer being typed, where it is asked.
void draw_answer();
void draw_counts();
// One or two lines in the message box with a piece beside them (-1 none).
void draw_message(int16_t picture, const char* first, const char* second = nullptr);
// The chosen frame round item i (drawn and taken off alike).
void flip_chosen(int16_t item);
// The focus frame round target t.
void flip_focus(int16_t t);
// The whole screen as the state says (the picture is already shown).
void draw_everything();

// The logical rectangle of target t.
using area = lib::screen_area;
area target_area(int16_t t);

}  // namespace ledger
