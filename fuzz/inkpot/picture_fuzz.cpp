// SPDX-License-Identifier: GPL-3.0-or-later
// Any file as a picture INKPOT opens: decoded into the picture on each display
// kind (the file's length chooses it) with its colours mapped to the paints, and
// shown on the canvas. A picture that is accepted holds paint numbers only,
// and a refused one leaves nothing outside the picture touched.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "inkpot/picture_file.h"
#include "inkpot/screen.h"
#include "inkpot/state.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > inkpot::largest_picture_file) return 0;
    fuzz::use_display(fuzz::mode_for(uint8_t(size)));
    inkpot::screen_start();
    // Exact-size copies, so a step past either end is seen.
    std::vector<uint8_t> file(data, data + size);
    std::vector<uint8_t> picture(size_t(inkpot::picture_bytes), 0);
    if (inkpot::decode_picture(file.data(), uint32_t(file.size()), picture.data())) {
        for (uint8_t p : picture) check(p < inkpot::paint_count);
        inkpot::show_whole_picture(picture.data());
    }
    return 0;
}
