// SPDX-License-Identifier: GPL-3.0-or-later
// The digitised-sound device (pc/voice_device.md): ports 2A0h-2A4h, one block
// of unsigned 8-bit samples at a time from the program's memory through the
// DMA channel, and an interrupt through vector 0Dh at the end of each block.
#include "pc/machine_impl.h"

namespace pc {

namespace {

// Plays sample blocks for a program, keeping time by the machine's clock; the samples themselves
// are not read here. dma_voice_block arms a block, a play command makes start_block take it and
// fix its end time, and voice_due ends it and may run the program's handler, which can arm and
// start the next. Rate and label must be written before the play command, since start_block takes
// both at that moment. State lives in m.voice, and reschedule turns it into the time of the next
// event.
constexpr uint16_t voice_port_first = 0x2A0;
constexpr uint16_t voice_port_last = 0x2A4;
constexpr int voice_vector = 0x0D;
constexpr uint8_t voice_ident = 0x56;
constexpr uint8_t voice_version = 1;
constexpr unsigned lowest_rate = 2000, highest_rate = 32000;

enum : uint8_t { command_play = 0x01, command_interrupt = 0x02 };
enum : uint8_t { status_playing = 0x01, status_ended = 0x02 };

// A pending interrupt is due at time 0, so at once; otherwise the playing block's end counts, and
// UINT64_MAX stands for nothing to wait for.
void reschedule(machine_impl& m) {
    voice_state& v = m.voice;
    m.voice_due_us = v.interrupt_due ? 0 : v.playing ? v.end_us : UINT64_MAX;
}

// The playing check keeps the host from hearing of one block's end twice. A block stopped or
// replaced here gets neither the ended bit nor an interrupt: voice_due sets those.
void end_block(machine_impl& m, uint64_t at_us) {
    voice_state& v = m.voice;
    if (!v.playing) return;
    v.playing = false;
    if (m.host) m.host->on_voice_end(at_us);
}

void start_block(machine_impl& m) {
    voice_state& v = m.voice;
    if (!v.dma_address || v.dma_count == 0) return;
    // A block started from the end-of-block interrupt follows the last one
    // without a gap, however late the host let the interrupt run.
    const uint64_t start = v.in_handler ? v.end_us : m.now_us;
    end_block(m, start);
    v.playing = true;
    v.start_us = start;
    // Rounded up to a whole microsecond: 1 sample at 11025 Hz lasts 90.7, so 91. The product needs
    // 64 bits, as 65536 samples times 1000000 overflow 32.
    v.end_us = start + (uint64_t{v.dma_count} * 1000000 + v.rate - 1) / v.rate;
    std::memcpy(v.playing_label, v.label, sizeof v.label);
    v.label_length = 0;
    v.label[0] = 0;
    if (m.host) m.host->on_voice(start, v.dma_address, v.dma_count, v.rate, v.playing_label);
    // The channel has moved past the block: the next play needs a new one.
    v.dma_address = nullptr;
    v.dma_count = 0;
}

uint8_t voice_read(machine_impl& m, uint16_t port) {
    voice_state& v = m.voice;
    switch (port - voice_port_first) {
        case 0: return voice_ident;
        case 1: return voice_version;
        case 2: {
            const uint8_t status =
                static_cast<uint8_t>((v.playing ? status_playing : 0) | (v.ended ? status_ended : 0));
            // Reading the status clears the ended bit, so a polling program sees each end once.
            v.ended = false;
            return status;
        }
        default: return 0xFF;
    }
}

void voice_write(machine_impl& m, uint16_t port, uint8_t value) {
    voice_state& v = m.voice;
    switch (port - voice_port_first) {
        case 2:
            if (value & command_play) {
                v.interrupt_at_end = (value & command_interrupt) != 0;
                start_block(m);
            } else {
                end_block(m, m.now_us);
                v.interrupt_at_end = false;
            }
            reschedule(m);
            break;
        case 3:
            if (v.rate_low_next) {
                v.rate_latch = value;
                v.rate_low_next = false;
            } else {
                // Low byte first: 0x40 then 0x1F gives 0x1F40, 8000 Hz. A rate out of range leaves
                // the old one, so start_block never divides by a written zero.
                const unsigned rate = v.rate_latch | (unsigned{value} << 8);
                if (rate >= lowest_rate && rate <= highest_rate) v.rate = static_cast<uint16_t>(rate);
                v.rate_low_next = true;
            }
            break;
        case 4:
            if (value == 0) {
                v.label_length = 0;
            } else if (v.label_length + 1 < sizeof v.label && value >= 0x20 && value < 0x7F) {
                v.label[v.label_length++] = static_cast<char>(value);
            }
            v.label[v.label_length] = 0;
            break;
        default: break;
    }
}

}  // namespace

void map_voice_ports(machine_impl& m) {
    m.map_ports({voice_port_first, voice_port_last, voice_read, voice_write});
}

void voice_due(machine_impl& m) {
    voice_state& v = m.voice;
    if (v.playing && m.now_us >= v.end_us) {
        // Reported at the block's own end, even when this call comes later.
        end_block(m, v.end_us);
        v.ended = true;
        v.interrupt_due = v.interrupt_at_end;
    }
    if (v.interrupt_due && m.interrupts_on && !m.in_interrupt) {
        // Cleared before the handler runs, so an interrupt that falls due meanwhile is not lost.
        // Without a handler the interrupt is dropped.
        v.interrupt_due = false;
        interrupt_handler handler = m.vectors[voice_vector];
        if (handler) {
            flag_guard in_interrupt(m.in_interrupt);
            flag_guard in_handler(v.in_handler);
            regs r;
            handler(r);
        }
    }
    reschedule(m);
}

void voice_program_ended(machine_impl& m) {
    // Must come before the reset, which clears playing and would leave the host without an end.
    end_block(m, m.now_us);
    m.voice = voice_state{};
    m.vectors[voice_vector] = nullptr;
    reschedule(m);
}

bool dma_voice_block(const void* address, uint32_t count) {
    machine_impl& m = at_safe_point();
    // Disarmed first, so a refused call leaves no earlier block to play.
    m.voice.dma_address = nullptr;
    m.voice.dma_count = 0;
    if (!address || count == 0 || count > 0x10000) return false;
    // The channel reaches only memory the program holds: one of its blocks.
    auto it = m.blocks.upper_bound(const_cast<void*>(address));
    if (it == m.blocks.begin()) return false;
    --it;
    const uint8_t* base = static_cast<const uint8_t*>(it->first);
    const uint8_t* at = static_cast<const uint8_t*>(address);
    const size_t usable = it->second.bytes - 16;
    // Offset is checked before it is subtracted, so nothing wraps. With 1000 usable bytes and
    // offset 900, a count of 100 passes and 101 fails.
    if (at < base || size_t(at - base) > usable || usable - size_t(at - base) < count) return false;
    m.voice.dma_address = at;
    m.voice.dma_count = count;
    return true;
}

}  // namespace pc
