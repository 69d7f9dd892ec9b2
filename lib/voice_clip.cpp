// SPDX-License-Identifier: GPL-3.0-or-later
// Clip files: 4-bit ADPCM with the usual table of 89 steps, so a second of
// speech at 8 kHz takes 4 KB of the disk.
#include "lib/voice_clip.h"

#include <cstring>
#include <initializer_list>

namespace lib {

namespace {

// Packs 16-bit samples into clip files and unpacks them into the unsigned 8-bit samples that the
// voice plays. A reader first turns a clip's name into its disk name with clip_file_name, then has
// read_clip_header check the loaded bytes, and only then calls decode_clip, which repeats none of
// those checks. Encoding and decoding both step through decode_nibble, so the two sides hold the
// same predictor and step index after each sample. That state is local to one call, and nothing is
// kept between clips.
const uint8_t clip_magic[4] = {'P', 'D', 'V', 'C'};
// Version 2 ends in a check of all the bytes before it, so damage inside
// the samples is found rather than played as noise; version 1 had none.
constexpr uint8_t clip_version = 2;

// CRC-16 (polynomial 1021h, starting at FFFFh).
uint16_t clip_check(const uint8_t* bytes, size_t size) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < size; ++i) {
        // The byte enters at the top of the register, so bits are taken highest first; the cast
        // below drops the bit shifted out.
        crc = static_cast<uint16_t>(crc ^ (bytes[i] << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

const int16_t step_table[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
const int8_t index_table[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Carried from one sample to the next: the last output value, and the row of step_table that
// scales the next change. decode_nibble keeps them within 16 bits and 0..88.
struct adpcm_state {
    int32_t predictor = 0;
    int32_t index = 0;
};

// Bit 8 is the sign, and bits 4, 2 and 1 add the whole, half and quarter step. From predictor 0
// and index 0 (step 7), nibble 7 gives 0 + 7 + 3 + 1 = 11, and the index rises to 8, where the
// step is 16.
int16_t decode_nibble(adpcm_state& s, uint8_t nibble) {
    const int32_t step = step_table[s.index];
    int32_t diff = step >> 3;
    if (nibble & 4) diff += step;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 1) diff += step >> 2;
    s.predictor += (nibble & 8) ? -diff : diff;
    if (s.predictor > 32767) s.predictor = 32767;
    if (s.predictor < -32768) s.predictor = -32768;
    s.index += index_table[nibble & 15];
    if (s.index < 0) s.index = 0;
    if (s.index > 88) s.index = 88;
    return static_cast<int16_t>(s.predictor);
}

// The reverse of decode_nibble: a difference of 11 at step 7 leaves 4, then 1, setting bits 4, 2
// and 1, so nibble 7.
uint8_t encode_sample(adpcm_state& s, int16_t sample) {
    const int32_t step = step_table[s.index];
    int32_t diff = sample - s.predictor;
    uint8_t nibble = 0;
    if (diff < 0) {
        nibble = 8;
        diff = -diff;
    }
    if (diff >= step) { nibble |= 4; diff -= step; }
    if (diff >= step >> 1) { nibble |= 2; diff -= step >> 1; }
    if (diff >= step >> 2) nibble |= 1;
    decode_nibble(s, nibble);  // the encoder follows the decoder's state
    return nibble;
}

uint32_t fnv_hash(const char* name) {
    uint32_t h = 2166136261u;
    for (const char* p = name; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 16777619u;
    return h;
}

bool plain_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

// DOS takes these names for devices even with an extension, so a clip file could not be opened
// under them.
bool device_name(const char* name) {
    for (const char* device : {"con", "nul", "aux", "prn", "com1", "com2", "com3", "com4", "lpt1",
                               "lpt2", "lpt3", "lpt4"})
        if (std::strcmp(name, device) == 0) return true;
    return false;
}

// `out` needs room for 13 bytes: up to 8 of name and 5 copied from the extension. "cat" stays as
// it is; "seventeen", with 9 letters, becomes "seve" and four hex digits. Two long names could
// still share a file name, which the full name in the header tells apart.
bool clip_file_name(const char* name, char* out) {
    const size_t length = std::strlen(name);
    if (length == 0 || length > clip_name_limit || device_name(name)) return false;
    bool plain = length <= 8;
    for (size_t i = 0; i < length; ++i) plain = plain && plain_letter(name[i]);
    size_t n = 0;
    if (plain) {
        for (size_t i = 0; i < length; ++i) out[n++] = name[i];
    } else {
        for (size_t i = 0; i < length && n < 4; ++i)
            if (plain_letter(name[i])) out[n++] = name[i];
        while (n < 4) out[n++] = '_';
        const uint32_t h = fnv_hash(name);
        const char* hex = "0123456789abcdef";
        // Folds the upper half of the hash into the lower, so all 32 bits count in the four
        // digits.
        for (int shift = 12; shift >= 0; shift -= 4) out[n++] = hex[((h ^ (h >> 16)) >> shift) & 15];
    }
    std::memcpy(out + n, clip_extension, 5);
    return true;
}

// The header, byte by byte: 'P' 'D' 'V' 'C', the version, the name's length,
// the rate (2 bytes), the sample count (4 bytes), the first predictor (2
// bytes) and step index, a zero; then the name, the samples and (version 2)
// the check. All numbers are little-endian.
bool read_clip_header(const uint8_t* file, size_t size, const char* expected_name, clip_info& info) {
    if (size < clip_header_bytes || std::memcmp(file, clip_magic, 4) != 0 ||
        (file[4] != 1 && file[4] != clip_version) || file[15] != 0)
        return false;
    const size_t check_bytes = file[4] == clip_version ? clip_check_bytes : 0;
    const size_t name_length = file[5];
    const uint16_t rate = static_cast<uint16_t>(file[6] | file[7] << 8);
    const uint32_t samples = uint32_t{file[8]} | uint32_t{file[9]} << 8 | uint32_t{file[10]} << 16 |
                             uint32_t{file[11]} << 24;
    // The index limit keeps decode_nibble inside step_table, and the sample limit bounds the size
    // sum below.
    if (name_length == 0 || name_length > clip_name_limit || rate < 2000 || rate > 32000 ||
        samples == 0 || samples > clip_sample_limit || file[14] > 88)
        return false;
    // Two samples share a byte, so 5 samples take 3 bytes. An exact match means decode_clip cannot
    // read past the file.
    if (size != clip_header_bytes + name_length + (samples + 1) / 2 + check_bytes) return false;
    if (check_bytes && clip_check(file, size - 2) != uint16_t(file[size - 2] | file[size - 1] << 8)) return false;
    if (expected_name && (std::strlen(expected_name) != name_length ||
                          std::memcmp(file + clip_header_bytes, expected_name, name_length) != 0))
        return false;
    // `info` is written only once every test has passed.
    info.rate = rate;
    info.samples = samples;
    return true;
}

void decode_clip(const uint8_t* file, const clip_info& info, uint8_t* out) {
    adpcm_state s;
    // The cast brings back the sign: bytes FFh FFh are -1, not 65535.
    s.predictor = static_cast<int16_t>(file[12] | file[13] << 8);
    s.index = file[14];
    const uint8_t* data = file + clip_header_bytes + file[5];
    for (uint32_t i = 0; i < info.samples; ++i) {
        // Even samples lie in the low half of a byte, odd ones in the high half, as encode_clip
        // packs them.
        const uint8_t nibble = (i & 1) ? data[i / 2] >> 4 : data[i / 2] & 15;
        // The high byte, -128..127, is moved to 0..255, so silence is 128.
        out[i] = static_cast<uint8_t>((decode_nibble(s, nibble) >> 8) + 128);
    }
}

size_t clip_encoded_bytes(const char* name, uint32_t count) {
    return clip_header_bytes + std::strlen(name) + (count + 1) / 2 + clip_check_bytes;
}

// `out` must hold clip_encoded_bytes(name, count) bytes.
size_t encode_clip(const char* name, uint16_t rate, const int16_t* samples, uint32_t count,
                   uint8_t* out) {
    const size_t name_length = std::strlen(name);
    std::memcpy(out, clip_magic, 4);
    out[4] = clip_version;
    out[5] = static_cast<uint8_t>(name_length);
    out[6] = static_cast<uint8_t>(rate);
    out[7] = static_cast<uint8_t>(rate >> 8);
    for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<uint8_t>(count >> (8 * i));
    adpcm_state s;
    // Starting at the first sample spares a climb from zero in small steps.
    s.predictor = count ? samples[0] : 0;
    out[12] = static_cast<uint8_t>(s.predictor);
    out[13] = static_cast<uint8_t>(s.predictor >> 8);
    out[14] = 0;
    out[15] = 0;
    std::memcpy(out + clip_header_bytes, name, name_length);
    uint8_t* data = out + clip_header_bytes + name_length;
    // The loop below ORs nibbles in, so the bytes must start at zero.
    std::memset(data, 0, (count + 1) / 2);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t nibble = encode_sample(s, samples[i]);
        data[i / 2] = static_cast<uint8_t>(data[i / 2] | ((i & 1) ? nibble << 4 : nibble));
    }
    const size_t size = clip_encoded_bytes(name, count);
    const uint16_t check = clip_check(out, size - 2);
    out[size - 2] = static_cast<uint8_t>(check);
    out[size - 1] = static_cast<uint8_t>(check >> 8);
    return size;
}

}  // namespace lib
