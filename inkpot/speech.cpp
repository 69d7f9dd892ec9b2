// SPDX-License-Identifier: GPL-3.0-or-later
// INKPOT's spoken names. A paint is named as the child sees it: EGA shows
// sixteen colours, CGA four colours and their dithers, Hercules black, white,
// greys and patterns, so each adapter has its own list.
#include "inkpot/speech.h"

#include "inkpot/state.h"
#include "lib/state.h"
#include "lib/voice.h"

namespace inkpot {

namespace {

const char* const tool_clips[] = {"i_small", "i_brush", "i_big",   "i_spray", "i_line", "i_box",
                                  "i_fbox",  "i_ring",  "i_fring", "i_fill",  "i_stamp", "i_eraser",
                                  "i_undo",  "i_clear", "i_files", nullptr};
constexpr int16_t spoken_buttons = int16_t(sizeof tool_clips / sizeof tool_clips[0]);

// In the order of the palette row, as each adapter draws it (inkpot/paints.cpp).
const char* const ega_paint_clips[paint_count] = {
    "i_white", "i_black", "i_lgrey",  "i_dgrey",  "i_red",  "i_lred",   "i_brown", "i_yellow",
    "i_green", "i_lgreen", "i_teal", "i_skyblu", "i_blue", "i_lblue", "i_purple", "i_pink"};
// Every paint a name of its own: a dither that looks like another colour's
// with dots in it is named by the colour and its dots.
const char* const cga_paint_clips[paint_count] = {
    "i_white",  "i_black", "i_lgrey", "i_dgrey", "i_pink",   "i_lpink",  "i_dpink",  "i_pdots",
    "i_skyblu", "i_lblue", "i_teal",  "i_bdots", "i_purple", "i_bbdots", "i_pbdots", "i_grey"};
const char* const hgc_paint_clips[paint_count] = {
    "i_white",  "i_black",  "i_lgrey", "i_grey", "i_dgrey",  "i_wdots",  "i_across", "i_down",
    "i_uphill", "i_dnhill", "i_cross", "i_grid", "i_bricks", "i_kdots", "i_stripe", "i_fdots"};

const char* paint_clip(int16_t paint) {
    if (paint < 0 || paint >= paint_count) return nullptr;
    switch (lib::state->video_mode) {
        case lib::mode_ega: return ega_paint_clips[paint];
        case lib::mode_cga: return cga_paint_clips[paint];
        default: return hgc_paint_clips[paint];
    }
}

const char* tool_clip(int16_t tool) { return tool >= 0 && tool < spoken_buttons ? tool_clips[tool] : nullptr; }

}  // namespace

void say_tool(int16_t tool) {
    if (const char* c = tool_clip(tool)) lib::say(c);
}

void say_paint(int16_t paint) {
    if (const char* c = paint_clip(paint)) lib::say(c);
}

void say_tool_and_paint() {
    const char* parts[2];
    int16_t n = 0;
    if (const char* t = tool_clip(ink->tool)) parts[n++] = t;
    if (const char* p = paint_clip(ink->paint)) parts[n++] = p;
    if (n > 0) lib::say_sequence(parts, n);
}

}  // namespace inkpot
