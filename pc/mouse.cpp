// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse driver behind interrupt 33h (functions 0-4), the handler that
// answers "no mouse", and the driver's arrow drawn over a rendered screen.
#include <algorithm>

#include "pc/machine_impl.h"

namespace pc {

namespace {

// The arrow: 'X' outline, '#' inside.
const char* const arrow[] = {
    "X          ", "XX         ", "X#X        ", "X##X       ", "X###X      ", "X####X     ",
    "X#####X    ", "X######X   ", "X#######X  ", "X####XXXXX ", "X##X##X    ", "X#X X##X   ",
    "XX  X##X   ", "X    X##X  ", "     X##X  ", "      XX   ",
};

int brightness(uint32_t rgb) {
    return static_cast<int>(((rgb >> 16) & 0xFF) * 3 + ((rgb >> 8) & 0xFF) * 6 + (rgb & 0xFF));
}

}  // namespace

void mouse_driver_service(regs& r) {
    machine_impl& m = cur();
    mouse_state& ms = m.mouse;
    switch (r.ax) {
        case 0:
            r.ax = 0xFFFF;
            r.bx = 2;
            if (ms.show_counter == 0) ++ms.generation;
            ms.show_counter = -1;
            ms.x = 320;
            ms.y = 100;
            ms.reset_done = true;
            ms.pressed = 0;
            break;
        case 1:
            if (ms.show_counter < 0 && ++ms.show_counter == 0) ++ms.generation;
            break;
        case 2:
            if (ms.show_counter-- == 0) ++ms.generation;
            break;
        case 3:
            // Every read is a poll: the host may move the mouse before it is seen.
            if (!m.poll_in_frame()) {
                m.host_wait(wait_kind::mouse_poll);
                if (m.config.clock == clock_kind::headless) m.pass_time(poll_step_us);
            }
            r.cx = static_cast<uint16_t>(ms.x);
            r.dx = static_cast<uint16_t>(ms.y);
            // A press since the last read shows as down once, even when the
            // button is already up again: a quick tap is never lost.
            r.bx = static_cast<uint16_t>(ms.buttons | ms.pressed);
            ++ms.reads;
            ms.buttons_read = r.bx;
            ms.pressed = 0;
            break;
        case 4:
            ms.x = std::clamp<int>(static_cast<int16_t>(r.cx), 0, 639);
            ms.y = std::clamp<int>(static_cast<int16_t>(r.dx), 0, 199);
            ++ms.generation;
            break;
        default: break;
    }
}

void no_mouse_service(regs& r) {
    if (r.ax == 0) r.ax = 0;
}

void draw_pointer_overlay(const machine_impl& m, screen_image& image) {
    const mouse_state& ms = m.mouse;
    if (!m.config.mouse || !ms.reset_done || ms.show_counter != 0) return;
    if (image.width <= 0 || image.height <= 0) return;
    int colours = std::clamp(image.colours, 1, 256);
    int dark = 0, light = 0;
    for (int i = 0; i < colours; ++i) {
        if (brightness(image.palette[i]) < brightness(image.palette[dark])) dark = i;
        if (brightness(image.palette[i]) > brightness(image.palette[light])) light = i;
    }
    int scale = image.width >= 640 ? 2 : 1;
    int px = ms.x * image.width / 640;
    int py = ms.y * image.height / 200;
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; arrow[row][col]; ++col) {
            char c = arrow[row][col];
            if (c == ' ') continue;
            uint8_t colour = static_cast<uint8_t>(c == 'X' ? dark : light);
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    int x = px + col * scale + dx, y = py + row * scale + dy;
                    if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                    image.pixels[static_cast<size_t>(y) * image.width + x] = colour;
                }
            }
        }
    }
}

}  // namespace pc
