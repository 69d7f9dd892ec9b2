// SPDX-License-Identifier: GPL-3.0-or-later
// The monitor's looks: each a change of the shown palette alone, so the
// pixels of the picture stay the machine's own.
#include "host/looks.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

struct named {
    look value;
    const char* name;
};
constexpr named names[] = {{look::colour, "colour"},
                           {look::crt, "crt"},
                           {look::white, "white"},
                           {look::amber, "amber"},
                           {look::green, "green"}};

uint32_t pack(double r, double g, double b) {
    auto c = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return c(r) << 16 | c(g) << 8 | c(b);
}

// A phosphor of one colour: the brightness of the colour shown, in its hue,
// with a glow that never quite goes black.
uint32_t phosphor(uint32_t rgb, double pr, double pg, double pb) {
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const double light = (0.299 * r + 0.587 * g + 0.114 * b) / 255.0;
    const double glow = 0.04 + 0.96 * light;
    return pack(pr * glow, pg * glow, pb * glow);
}

// A tube of the time: colours a little less saturated and less harsh, black
// a very dark grey, white a warm white.
uint32_t soft_tube(uint32_t rgb) {
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const double grey = 0.299 * r + 0.587 * g + 0.114 * b;
    auto soft = [&](double v, double warm) {
        const double mixed = 0.8 * v + 0.2 * grey;
        return 18 + mixed * (225.0 / 255.0) * warm;
    };
    return pack(soft(r, 1.0), soft(g, 0.98), soft(b, 0.92));
}

}  // namespace

bool look_from_name(const std::string& name, look& out) {
    for (const named& n : names)
        if (name == n.name) {
            out = n.value;
            return true;
        }
    return false;
}

const char* look_name(look l) {
    for (const named& n : names)
        if (n.value == l) return n.name;
    return "colour";
}

bool mono_look(look l) { return l == look::white || l == look::amber || l == look::green; }

bool mono_adapter(pc::adapter_kind adapter) { return adapter == pc::adapter_kind::hgc; }

look next_look(look l) {
    switch (l) {
        case look::colour: return look::crt;
        case look::crt: return look::colour;
        case look::white: return look::amber;
        case look::amber: return look::green;
        case look::green: return look::white;
    }
    return l;
}

void apply_look(pc::screen_image& image, look l) {
    if (l == look::colour || l == look::white) return;
    const int n = std::clamp(image.colours, 0, static_cast<int>(image.palette.size()));
    for (int i = 0; i < n; ++i) {
        uint32_t& c = image.palette[static_cast<size_t>(i)];
        switch (l) {
            case look::amber: c = phosphor(c, 255, 176, 0); break;
            case look::green: c = phosphor(c, 51, 255, 102); break;
            case look::crt: c = soft_tube(c); break;
            default: break;
        }
    }
}

}  // namespace host
