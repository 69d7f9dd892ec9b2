// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' voice over the digitised-sound device (pc/voice_device.md):
// the clips asked for are decoded into one block of the program's memory, one
// after the other, and each part is handed to the device in turn; the
// device's end-of-block interrupt starts the next, so the program never
// waits. A clip that is missing or damaged is left out: silence there.
#include "lib/voice.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "lib/voice_clip.h"
#include "pc/pc.h"

namespace lib {

namespace {

constexpr uint16_t port_ident = 0x2A0;
constexpr uint16_t port_version = 0x2A1;
constexpr uint16_t port_command = 0x2A2;  // and the status, read
constexpr uint16_t port_rate = 0x2A3;
constexpr uint16_t port_label = 0x2A4;
constexpr uint8_t device_ident = 0x56;
constexpr int end_of_block_vector = 0x0D;
constexpr uint8_t play_and_interrupt = 0x03;
constexpr int16_t part_limit = 24;  // a sentence, the praise and the next sentence

// Each part's samples are a block of their own (a clip fills at most one),
// so a long run of parts is not held to one block's 64 KB.
struct voice_part {
    uint8_t* samples = nullptr;  // from dos_alloc
    uint32_t count = 0;
    uint16_t rate = 8000;
    char name[clip_name_limit + 1] = {};
};

// The program's voice: found once a run, kept with the program's own state.
struct voice_data {
    bool started = false;
    bool device = false;
    bool clips = false;
    uint32_t looked_at = 0;  // the BIOS tick count when the folders were last looked in
    char folder[64] = {};
    char shared_folder[64] = {};  // the disk's VOICE folder, where the suite's clips are
    // A program run from drive A also finds clips on the disk in drive B: on
    // the 360 KB set its voices are on a disk of their own there.
    char voice_disk_folder[16] = {};
    voice_part parts[part_limit];
    int16_t part_count = 0;
    int16_t next_part = 0;
};

const char voice_key = 0;

voice_data& voice() {
    return *static_cast<voice_data*>(pc::process_library_data(
        &voice_key, [] { return static_cast<void*>(new voice_data); },
        [](void* p) { delete static_cast<voice_data*>(p); }));
}

void play_part(const voice_part& part) {
    pc::port_out(port_label, 0);
    for (const char* c = part.name; *c; ++c) pc::port_out(port_label, static_cast<uint8_t>(*c));
    pc::port_out(port_rate, static_cast<uint8_t>(part.rate));
    pc::port_out(port_rate, static_cast<uint8_t>(part.rate >> 8));
    if (pc::dma_voice_block(part.samples, part.count))
        pc::port_out(port_command, play_and_interrupt);
}

void block_ended(pc::regs&) {
    voice_data& v = voice();
    if (v.next_part < v.part_count) play_part(v.parts[v.next_part++]);
}

// Reads the clip `name` into `file` (of `capacity` bytes): its length, or 0
// when it is missing, too long or not a clip of that name.
uint32_t read_clip_file(const voice_data& v, const char* name, uint8_t* file, uint32_t capacity,
                        clip_info& info) {
    char file_name[13];
    if (!clip_file_name(name, file_name)) return 0;
    char path[96];
    std::snprintf(path, sizeof path, "%s\\%s", v.folder, file_name);
    int handle = pc::dos_file_attributes(path) >= 0 ? pc::dos_open(path, pc::open_read) : -1;
    if (handle < 0 && v.shared_folder[0]) {
        std::snprintf(path, sizeof path, "%s\\%s", v.shared_folder, file_name);
        if (pc::dos_file_attributes(path) >= 0) handle = pc::dos_open(path, pc::open_read);
    }
    if (handle < 0 && v.voice_disk_folder[0] && pc::bios_disk_ready(1) == 0) {
        std::snprintf(path, sizeof path, "%s\\%s", v.voice_disk_folder, file_name);
        if (pc::dos_file_attributes(path) >= 0) handle = pc::dos_open(path, pc::open_read);
    }
    if (handle < 0) return 0;
    const int32_t length = pc::dos_file_length(handle);
    int32_t got = -1;
    if (length > 0 && uint32_t(length) <= capacity) got = pc::dos_read(handle, file, uint32_t(length));
    pc::dos_close(handle);
    if (got != length || got <= 0) return 0;
    if (!read_clip_header(file, size_t(got), name, info)) return 0;
    return uint32_t(got);
}

uint32_t bios_ticks() { return pc::peek16(0x46C) | uint32_t(pc::peek16(0x46E)) << 16; }

// The clips may come after the program started (the page fetches them once
// its first screen is up), so a voice that found none looks again, at most
// once every two seconds, when it is asked to speak.
constexpr uint32_t look_again_ticks = 36;

void look_for_clips(voice_data& v) {
    v.looked_at = bios_ticks();
    // An empty drive B is asked of the disk BIOS, so no DOS error is raised.
    const bool drive_b_ready = v.voice_disk_folder[0] && pc::bios_disk_ready(1) == 0;
    for (const char* folder : {static_cast<const char*>(v.folder), static_cast<const char*>(v.shared_folder), drive_b_ready ? static_cast<const char*>(v.voice_disk_folder) : ""}) {
        if (!folder[0] || v.clips) continue;
        char pattern[80];
        std::snprintf(pattern, sizeof pattern, "%s\\*%s", folder, clip_extension);
        pc::find_record found;
        v.clips = pc::dos_find_first(pattern, 0, found) == 0;
    }
    if (v.clips) pc::set_vector(end_of_block_vector, block_ended);
}

void say_parts(const char* const* names, int16_t count) {
    voice_data& v = voice();
    stop_speaking();
    if (!v.device || count <= 0) return;
    // Unsigned: a count that went back at midnight is time gone by.
    if (!v.clips && v.folder[0] && bios_ticks() - v.looked_at >= look_again_ticks) look_for_clips(v);
    if (!v.clips) return;
    if (count > part_limit) count = part_limit;
    // The files one at a time through a buffer of the largest a clip can be;
    // each one's samples into a block the device reads. When memory runs out
    // the rest is left unsaid rather than said with a word missing.
    constexpr uint32_t file_limit = clip_header_bytes + clip_name_limit + clip_sample_limit / 2 + clip_check_bytes;
    uint8_t* file = static_cast<uint8_t*>(pc::dos_alloc(file_limit));
    if (!file) return;
    for (int16_t i = 0; i < count; ++i) {
        clip_info info;
        if (!names[i] || !read_clip_file(v, names[i], file, file_limit, info)) continue;
        uint8_t* samples = static_cast<uint8_t*>(pc::dos_alloc(info.samples));
        if (!samples) break;
        decode_clip(file, info, samples);
        voice_part& part = v.parts[v.part_count++];
        part.samples = samples;
        part.count = info.samples;
        part.rate = info.rate;
        std::snprintf(part.name, sizeof part.name, "%s", names[i]);
    }
    pc::dos_free(file);
    if (v.part_count == 0) return;
    v.next_part = 1;
    play_part(v.parts[0]);
}

const char* const small_numbers[20] = {
    "zero",    "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const tens[10] = {"", "", "twenty", "thirty", "forty", "fifty",
                              "sixty", "seventy", "eighty", "ninety"};

// The parts of 0 .. 999999 into `names` from `count` on.
void number_parts(int32_t n, const char** names, int16_t& count) {
    if (n >= 1000) {
        number_parts(n / 1000, names, count);
        names[count++] = "thousand";
        n %= 1000;
        if (n == 0) return;
    }
    if (n >= 100) {
        names[count++] = small_numbers[n / 100];
        names[count++] = "hundred";
        n %= 100;
        if (n == 0) return;
    }
    if (n >= 20) {
        names[count++] = tens[n / 10];
        if (n % 10) names[count++] = small_numbers[n % 10];
    } else {
        names[count++] = small_numbers[n];
    }
}

int32_t clamp_number(int32_t n) { return n < 0 ? 0 : n > 999999 ? 999999 : n; }

}  // namespace

bool start_voice(const char* clip_folder) {
    voice_data& v = voice();
    if (v.started) return v.device && v.clips;
    v.started = true;
    v.device = voice_device_present();
    if (!v.device || !clip_folder || std::strlen(clip_folder) >= sizeof v.folder) return false;
    std::snprintf(v.folder, sizeof v.folder, "%s", clip_folder);
    // "C:\\PHRASE\\VOICE" has the suite's shared clips in "C:\\VOICE".
    char* last = std::strrchr(v.folder, '\\');
    if (last) {
        std::snprintf(v.shared_folder, sizeof v.shared_folder, "%.*s", int(last - v.folder), v.folder);
        char* program = std::strrchr(v.shared_folder, '\\');
        if (program) {
            std::snprintf(program + 1, sizeof v.shared_folder - size_t(program + 1 - v.shared_folder),
                          "%s", last + 1);
            if (std::strcmp(v.shared_folder, v.folder) == 0) v.shared_folder[0] = 0;
        } else {
            v.shared_folder[0] = 0;
        }
    }
    if ((v.folder[0] == 'A' || v.folder[0] == 'a') && v.folder[1] == ':')
        std::snprintf(v.voice_disk_folder, sizeof v.voice_disk_folder, "B:\\VOICE");
    look_for_clips(v);
    return v.clips;
}

bool voice_device_present() {
    return pc::port_in(port_ident) == device_ident && pc::port_in(port_version) >= 1;
}

bool voice_present() {
    const voice_data& v = voice();
    return v.device && v.clips;
}

void say(const char* name) { say_parts(&name, 1); }

void say_sequence(const char* const* names, int16_t count) { say_parts(names, count); }

void say_number(int16_t n) {
    const char* names[part_limit];
    int16_t count = 0;
    number_parts(clamp_number(n), names, count);
    say_parts(names, count);
}

void say_cents(int32_t cents) {
    cents = clamp_number(cents);
    const char* names[part_limit];
    int16_t count = 0;
    const int32_t dollars = cents / 100, rest = cents % 100;
    if (dollars > 0) {
        number_parts(dollars, names, count);
        names[count++] = dollars == 1 ? "dollar" : "dollars";
    }
    if (rest > 0 || dollars == 0) {
        if (dollars > 0) names[count++] = "and";
        number_parts(rest, names, count);
        names[count++] = rest == 1 ? "cent" : "cents";
    }
    say_parts(names, count);
}

void say_steps(int16_t steps) {
    const char* names[part_limit];
    int16_t count = 0;
    number_parts(clamp_number(steps), names, count);
    names[count++] = steps == 1 ? "step" : "steps";
    say_parts(names, count);
}

bool speaking() {
    const voice_data& v = voice();
    if (!v.device || !v.clips) return false;
    return (pc::port_in(port_command) & 1) != 0 || v.next_part < v.part_count;
}

void stop_speaking() {
    voice_data& v = voice();
    const int16_t held = v.part_count;
    v.part_count = 0;
    v.next_part = 0;
    if (!v.device) return;
    pc::port_out(port_command, 0);
    for (int16_t i = 0; i < held; ++i) {
        pc::dos_free(v.parts[i].samples);
        v.parts[i].samples = nullptr;
    }
}

}  // namespace lib
