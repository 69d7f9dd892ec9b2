// SPDX-License-Identifier: GPL-3.0-or-later
// Any file as a clip: the reader takes it or refuses it, the decoder reads
// only what the header allows (exact-size heap copies for the sanitizer),
// and a clip taken under the name it holds is taken under no other.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/voice_clip.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    lib::clip_info info;
    if (!lib::read_clip_header(file.data(), file.size(), nullptr, info)) return 0;
    check(info.samples > 0 && info.samples <= lib::clip_sample_limit);
    check(size == lib::clip_header_bytes + file[5] + (info.samples + 1) / 2 + (file[4] == 2 ? lib::clip_check_bytes : 0));
    std::vector<uint8_t> samples(info.samples);
    lib::decode_clip(file.data(), info, samples.data());
    // Its own name is accepted; the same name one letter longer is not.
    std::vector<char> name(file.begin() + 16, file.begin() + 16 + file[5]);
    name.push_back(0);
    if (std::strlen(name.data()) == file[5]) {
        lib::clip_info again;
        check(lib::read_clip_header(file.data(), file.size(), name.data(), again));
        name.back() = 'x';
        name.push_back(0);
        check(!lib::read_clip_header(file.data(), file.size(), name.data(), again));
    }
    // Encoding the decoded samples again gives a clip the reader takes.
    std::vector<int16_t> wide(info.samples);
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = int16_t((samples[i] - 128) * 256);
    std::vector<uint8_t> made(lib::clip_encoded_bytes("fuzz", info.samples));
    check(lib::encode_clip("fuzz", info.rate, wide.data(), info.samples, made.data()) == made.size());
    lib::clip_info made_info;
    check(lib::read_clip_header(made.data(), made.size(), "fuzz", made_info));
    check(made_info.samples == info.samples && made_info.rate == info.rate);
    return 0;
}
