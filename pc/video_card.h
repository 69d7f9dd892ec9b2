// SPDX-License-Identifier: GPL-3.0-or-later
// The display card behind pc::video_adapter: one card type for every adapter
// kind, holding its register groups, its memory and the paths between them.
// Private to pc/video*.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/video_adapter.h"
#include "pc/video_registers.h"

namespace pc {

// ---- register groups ----------------------------------------------------------

struct sequencer_registers {
    uint8_t index = 0;
    uint8_t reset = 0x03;
    uint8_t clocking_mode = 0x00;
    uint8_t map_mask = 0x0F;
    uint8_t character_map = 0x00;
    uint8_t memory_mode = 0x06;
};

struct graphics_registers {
    uint8_t index = 0;
    uint8_t set_reset = 0;
    uint8_t enable_set_reset = 0;
    uint8_t colour_compare = 0;
    uint8_t data_rotate = 0;  // bits 0-2 rotate count, bits 3-4 function
    uint8_t read_map_select = 0;
    uint8_t mode = 0;  // bits 0-1 write mode, bit 3 read mode
    uint8_t miscellaneous = 0x05;
    uint8_t colour_dont_care = 0x0F;
    uint8_t bit_mask = 0xFF;
};

struct attribute_registers {
    bool data_next = false;  // the index/data flip-flop: true after an index write
    uint8_t index = 0;
    bool palette_source = true;  // false: the controller is being loaded, screen black
    std::array<uint8_t, 16> palette{};
    uint8_t mode_control = 0x01;
    uint8_t overscan = 0;
    uint8_t colour_plane_enable = 0x0F;
    uint8_t horizontal_panning = 0;
};

struct crtc_registers {
    uint8_t index = 0;
    std::array<uint8_t, crtc_register_count> regs{};
};

struct cga_registers {
    uint8_t mode_control = cga_text_80 | cga_video_on | cga_blink;
    uint8_t colour_select = 0x30;
};

struct hgc_registers {
    uint8_t mode_control = hgc_video_on | hgc_blink;
    uint8_t configuration = 0;
};

// The EGA write and read paths, worked out from the graphics controller and the
// map mask whenever one of them changes, so a memory access is a few operations
// on four planes at once (byte p of a 32-bit word is plane p).
struct ega_paths {
    bool plain_write = true;  // write mode 0, no set/reset, replace, no rotation, full mask
    int write_mode = 0;
    int read_mode = 0;
    int rotate = 0;
    int function = 0;    // 0 replace, 1 AND, 2 OR, 3 XOR
    int read_shift = 0;  // 8 * read map select
    uint32_t map_mask = 0xFFFFFFFF;
    uint32_t set_reset = 0;
    uint32_t enable_set_reset = 0;
    uint32_t bit_mask = 0xFFFFFFFF;
    uint32_t colour_compare = 0;
    uint32_t colour_dont_care = 0xFFFFFFFF;
};

// How the processor reaches the card's memory in the mode in force.
enum class memory_path { none, plain, planar };

class video_card final : public video_adapter {
  public:
    explicit video_card(adapter_kind kind);

    adapter_kind kind() const override { return kind_; }
    bool mem_read(uint32_t address, uint8_t& value) override;
    bool mem_write(uint32_t address, uint8_t value) override;
    void mem_read_block(uint32_t address, uint8_t* out, size_t count) override;
    void mem_write_block(uint32_t address, const uint8_t* in, size_t count) override;
    void mem_read_rows(const uint32_t* addresses, size_t rows, uint8_t* out, size_t count) override;
    void mem_write_rows(const uint32_t* addresses, size_t rows, const uint8_t* in,
                        size_t count) override;
    void mem_copy_rows(uint32_t source, uint32_t source_step, uint32_t destination,
                       uint32_t destination_step, size_t count, size_t rows) override;
    bool port_read(uint16_t port, uint8_t& value, uint64_t time_us) override;
    bool port_write(uint16_t port, uint8_t value) override;
    bool set_mode(int mode) override;
    int mode() const override { return mode_; }
    void select_page(int page) override;
    uint8_t* text_cells() override;
    bool in_vertical_retrace(uint64_t time_us) const override;
    uint64_t next_retrace_start(uint64_t time_us) const override;
    uint64_t retrace_end(uint64_t time_us) const override;
    void render(screen_image& image) const override;
    uint64_t generation() const override { return generation_; }

