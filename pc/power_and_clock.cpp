// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's power on, its clock (the timer's ticks, the time a wait
// passes) and its safe points, where the host is told and asked.
#include <algorithm>

#include "pc/machine_impl.h"

namespace pc {

// ---- power on ----------------------------------------------------------------

machine_impl::machine_impl(const machine_config& c) : config(c) {
    config.diskette_drives = std::clamp(config.diskette_drives, 0, 2);
    config.fixed_disks = std::clamp(config.fixed_disks, 0, 2);
    // A mounted drive is a drive the machine has.
    if (!config.drives[1].empty()) config.diskette_drives = 2;
    if (!config.drives[0].empty()) config.diskette_drives = std::max(config.diskette_drives, 1);
    if (!config.drives[3].empty()) config.fixed_disks = 2;
    if (!config.drives[2].empty()) config.fixed_disks = std::max(config.fixed_disks, 1);
    for (const std::string& drive : config.drives) remove_leftover_writes(drive);
    for (int d = 0; d < 4; ++d) bytes_free[d] = std::max<int64_t>(-1, config.media[d].bytes_free);
    config.memory_kb = std::clamp<uint32_t>(config.memory_kb, 16, 1024);
    config.start_drive = std::clamp(config.start_drive, 0, 3);
    clock_base = std::chrono::steady_clock::now();
    video = make_video_adapter(config.adapter);
    arena_total = config.memory_kb * 1024;
    map_video_ports(*this);
    map_speaker_ports(*this);
    map_keyboard_ports(*this);
    if (config.voice) map_voice_ports(*this);

    vectors[0x10] = bios_video_service;
    vectors[0x11] = bios_equipment_service;
    vectors[0x13] = bios_disk_service;
    vectors[0x16] = bios_keyboard_service;
    vectors[0x1C] = bios_user_tick;
    vectors[0x33] = config.mouse ? mouse_driver_service : no_mouse_service;

    current_drive = config.start_drive;
    std::string dir = config.start_directory;
    for (char& ch : dir) {
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (ch == '/') ch = '\\';
    }
    while (!dir.empty() && dir.front() == '\\') dir.erase(dir.begin());
    while (!dir.empty() && dir.back() == '\\') dir.pop_back();
    current_dir[current_drive] = dir;

    // Equipment word: diskettes, initial video mode (11 monochrome, 10 colour
    // 80x25, 00 for cards with their own BIOS), as the POST leaves it.
    uint16_t equipment = 0;
    if (config.diskette_drives > 0) equipment |= 1 | ((config.diskette_drives - 1) << 6);
    switch (config.adapter) {
        case adapter_kind::hgc: equipment |= 3 << 4; break;
        case adapter_kind::cga:
        case adapter_kind::mcga: equipment |= 2 << 4; break;
        default: break;
    }
    ram[0x410] = static_cast<uint8_t>(equipment);
    ram[0x411] = static_cast<uint8_t>(equipment >> 8);
    ram[0x413] = static_cast<uint8_t>(config.memory_kb);
    ram[0x414] = static_cast<uint8_t>(config.memory_kb >> 8);
    ram[0x475] = static_cast<uint8_t>(config.fixed_disks);
    bios_boot_video();
}

machine_impl::~machine_impl() {
    close_files_of(0, false);
    for (auto& [block, info] : blocks) std::free(block);
    blocks.clear();
}

// ---- the clock ---------------------------------------------------------------

void machine_impl::update_clock() {
    if (config.clock != clock_kind::real_time) return;
    auto elapsed = std::chrono::steady_clock::now() - clock_base;
    uint64_t t = static_cast<uint64_t>(
                     std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) +
                 offset_us;
    if (t > now_us) now_us = t;
}

uint64_t machine_impl::next_tick_us() const {
    uint64_t k = ticks_elapsed + 1;
    return (k * 65536ull * 1000000ull + pit_hz - 1) / pit_hz;
}

void machine_impl::deliver_ticks() {
    // The count changes only when a tick's time has come: most safe points
    // fall between two ticks and need no division.
    if (now_us >= next_tick_at_us) {
        ticks_elapsed = now_us * pit_hz / (65536ull * 1000000ull);
        next_tick_at_us = next_tick_us();
        ticks_since_midnight = static_cast<uint32_t>(ticks_elapsed % 0x1800B0);
    }
    keep_tick_count();
    if (now_us >= voice_due_us) voice_due(*this);
    if (!interrupts_on || in_interrupt) return;
    while (ticks_delivered < ticks_elapsed) {
        ++ticks_delivered;
        interrupt_handler handler = vectors[0x1C];
        if (!handler) continue;
        flag_guard guard(in_interrupt);
        if (config.clock == clock_kind::real_time)
            tick_time_us = (ticks_delivered * 65536ull * 1000000ull + pit_hz - 1) / pit_hz;
        regs r;
        handler(r);
        tick_time_us = 0;
    }
}

void machine_impl::pass_time(uint64_t us) {
    uint64_t target = now_us + us;
    // A voice block's end is a moment of its own: the next block follows on time.
    auto next_moment = [&] {
        return std::min(next_tick_us(), voice.playing ? voice.end_us : UINT64_MAX);
    };
    while (next_moment() <= target) {
        now_us = std::max(now_us, next_moment());
        deliver_ticks();
    }
    now_us = target;
    deliver_ticks();
}

void machine_impl::check_power() {
    if ((powered_off || stop_asked) && running) throw machine_stop{};
}

void machine_impl::full_safe_point() {
    check_power();
    if (in_safe_point) return;
    flag_guard guard(in_safe_point);
    // Reading the host's clock is a large part of a small call: a game's
    // frame makes thousands of them, so the clock is read every few calls
    // (a wait always reads it).
    if (++calls_since_clock >= calls_per_clock_read) {
        calls_since_clock = 0;
        update_clock();
    }
    deliver_ticks();
    if (host && now_us - last_frame_us >= frame_interval_us) {
        last_frame_us = now_us;
        host->on_frame();
    }
    check_power();
}

void machine_impl::host_wait(wait_kind kind) {
    update_clock();
    safe_point();
    if (host && !in_interrupt) {
        waiting = kind;
        {
            flag_guard guard(in_wait);
            host->on_wait(kind);
        }
        clock_read = false;
    }
    check_power();
    update_clock();
    deliver_ticks();
}

// A game in a window polls the keys and the mouse once or twice a frame
// between its retrace waits; were those polls to sleep until the next thing
// due (the next retrace), the frame would reach its own wait late and lose a
// refresh. A pause made of short delays with a look at the keys between is
// the same: a poll there that slept (as an idle poll sleeps until the user
// acts) would stretch each step of the pause many times over. A loop of
// polls with no retrace wait or delay still sleeps.
constexpr int frame_polls = 4;

bool machine_impl::poll_in_frame() {
    if (config.clock == clock_kind::headless) return false;
    if (polls_since_delay < frame_polls) {
        ++polls_since_delay;
    } else if (polls_since_retrace < frame_polls) {
        ++polls_since_retrace;
    } else {
        return false;
    }
    safe_point();
    return true;
}

}  // namespace pc
