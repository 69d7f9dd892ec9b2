// SPDX-License-Identifier: GPL-3.0-or-later
// The display cards: what each kind decodes, the video BIOS's mode set and page
// select, the adapters' ports and the retrace timing.
#include "pc/video.h"

#include <algorithm>

#include "pc/video_card.h"

namespace pc {
namespace {

// What the EGA BIOS loads into the 16 palette registers on a mode set. The
// 350-line modes and the text modes take the 64-colour values (colour 6 as
// brown, 8..15 the bright colours); a 200-line monitor reads only RGB and the
// intensity bit 4, so the 200-line modes get 0..7 and 0x10..0x17 instead.
constexpr std::array<uint8_t, 16> palette_350_lines = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
constexpr std::array<uint8_t, 16> palette_200_lines = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
// The CGA modes: palette 1 at high intensity over black (light cyan, light
// magenta, white), and white on black at 640x200.
constexpr std::array<uint8_t, 16> palette_cga_320 = {
    0x00, 0x13, 0x15, 0x17, 0x02, 0x04, 0x06, 0x07, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
constexpr std::array<uint8_t, 16> palette_cga_640 = {
    0x00, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17};

constexpr uint32_t cga_window_base = colour_window;
constexpr uint32_t hgc_window_base = mono_window;

void fill_text(uint8_t* cells, size_t bytes) {
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        cells[i] = 0x20;
        cells[i + 1] = 0x07;
    }
}

}  // namespace

video_card::video_card(adapter_kind kind) : kind_(kind) {
    switch (kind_) {
        case adapter_kind::cga:
        case adapter_kind::mcga:
            // 16 KB, decoded twice over 0xB8000..0xBFFFF.
            ram_.assign(0x4000, 0);
            ram_base_ = cga_window_base;
            ram_window_ = 0x8000;
            ram_mask_ = 0x3FFF;
            path_ = memory_path::plain;
            refresh_hz_ = kind_ == adapter_kind::mcga ? 70 : 60;
            set_mode(3);
            break;
        case adapter_kind::ega:
        case adapter_kind::vga:
            planes_.assign(0x10000, 0);
            ram_.assign(0x8000, 0);  // the text screen at 0xB8000
            refresh_hz_ = kind_ == adapter_kind::vga ? 70 : 60;
            set_mode(3);
            break;
        case adapter_kind::hgc:
            // Both pages are always decoded: the configuration switch is accepted but
            // never hides page 1, which the programs use as a work page.
            ram_.assign(0x10000, 0);
            ram_base_ = hgc_window_base;
            ram_window_ = 0x10000;
            ram_mask_ = 0xFFFF;
            path_ = memory_path::plain;
            refresh_hz_ = 50;
            set_mode(7);
            break;
        case adapter_kind::none: path_ = memory_path::none; break;
    }
    // The vertical retrace takes about 7% of a frame (1.2 ms at 60 Hz).
    retrace_us_ = 72000 / refresh_hz_;
}

void video_card::map_memory() {
    if (!ega_family()) return;
    if (is_text_mode() || is_cga_mode()) {
        // The text screen and the CGA layout of modes 4-6: 32 KB at 0xB8000
        // with no mirror (a program relying on the CGA's 0xBC000 copy of its
        // 16 KB sees other memory there, as on the card).
        ram_base_ = cga_window_base;
        ram_window_ = 0x8000;
        ram_mask_ = 0x7FFF;
        path_ = memory_path::plain;
    } else {
        path_ = memory_path::planar;
    }
}

bool video_card::set_mode(int requested) {
    const bool keep_memory = (requested & 0x80) != 0;
    const int m = requested & 0x7F;

    if (cga_family()) {
        uint8_t control;
        switch (m) {
            case 2: control = 0x2D; break;
            case 3: control = 0x29; break;
            case 4: control = 0x2A; break;
            case 5: control = 0x2E; break;
            case 6: control = 0x1E; break;
            default: return false;
        }
        mode_ = m;
        cga_.mode_control = control;
        // As the PC BIOS left it: palette 1 with the bright foreground over black
        // in every mode but 640x200, whose foreground is white.
        cga_.colour_select = m == 6 ? 0x3F : 0x30;
        crtc_ = crtc_registers{};
        if (!keep_memory) {
            if (m <= 3)
                fill_text(ram_.data(), ram_.size());
            else
                std::fill(ram_.begin(), ram_.end(), 0);
        }
    } else if (ega_family()) {
        if (m != 2 && m != 3 && m != 4 && m != 5 && m != 6 && m != 0x0D && m != 0x0E && m != 0x10)
            return false;
        mode_ = m;
        const bool text = is_text_mode();
        sequencer_ = sequencer_registers{};
        graphics_ = graphics_registers{};
        graphics_.miscellaneous = text ? 0x0E : is_cga_mode() ? 0x0F : 0x05;
        attribute_ = attribute_registers{};
        attribute_.mode_control = text ? 0x08 : 0x01;
        switch (m) {
            case 4:
            case 5:
                attribute_.palette = palette_cga_320;
                attribute_.colour_plane_enable = 0x03;
                break;
            case 6:
                attribute_.palette = palette_cga_640;
                attribute_.colour_plane_enable = 0x01;
                break;
            case 0x0D:
            case 0x0E: attribute_.palette = palette_200_lines; break;
            default: attribute_.palette = palette_350_lines; break;
        }
        crtc_ = crtc_registers{};
        latches_ = 0;
        if (!keep_memory) {
            if (text)
                fill_text(ram_.data(), ram_.size());
            else if (is_cga_mode())
                std::fill(ram_.begin(), ram_.end(), 0);
            else
                std::fill(planes_.begin(), planes_.end(), 0);
        }
        map_memory();
        update_ega_paths();
    } else if (kind_ == adapter_kind::hgc) {
        // The BIOS knows only the text mode; graphics are switched on at the ports.
        if (m != 7) return false;
        mode_ = m;
        hgc_.mode_control = hgc_video_on | hgc_blink;
        crtc_ = crtc_registers{};
        if (!keep_memory) fill_text(ram_.data(), 0x1000);
    } else {
        return false;
    }
    ++generation_;
    return true;
}

void video_card::select_page(int page) {
    if (page < 0) return;
    uint32_t start = 0;
    if (ega_family() && is_cga_mode()) {
        if (page != 0) return;  // one page, as on the CGA
    } else if (ega_family() && !is_text_mode()) {
        const uint32_t page_bytes = mode_ == 0x0D ? 0x2000 : mode_ == 0x0E ? 0x4000 : 0x8000;
        if (uint32_t(page) * page_bytes >= 0x10000) return;
        start = page * page_bytes;
    } else if (is_text_mode() && kind_ != adapter_kind::hgc && kind_ != adapter_kind::none) {
        // 4 KB text pages; the CRTC counts characters.
        if (uint32_t(page) * 0x1000 >= ram_.size()) return;
        start = page * 0x800;
    } else if (page != 0) {
        return;  // one page only (CGA graphics, Hercules text)
    }
    const uint8_t high = uint8_t(start >> 8), low = uint8_t(start);
    if (crtc_.regs[crtc_start_high] != high || crtc_.regs[crtc_start_low] != low) {
        crtc_.regs[crtc_start_high] = high;
        crtc_.regs[crtc_start_low] = low;
        ++generation_;
    }
}

uint32_t video_card::start_address() const {
    return uint32_t(crtc_.regs[crtc_start_high]) << 8 | crtc_.regs[crtc_start_low];
}

uint8_t* video_card::text_cells() {
    bool text;
    if (cga_family())
        text = !(cga_.mode_control & cga_graphics);
    else if (kind_ == adapter_kind::hgc)
        text = !(hgc_.mode_control & hgc_graphics);
    else if (ega_family())
        text = is_text_mode();
    else
        return nullptr;
    if (!text) return nullptr;
    // The caller may write through the pointer: count it as a change.
    ++generation_;
    const size_t offset = std::min<size_t>(size_t(start_address()) * 2, ram_.size() - 80 * 25 * 2);
    return ram_.data() + offset;
}

// ---- ports ------------------------------------------------------------------

bool video_card::port_read(uint16_t port, uint8_t& value, uint64_t time_us) {
    if (cga_family()) return cga_port_read(port, value, time_us);
    if (ega_family()) return ega_port_read(port, value, time_us);
    if (kind_ == adapter_kind::hgc) return hgc_port_read(port, value, time_us);
    return false;
}

bool video_card::port_write(uint16_t port, uint8_t value) {
    if (cga_family()) return cga_port_write(port, value);
    if (ega_family()) return ega_port_write(port, value);
    if (kind_ == adapter_kind::hgc) return hgc_port_write(port, value);
    return false;
}

uint8_t video_card::crtc_pair_read(uint16_t port) const {
    return (port & 1) ? crtc_.regs[crtc_.index & (crtc_register_count - 1)] : crtc_.index;
}

void video_card::crtc_pair_write(uint16_t port, uint8_t value) {
    if (port & 1)
        crtc_write(value);
    else
        crtc_.index = value;
}

void video_card::crtc_write(uint8_t value) {
    const uint8_t index = crtc_.index & (crtc_register_count - 1);
    if (crtc_.regs[index] == value) return;
    crtc_.regs[index] = value;
    if (index == crtc_start_high || index == crtc_start_low) ++generation_;
}

bool video_card::in_horizontal_blank(uint64_t time_us, uint32_t line_hz) const {
    // The last fifth of every scan line is blank.
    return (time_us * line_hz) % 1000000 >= 800000;
}

uint8_t video_card::colour_status(uint64_t time_us) const {
    const bool vertical = in_vertical_retrace(time_us);
    const bool blank = vertical || in_horizontal_blank(time_us, refresh_hz_ * 262);
    return uint8_t((blank ? colour_status_blank : 0) | (vertical ? colour_status_vertical_retrace : 0));
}

bool video_card::cga_port_read(uint16_t port, uint8_t& value, uint64_t time_us) {
    if (port >= 0x3D0 && port <= 0x3D7) {
        value = crtc_pair_read(port);
        return true;
    }
    switch (port) {
        case cga_mode_port: value = cga_.mode_control; return true;
        case cga_colour_port: value = cga_.colour_select; return true;
        case colour_status_port: value = colour_status(time_us); return true;
        case 0x3DB:
        case 0x3DC: value = 0xFF; return true;
        default: return false;
    }
}

bool video_card::cga_port_write(uint16_t port, uint8_t value) {
    if (port >= 0x3D0 && port <= 0x3D7) {
        crtc_pair_write(port, value);
        return true;
    }
    switch (port) {
        case cga_mode_port:
            if (cga_.mode_control != value) {
                cga_.mode_control = value;
                ++generation_;
            }
            return true;
        case cga_colour_port:
            if (cga_.colour_select != value) {
                cga_.colour_select = value;
                ++generation_;
            }
            return true;
        case colour_status_port:
        case 0x3DB:
        case 0x3DC: return true;  // light pen latches: accepted
        default: return false;
    }
}

void video_card::attribute_write(uint8_t value) {
    if (!attribute_.data_next) {
        attribute_.index = value & 0x1F;
        const bool source = (value & attr_palette_source) != 0;
        if (source != attribute_.palette_source) {
            attribute_.palette_source = source;
            ++generation_;
        }
        attribute_.data_next = true;
        return;
    }
    attribute_.data_next = false;
    const uint8_t index = attribute_.index;
    uint8_t* target;
    uint8_t stored = value;
    if (index < 16) {
        target = &attribute_.palette[index];
        stored = value & 0x3F;
    } else {
        switch (index) {
            case attr_mode_control: target = &attribute_.mode_control; break;
            case attr_overscan: target = &attribute_.overscan; break;
            case attr_colour_plane_enable:
                target = &attribute_.colour_plane_enable;
                stored = value & 0x0F;
                break;
            case attr_horizontal_panning: target = &attribute_.horizontal_panning; break;
            default: return;
        }
    }
    if (*target != stored) {
        *target = stored;
        ++generation_;
    }
}

void video_card::sequencer_write(uint8_t value) {
    switch (sequencer_.index & 0x07) {
        case seq_reset: sequencer_.reset = value; break;
        case seq_clocking_mode: sequencer_.clocking_mode = value; break;
        case seq_map_mask:
            // Only the map mask enters the write path; drawing code sets it
            // again and again to what it already is.
            if (sequencer_.map_mask == (value & 0x0F)) return;
            sequencer_.map_mask = value & 0x0F;
            update_map_mask();
            break;
        case seq_character_map: sequencer_.character_map = value; break;
        case seq_memory_mode: sequencer_.memory_mode = value; break;
        default: return;
    }
}

void video_card::graphics_write(uint8_t value) {
    uint8_t* reg = nullptr;
    uint8_t kept = value;
    switch (graphics_.index & 0x0F) {
        case gc_set_reset: reg = &graphics_.set_reset, kept = value & 0x0F; break;
        case gc_enable_set_reset: reg = &graphics_.enable_set_reset, kept = value & 0x0F; break;
        case gc_colour_compare: reg = &graphics_.colour_compare, kept = value & 0x0F; break;
        case gc_data_rotate: reg = &graphics_.data_rotate, kept = value & 0x1F; break;
        case gc_read_map_select: reg = &graphics_.read_map_select, kept = value & 0x03; break;
        case gc_mode: reg = &graphics_.mode; break;
        case gc_miscellaneous: graphics_.miscellaneous = value; return;  // not on the paths
        case gc_colour_dont_care: reg = &graphics_.colour_dont_care, kept = value & 0x0F; break;
        case gc_bit_mask: reg = &graphics_.bit_mask; break;
        default: return;
    }
    // The paths are worked out again only when a register on them changes.
    if (*reg == kept) return;
    *reg = kept;
    update_ega_path(graphics_.index & 0x0F);
}

static uint8_t sequencer_value(const sequencer_registers& s) {
    switch (s.index & 0x07) {
        case seq_reset: return s.reset;
        case seq_clocking_mode: return s.clocking_mode;
        case seq_map_mask: return s.map_mask;
        case seq_character_map: return s.character_map;
        case seq_memory_mode: return s.memory_mode;
        default: return 0xFF;
    }
}

static uint8_t graphics_value(const graphics_registers& g) {
    switch (g.index & 0x0F) {
        case gc_set_reset: return g.set_reset;
        case gc_enable_set_reset: return g.enable_set_reset;
        case gc_colour_compare: return g.colour_compare;
        case gc_data_rotate: return g.data_rotate;
        case gc_read_map_select: return g.read_map_select;
        case gc_mode: return g.mode;
        case gc_miscellaneous: return g.miscellaneous;
        case gc_colour_dont_care: return g.colour_dont_care;
        case gc_bit_mask: return g.bit_mask;
        default: return 0xFF;
    }
}

bool video_card::ega_port_read(uint16_t port, uint8_t& value, uint64_t time_us) {
    switch (port) {
        case attribute_port:
            value =
                uint8_t(attribute_.index | (attribute_.palette_source ? attr_palette_source : 0));
            return true;
        case attribute_read_port: {
            const uint8_t i = attribute_.index;
            value = i < 16                          ? attribute_.palette[i]
                    : i == attr_mode_control        ? attribute_.mode_control
                    : i == attr_overscan            ? attribute_.overscan
                    : i == attr_colour_plane_enable ? attribute_.colour_plane_enable
                    : i == attr_horizontal_panning  ? attribute_.horizontal_panning
                                                    : 0xFF;
            return true;
        }
        case input_status_0_port: value = 0x10; return true;  // input status 0: switch sense
        case sequencer_port: value = sequencer_.index; return true;
        case sequencer_port + 1: value = sequencer_value(sequencer_); return true;
        case graphics_port: value = graphics_.index; return true;
        case graphics_port + 1: value = graphics_value(graphics_); return true;
        case 0x3C6:
        case 0x3C7:
        case 0x3C8:
        case 0x3C9:
        case 0x3CA:
        case 0x3CC: value = 0xFF; return true;
        case colour_crtc_port:
        case colour_crtc_port + 1: value = crtc_pair_read(port); return true;
        case colour_status_port:
            attribute_.data_next = false;  // a status read puts the flip-flop to index
            value = colour_status(time_us);
            return true;
        default: return false;
    }
}

bool video_card::ega_port_write(uint16_t port, uint8_t value) {
    switch (port) {
        case attribute_port: attribute_write(value); return true;
        case sequencer_port: sequencer_.index = value; return true;
        case sequencer_port + 1: sequencer_write(value); return true;
        case graphics_port: graphics_.index = value; return true;
        case graphics_port + 1: graphics_write(value); return true;
        // Miscellaneous output, feature control and the colour table: accepted,
        // the modes shown here do not depend on them.
        case input_status_0_port:
        case 0x3C6:
        case 0x3C7:
        case 0x3C8:
        case 0x3C9:
        case 0x3CA:
        case 0x3CC:
        case colour_status_port: return true;
        case colour_crtc_port:
        case colour_crtc_port + 1: crtc_pair_write(port, value); return true;
        default: return false;
    }
}

bool video_card::hgc_port_read(uint16_t port, uint8_t& value, uint64_t time_us) {
    if (port >= 0x3B0 && port <= 0x3B7) {
        value = crtc_pair_read(port);
        return true;
    }
    switch (port) {
        case hgc_mode_port: value = hgc_.mode_control; return true;
        case hgc_status_port:
            // Bit 7 is low while the vertical sync lasts, so "read until bit 7 is
            // clear" returns in the retrace; bit 0 is the horizontal sync.
            value = uint8_t((in_vertical_retrace(time_us) ? 0 : hgc_status_drawing) |
                            (in_horizontal_blank(time_us, 18432) ? hgc_status_horizontal_blank : 0));
            return true;
        case hgc_configuration_port: value = hgc_.configuration; return true;
        default: return false;
    }
}

bool video_card::hgc_port_write(uint16_t port, uint8_t value) {
    if (port >= 0x3B0 && port <= 0x3B7) {
        crtc_pair_write(port, value);
        return true;
    }
    switch (port) {
        case hgc_mode_port:
            if (hgc_.mode_control != value) {
                hgc_.mode_control = value;
                ++generation_;
            }
            return true;
        case hgc_configuration_port: hgc_.configuration = value; return true;
        case 0x3B9:
        case hgc_status_port:
        case 0x3BB: return true;  // light pen latches: accepted
        default: return false;
    }
}

// ---- retrace ------------------------------------------------------------------
//
// Frame n starts at n * 10^6 / hz microseconds (rounded down, so frames never
// drift); its vertical retrace takes the last retrace_us_ of the frame.

static uint64_t end_of_frame(uint64_t time_us, uint64_t hz) {
    uint64_t n = time_us * hz / 1000000;
    while ((n + 1) * 1000000 / hz <= time_us) ++n;
    return (n + 1) * 1000000 / hz;
}

bool video_card::in_vertical_retrace(uint64_t time_us) const {
    if (kind_ == adapter_kind::none) return false;
    return time_us >= end_of_frame(time_us, refresh_hz_) - retrace_us_;
}

uint64_t video_card::retrace_end(uint64_t time_us) const {
    return in_vertical_retrace(time_us) ? end_of_frame(time_us, refresh_hz_) : time_us;
}

uint64_t video_card::next_retrace_start(uint64_t time_us) const {
    const uint64_t end = end_of_frame(time_us, refresh_hz_);
    if (end - retrace_us_ > time_us) return end - retrace_us_;
    return end_of_frame(end, refresh_hz_) - retrace_us_;
}

std::unique_ptr<video_adapter> make_video_adapter(adapter_kind kind) {
    return std::make_unique<video_card>(kind);
}

}  // namespace pc
