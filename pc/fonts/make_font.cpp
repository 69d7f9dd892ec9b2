// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: turns a PC console font (PSF version 1, gzip) laid out in
// code page 865 into the code page 437 character set as a C++ table. The two
// pages differ only at 0x9B, 0x9D and 0xAF (cent, yen and right guillemet in
// 437); those three glyphs are drawn here.
//
//   make_font <font.psf.gz> <height 8|16> <symbol> <out.cpp>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Unpacks a console font into memory, checks its header and size, replaces three glyphs and writes
// the result as a C++ array definition. The font is checked before the output file is opened, so a
// refused font leaves an existing output untouched. The glyph arrays hold one byte a row, top row
// first, bit 7 leftmost, and their length must match the chosen height.
const unsigned char cent_8[8] = {0x18, 0x18, 0x7E, 0xC0, 0xC0, 0x7E, 0x18, 0x18};
const unsigned char yen_8[8] = {0xCC, 0xCC, 0x78, 0xFC, 0x30, 0xFC, 0x30, 0x30};
const unsigned char guillemet_8[8] = {0x00, 0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00};
const unsigned char cent_16[16] = {0x00, 0x00, 0x18, 0x18, 0x7E, 0xC3, 0xC0, 0xC0,
                                   0xC0, 0xC3, 0x7E, 0x18, 0x18, 0x00, 0x00, 0x00};
const unsigned char yen_16[16] = {0x00, 0x00, 0xC3, 0x66, 0x3C, 0x18, 0xFF, 0x18,
                                  0xFF, 0x18, 0x18, 0x18, 0x00, 0x00, 0x00, 0x00};
const unsigned char guillemet_16[16] = {0x00, 0x00, 0x00, 0x00, 0x00, 0xD8, 0x6C, 0x36,
                                        0x6C, 0xD8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

int fail(const std::string& what) {
    std::fprintf(stderr, "make_font: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return fail("usage: make_font <font.psf.gz> <8|16> <symbol> <out.cpp>");
    // Text that is no number gives 0, which the next check refuses.
    const int height = std::atoi(argv[2]);
    if (height != 8 && height != 16) return fail("height must be 8 or 16");

    gzFile in = gzopen(argv[1], "rb");
    if (!in) return fail(std::string("cannot open ") + argv[1]);
    std::vector<unsigned char> data;
    unsigned char chunk[4096];
    int n;
    while ((n = gzread(in, chunk, sizeof chunk)) > 0) data.insert(data.end(), chunk, chunk + n);
    gzclose(in);

    // The header is four bytes: two of magic, the mode, and the rows per glyph in data[3]. The
    // length test comes first so that these reads stay in bounds.
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) return fail("not a PSF1 font");
    if (data[3] != height) return fail("font height does not match");
    // 2048 bytes at height 8, 4096 at 16; whatever follows the first 256 glyphs is ignored.
    const size_t glyph_bytes = 256 * size_t(height);
    if (data.size() < 4 + glyph_bytes) return fail("font file is short");

    std::vector<unsigned char> glyphs(data.begin() + 4, data.begin() + 4 + glyph_bytes);
    auto patch = [&](int code, const unsigned char* rows) {
        // At height 16, glyph 0x9B starts at byte 155 * 16 = 2480.
        std::memcpy(&glyphs[size_t(code) * height], rows, size_t(height));
    };
    patch(0x9B, height == 8 ? cent_8 : cent_16);
    patch(0x9D, height == 8 ? yen_8 : yen_16);
    patch(0xAF, height == 8 ? guillemet_8 : guillemet_16);

    FILE* out = std::fopen(argv[4], "w");
    if (!out) return fail(std::string("cannot write ") + argv[4]);
    std::fprintf(out, "// Made at build time from %s.\n#include <cstdint>\n\n", argv[1]);
    // A const at namespace scope is local to its file in C++, so the extern declaration is what
    // lets other files link to the table.
    std::fprintf(out, "extern const uint8_t %s[%zu];\nconst uint8_t %s[%zu] = {\n", argv[3],
                 glyph_bytes, argv[3], glyph_bytes);
    for (size_t i = 0; i < glyph_bytes; ++i)
        std::fprintf(out, "0x%02X,%s", glyphs[i], (i % 16 == 15) ? "\n" : "");
    std::fprintf(out, "};\n");
    // fclose flushes buffered output, so an error in that last write still gives a failing status.
    return std::fclose(out) == 0 ? 0 : 1;
}
