// SPDX-License-Identifier: GPL-3.0-or-later
// The robot and its trail: moving and turning, the trail, the fill under the
// robot, and its outline with the save-under block. The robot is lifted (the
// screen under it put back) before anything is drawn on the field, so the
// save-under block never holds the robot itself and the trail under it
// survives every show and hide.
#include "trace/robot.h"

#include <algorithm>
#include <cmath>

#include "lib/display.h"
#include "lib/graphics.h"
#include "lib/shapes.h"
#include "lib/video.h"
#include "pc/pc.h"
#include "trace/base.h"
#include "trace/screen.h"

namespace trace {

namespace {

// Moves a robot over a field of 191 by 200 logical units and keeps its picture in step. A move or
// a fill lifts the outline, changes the position or the field, then calls redraw_robot, which
// works out the outline, saves the pixels under it and draws it; a turn goes through turn_redraw.
// The position is held twice, as doubles for exact movement and as whole numbers for the outline
// and the saved area. That area is found from the whole numbers, so the block must be put back
// before they change.
constexpr double move_radians_per_degree = 0.0174532;
constexpr double outline_radians_per_degree = 0.0174;

// The robot's outline pointing up, closed.
constexpr int16_t outline_shape[5][2] = {{0, 8}, {-8, -8}, {0, -4}, {8, -8}, {0, 8}};

// Screen pixel of a trail end: scaled in floating point on Hercules.
int16_t trail_x(double x) { return static_cast<int16_t>((on_hgc() ? x * 72.0 / 32.0 : x) + 0.01); }
// The 0.01 makes up for rounding errors before the cast cuts off the fraction: 149.99999 gives
// 150, not 149.
int16_t trail_y(double y) { return static_cast<int16_t>((on_hgc() ? y * 87.0 / 50.0 : y) + 0.01); }

// The area kept under the robot, in screen pixels, inside the screen.
void robot_area(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    int16_t ix = trace->robot_ix, iy = trace->robot_iy;
    x1 = screen_x(static_cast<int16_t>(std::max(ix - 16, 0)));
    y1 = screen_y(static_cast<int16_t>(std::max(iy - 16, 0)));
    x2 = screen_x(static_cast<int16_t>(ix + 16));
    y2 = screen_y(static_cast<int16_t>(iy + 16));
    // EGA packs eight pixels to a byte, so the left edge moves back to a byte boundary: with the
    // robot at 100, 84 becomes 80.
    if (lib::state->video_mode == lib::mode_ega) x1 = static_cast<int16_t>(x1 & ~7);
    int16_t right = on_hgc() ? 719 : 319, bottom = on_hgc() ? 347 : 199;
    if (x2 > right) x2 = right;
    if (y2 > bottom) y2 = bottom;
}

// Heading 0 is up and 90 is right; y grows downwards, hence the minus on the cosine. From (100,
// 100) at heading 90, 10 units forward lead to about (110, 100).
void move_by(int16_t d, double direction) {
    lift_robot();
    double theta = trace->heading * move_radians_per_degree;
    double nx = trace->robot_x + direction * std::sin(theta) * d;
    double ny = trace->robot_y - direction * std::cos(theta) * d;
    // A move that would end outside the field is refused whole: the position stays, no trail is
    // drawn, and move_ok is cleared for the caller to see.
    if (nx >= 191.0 || ny >= 200.0 || nx < 0 || ny < 0) {
        refusal_beep();
        trace->move_ok = 0;
    } else {
        if (trace->pen_down == 1) {
            // Drawn while the robot is lifted, so that redraw_robot saves the new trail along with
            // the rest.
            draw_trail(trail_x(trace->robot_x), trail_y(trace->robot_y), trail_x(nx), trail_y(ny));
            lib::set_drawing_colour(trace->normal_colour);
        }
        trace->robot_x = nx;
        trace->robot_y = ny;
        trace->robot_ix = static_cast<int16_t>(nx);
        trace->robot_iy = static_cast<int16_t>(ny);
    }
    redraw_robot();
    if (trace->speed > 1 && trace->playing_macro == 1)
        pc::delay(static_cast<unsigned>(trace->speed * 20));
}

}  // namespace

void move_forward(int16_t units) { move_by(units, 1.0); }
void move_backward(int16_t units) { move_by(units, -1.0); }

void turn_left(int16_t degrees) {
    trace->heading = static_cast<int16_t>(trace->heading - degrees);
    // One correction is enough for turns of up to 360 degrees: 30 less 90 is -60, which becomes
    // 300.
    if (trace->heading < 0) trace->heading = static_cast<int16_t>(trace->heading + 360);
    turn_redraw();
}

void turn_right(int16_t degrees) {
    trace->heading = static_cast<int16_t>(trace->heading + degrees);
    // 390 becomes 30, but exactly 360 is kept, so the heading runs from 0 to 360 inclusive.
    if (trace->heading > 360) trace->heading = static_cast<int16_t>(trace->heading - 360);
    turn_redraw();
}

void draw_trail(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    int16_t colour = trace->pen_colour;
    if (trace->random_colours == 1) {
        int32_t r = pc::rtl_rand();
        // Scales the random number to a colour from 1 up, so 0 is not drawn by chance. With a
        // count of 4 and r = 16384, 3 * 16384 / 32767 is 1, giving colour 2.
        colour = static_cast<int16_t>(1 + ((trace->pen_colour_count - 1) * r) / 32767);
    }
    lib::set_drawing_colour(colour);
    if (lib::state->video_mode == lib::mode_ega) {
        lib::ega_line(x1, y1, x2, y2, colour, lib::ega_replace);
        lib::reset_ega_registers();
    } else {
        lib::graphics_line(x1, y1, x2, y2);
    }
}

void fill_at_robot() {
    if (on_hgc()) {
        lib::graphics_fill_style(lib::fill_hatch, 1);
    } else if (lib::state->video_mode == lib::mode_cga) {
        lib::graphics_fill_style(lib::fill_solid, 1);
        lib::set_drawing_colour(trace->pen_colour);
    }
    lift_robot();
    switch (lib::state->video_mode) {
        case lib::mode_hgc: {
            int16_t x = hgc_x(trace->robot_ix), y = hgc_y(trace->robot_iy);
            // The robot often stands on the end of its own trail; clearing that pixel keeps the
            // fill from starting on a lit one.
            lib::graphics_put_pixel(x, y, 0);
            lib::graphics_flood_fill(x, y, trace->pen_colour);
            break;
        }
        case lib::mode_ega: lib::ega_fill(trace->robot_ix, trace->robot_iy, trace->pen_colour); break;
        case lib::mode_cga:
            // CGA has four colours, so only the low two bits count: 5 fills with 1.
            lib::cga_fill(trace->robot_ix, trace->robot_iy, static_cast<int16_t>(trace->pen_colour & 3));
            break;
        default: break;
    }
    redraw_robot();
}

// Turns the shape by the heading and moves it to the robot. Only the centre is scaled on Hercules,
// so the outline keeps its size in pixels. At heading 0 the tip (0, 8) lands 8 pixels above the
// centre.
void compute_outline() {
    double theta = trace->heading * outline_radians_per_degree;
    double s = std::sin(theta), c = std::cos(theta);
    int16_t base_x = trace->robot_ix, base_y = trace->robot_iy;
    if (on_hgc()) {
        base_x = hgc_x(base_x);
        base_y = hgc_y(base_y);
    }
    for (int i = 0; i < 5; ++i) {
        double px = outline_shape[i][0], py = outline_shape[i][1];
        int16_t rx = static_cast<int16_t>(py * s - px * c);
        int16_t ry = static_cast<int16_t>(-py * c - px * s);
        trace->outline[i].x = static_cast<int16_t>(rx + base_x);
        trace->outline[i].y = static_cast<int16_t>(ry + base_y);
    }
}

void save_under_robot() {
    int16_t x1, y1, x2, y2;
    robot_area(x1, y1, x2, y2);
    // Cleared first, so that after a failed save restore_under_robot does nothing instead of
    // putting back an old block.
    trace->robot_saved = 0;
    if (trace->robot_save == nullptr || lib::block_size(x1, y1, x2, y2) > robot_save_bytes) return;
    lib::get_block(x1, y1, x2, y2, trace->robot_save);
    trace->robot_saved = 1;
}

// Needs the same robot_ix and robot_iy as at the save. The block stays valid afterwards, so a
// second call puts back the same pixels.
void restore_under_robot() {
    if (trace->robot_saved == 0) return;
    int16_t x1, y1, x2, y2;
    robot_area(x1, y1, x2, y2);
    lib::put_block(x1, y1, trace->robot_save, lib::put_copy);
}

void draw_outline() {
    lib::set_drawing_colour(trace->robot_colour);
    int16_t points[10];
    for (int i = 0; i < 5; ++i) {
        points[2 * i] = trace->outline[i].x;
        points[2 * i + 1] = trace->outline[i].y;
    }
    lib::draw_polyline(5, points);
}

// The counterpart of lift_robot: the outline must be off the screen when this is called, or it
// would be saved as background.
void redraw_robot() {
    compute_outline();
    save_under_robot();
    if (trace->robot_hidden == 0) draw_outline();
}

void show_robot() {
    if (trace->robot_hidden != 1) return;
    compute_outline();
    // Saved afresh, as the field may have changed while the robot was hidden.
    save_under_robot();
    draw_outline();
    trace->robot_hidden = 0;
}

void hide_robot() {
    if (trace->robot_hidden != 0) return;
    restore_under_robot();
    trace->robot_hidden = 1;
}

// Unlike hide_robot, leaves robot_hidden alone, so redraw_robot knows whether to draw the outline
// again.
void lift_robot() {
    if (trace->robot_hidden == 0) restore_under_robot();
}

void turn_redraw() {
    if (trace->robot_hidden == 0) {
        restore_under_robot();
        compute_outline();
        save_under_robot();
        draw_outline();
    } else {
        // A hidden robot has nothing on the screen to replace; only its points follow the new
        // heading.
        compute_outline();
    }
}

}  // namespace trace
