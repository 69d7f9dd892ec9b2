// SPDX-License-Identifier: GPL-3.0-or-later
// Any file as a word's picture: read as PHRASE reads it (its top left
// 320x200), its colours made this display's paints and the picture fitted to
// the box on each display kind's device pixels (the file's length chooses
// it). Every device pixel of the box gets one of the 16 paints, and nothing
// outside the box is written.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lib/ilbm.h"
#include "lib/state.h"
#include "phrase/files.h"
#include "phrase/picture_fit.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

lib::ilbm_picture_info info;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > phrase::picture_file_limit) return 0;
    std::vector<uint8_t> file(data, data + size);  // exact size, so a step past the end is seen
    if (!lib::read_ilbm_picture(file.data(), uint32_t(file.size()), nullptr, 0, 0, &info)) return 0;
    const int16_t width = info.width < phrase::picture_read_width ? info.width : phrase::picture_read_width;
    const int16_t height = info.height < phrase::picture_read_height ? info.height : phrase::picture_read_height;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    check(lib::read_ilbm_picture(file.data(), uint32_t(file.size()), pixels.data(), width, height, &info) == 1);
    static const int16_t modes[] = {lib::mode_cga, lib::mode_ega, lib::mode_hgc};
    const int16_t mode = modes[size % 3];
    uint8_t paint_of[256];
    phrase::picture_paints(info, mode, paint_of);
    for (uint8_t p : paint_of) check(p < 16);
    for (uint8_t& p : pixels) p = paint_of[p];
    const int16_t dw = mode == lib::mode_hgc ? 90 : 40, dh = mode == lib::mode_hgc ? 56 : 32;
    std::vector<uint8_t> out(size_t(dw * dh) + 1, 0xEE);
    phrase::fit_picture(pixels.data(), width, height, phrase::picture_width, phrase::picture_height, dw, dh,
                        out.data());
    for (size_t i = 0; i + 1 < out.size(); ++i) check(out[i] < 16);
    check(out.back() == 0xEE);
    return 0;
}