  private:
    bool ega_family() const { return kind_ == adapter_kind::ega || kind_ == adapter_kind::vga; }
    bool cga_family() const { return kind_ == adapter_kind::cga || kind_ == adapter_kind::mcga; }
    bool is_text_mode() const { return mode_ == 2 || mode_ == 3 || mode_ == 7; }
    // The CGA graphics modes, which the EGA shows in the CGA's layout at 0xB8000.
    bool is_cga_mode() const { return mode_ >= 4 && mode_ <= 6; }
    bool two_hundred_lines() const { return is_cga_mode() || mode_ == 0x0D || mode_ == 0x0E; }
    uint32_t start_address() const;
    void map_memory();
    void update_ega_paths();
    void update_ega_path(uint8_t graphics_register);
    void update_map_mask();
    size_t plain_run(uint32_t offset, size_t wanted) const;
    uint8_t ega_read(uint32_t offset);
    void ega_write(uint32_t offset, uint8_t value);
    bool cga_port_read(uint16_t port, uint8_t& value, uint64_t time_us);
    bool cga_port_write(uint16_t port, uint8_t value);
    bool ega_port_read(uint16_t port, uint8_t& value, uint64_t time_us);
    bool ega_port_write(uint16_t port, uint8_t value);
    bool hgc_port_read(uint16_t port, uint8_t& value, uint64_t time_us);
    bool hgc_port_write(uint16_t port, uint8_t value);
    // The CRTC's index (even port) and data (odd port) pair.
    uint8_t crtc_pair_read(uint16_t port) const;
    void crtc_pair_write(uint16_t port, uint8_t value);
    void crtc_write(uint8_t value);
    void attribute_write(uint8_t value);
    void graphics_write(uint8_t value);
    void sequencer_write(uint8_t value);
    bool in_horizontal_blank(uint64_t time_us, uint32_t line_hz) const;
    // Input status 1 of the colour cards (0x3DA): display enable and retrace.
    uint8_t colour_status(uint64_t time_us) const;

    void render_cga(screen_image& image) const;
    void render_ega(screen_image& image) const;
    void render_hgc(screen_image& image) const;
    void render_ega_cga_mode(screen_image& image) const;
    void render_text(screen_image& image, const uint8_t* cells, bool blink, bool mono) const;
    uint32_t ega_colour(uint8_t palette_value) const;

    adapter_kind kind_;
    int mode_ = 3;
    uint64_t generation_ = 1;

    // Plain memory (CGA, Hercules, the EGA's text screen) and its window.
    std::vector<uint8_t> ram_;
    uint32_t ram_base_ = 0;
    uint32_t ram_window_ = 0;  // bytes of address space decoded from ram_base_
    uint32_t ram_mask_ = 0;    // the window repeats the memory (CGA at 0xBC000)
    memory_path path_ = memory_path::none;

    // EGA planes: word i holds byte i of planes 0..3 (plane p in bits 8p..8p+7).
    std::vector<uint32_t> planes_;
    uint32_t latches_ = 0;

    sequencer_registers sequencer_;
    graphics_registers graphics_;
    attribute_registers attribute_;
    crtc_registers crtc_;
    cga_registers cga_;
    hgc_registers hgc_;
    ega_paths ega_;

    uint32_t refresh_hz_ = 60;
    uint32_t retrace_us_ = 1200;
};

}  // namespace pc
