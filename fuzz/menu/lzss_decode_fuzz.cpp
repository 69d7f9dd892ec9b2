// SPDX-License-Identifier: GPL-3.0-or-later
// Any stream into a buffer of any size: the decode stays inside both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "menu/lzgk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the buffer size, as a header's unpacked_size.
    size_t capacity = size_t(data[0] | (data[1] << 8));
    data += 2;
    size -= 2;
    if (size > 0xFFFF) size = 0xFFFF;
    // Exact-size heap copies, so the sanitizer sees every byte past either end.
    std::vector<uint8_t> stream(data, data + size);
    std::vector<uint8_t> out(capacity);
    bool overflow = false;
    uint16_t n =
        menu::lzss_decode(out.data(), out.size(), stream.data(), uint16_t(stream.size()), &overflow);
    if (n > capacity) std::abort();
    return 0;
}
