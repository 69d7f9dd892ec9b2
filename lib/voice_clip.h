// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's clip files (pc/voice_device.md, "Clip files"): a 16-byte
// header, the clip's name, and 4-bit ADPCM samples, two to a byte. Also the
// file name a clip has on the disk, which DOS keeps to eight letters.
//
// Who calls this: lib/voice.cpp (playing), assets/ (the disk's clips),
// host/ (a teacher's new word) and the tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lib {

constexpr size_t clip_header_bytes = 16;
constexpr size_t clip_check_bytes = 2;      // after the samples: a check of the whole file
constexpr size_t clip_name_limit = 31;      // bytes of a clip's name
constexpr uint32_t clip_sample_limit = 65536;  // samples of one clip (8 s at 8 kHz)
constexpr const char* clip_extension = ".say";

// The clip's file name on the disk ("cat.say"; a name longer than eight
// letters, or with others than a-z, 0-9 and _, as its first four and four
// hex digits of the whole name: "well" + "3f2a" + ".say"). `out` holds 13.
// False for an empty name, one longer than clip_name_limit, or one DOS keeps
// for a device (con, nul, aux, prn, com1-4, lpt1-4): its file could not be read.
bool clip_file_name(const char* name, char* out);

struct clip_info {
    uint16_t rate = 0;
    uint32_t samples = 0;
};
// Checks the header, the name (against `expected_name` unless null), the
// length and the check of the `size` bytes of a clip file (a clip of the
// first version, from before the check, has none). False for anything else.
bool read_clip_header(const uint8_t* file, size_t size, const char* expected_name, clip_info& info);
// Decodes a clip checked by read_clip_header into `info.samples` unsigned
// 8-bit samples at `out` (which holds that many).
void decode_clip(const uint8_t* file, const clip_info& info, uint8_t* out);
// Encodes `count` signed 16-bit samples (at most clip_sample_limit) into a clip
// file at `out`, which holds clip_encoded_bytes; returns its length.
size_t clip_encoded_bytes(const char* name, uint32_t count);
size_t encode_clip(const char* name, uint16_t rate, const int16_t* samples, uint32_t count,
                   uint8_t* out);

}  // namespace lib
