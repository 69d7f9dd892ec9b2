// SPDX-License-Identifier: GPL-3.0-or-later
// One machine per display kind, made on first use and kept for the whole run,
// with the library pointed at a state of its own and the screen mode set.
#pragma once

#include <memory>

#include "lib/state.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace fuzz {

struct display {
    std::unique_ptr<pc::machine> machine;
    lib::library_state state;
};

inline pc::adapter_kind adapter_of(int16_t mode) {
    switch (mode) {
        case lib::mode_cga: return pc::adapter_kind::cga;
        case lib::mode_hgc: return pc::adapter_kind::hgc;
        default: return pc::adapter_kind::ega;
    }
}

// Makes the machine of `mode` current, with `lib::state` at its state.
inline void use_display(int16_t mode, pc::machine_config config = {}) {
    static display displays[3];
    display& d = displays[mode == lib::mode_cga ? 0 : mode == lib::mode_ega ? 1 : 2];
    if (!d.machine) {
        config.adapter = adapter_of(mode);
        config.mouse = false;
        config.echo_output = false;
        d.machine = std::make_unique<pc::machine>(config);
        pc::set_current(d.machine.get());
        if (mode == lib::mode_hgc) {
            pc::port_out(0x3BF, 0x03);  // allow graphics and page 1
            pc::port_out(0x3B8, 0x0A);  // graphics, video on, page 0
        } else {
            pc::bios_set_mode(mode);
        }
    }
    pc::set_current(d.machine.get());
    d.state = lib::library_state{};
    static const lib::display_settings menu_like{.accepts_hgc = false, .restores_start_mode = true};
    d.state.settings = &menu_like;
    lib::use_library_state(d.state);
    lib::state->video_mode = mode;
    lib::state->cell_width = mode == lib::mode_hgc ? 16 : 8;
    lib::state->cell_height = mode == lib::mode_hgc ? 14 : 8;
}

inline int16_t mode_for(uint8_t selector) {
    static const int16_t modes[3] = {lib::mode_cga, lib::mode_ega, lib::mode_hgc};
    return modes[selector % 3];
}

}  // namespace fuzz
