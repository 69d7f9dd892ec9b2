// SPDX-License-Identifier: GPL-3.0-or-later
// ILBM decoding of small hand-made pictures on the three display kinds.
#include "lib/ilbm.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lib/video.h"
#include "lib_fixture.h"

namespace {

using bytes = std::vector<uint8_t>;

// Appends the most significant byte first, as IFF sizes are stored: 32000, or 0x7D00, becomes 00
// 00 7D 00.
void put_be32(bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The id has to be four characters long; ilbm_file writes it as given, without padding or
// checking.
struct chunk {
    std::string id;
    bytes data;
};

// FORM ILBM with the chunks in order, each padded to an even size.
bytes ilbm_file(const std::vector<chunk>& chunks) {
    // The four zeros hold the place of the form size, which is known only once the chunks have
    // been added.
    bytes out = {'F', 'O', 'R', 'M', 0, 0, 0, 0, 'I', 'L', 'B', 'M'};
    for (const chunk& c : chunks) {
        out.insert(out.end(), c.id.begin(), c.id.end());
        // The stored size leaves out the pad byte. The five bytes of anno are recorded as 5 but
        // take up 6, so a reader must round up to find the next chunk.
        put_be32(out, uint32_t(c.data.size()));
        out.insert(out.end(), c.data.begin(), c.data.end());
        if (c.data.size() & 1) out.push_back(0);
    }
    // Counts everything after the first eight bytes, including the ILBM identifier and any pad
    // bytes.
    const uint32_t form = uint32_t(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = uint8_t(form >> (24 - 8 * i));
    return out;
}

// ByteRun1 for one row: repeats for three or more equal bytes, copies otherwise.
void encode_row(bytes& out, const uint8_t* row, int n) {
    int i = 0;
    while (i < n) {
        int same = 1;
        while (i + same < n && same < 128 && row[i + same] == row[i]) ++same;
        if (same >= 3) {
            // A repeat is stored as 1 minus its length: 3 gives 0xFE and 128 gives 0x81. The limit
            // of 128 keeps the control byte from becoming 0x80, which is a no-op.
            out.push_back(uint8_t(1 - same));
            out.push_back(row[i]);
            i += same;
            continue;
        }
        int start = i, count = 0;
        while (i < n && count < 128) {
            // A copy stops where three equal bytes begin, while a pair stays inside it. The first
            // pass cannot stop here, because such a run would have been taken above; count is thus
            // at least 1 and the outer loop moves on.
            if (i + 2 < n && row[i] == row[i + 1] && row[i] == row[i + 2]) break;
            ++i;
            ++count;
        }
        out.push_back(uint8_t(count - 1));
        out.insert(out.end(), row + start, row + start + count);
    }
}

// The body rows of a picture: `rows` rows of `row_bytes`, with repeats and copies.
bytes body_rows(int rows, int row_bytes, bytes& raw) {
    // Resized and then filled completely, so a caller may pass the same vector again. It keeps the
    // unpacked rows as the expected result.
    raw.resize(size_t(rows) * size_t(row_bytes));
    // Columns 9 to 17 and 27 to 35, and so on, hold one value per row and pack as repeats. The
    // columns between step by 13 and pack as copies, so both kinds occur in each row.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < row_bytes; ++c)
            raw[size_t(r) * size_t(row_bytes) + size_t(c)] =
                (c / 9) % 2 ? uint8_t(r * 5 + 17) : uint8_t(r * 7 + c * 13);
    bytes body;
    // Packing row by row keeps a run from crossing into the next row.
    for (int r = 0; r < rows; ++r) encode_row(body, &raw[size_t(r) * size_t(row_bytes)], row_bytes);
    return body;
}

// All header fields are zero, yet the loaders accept the pictures, so the dimensions here come
// from the loader called and not from the header.
const chunk bmhd{"BMHD", bytes(20, 0)};
const chunk camg{"CAMG", {0, 0, 0x80, 0x04}};
const chunk crng{"CRNG", {0, 0, 0x0A, 0xAA, 0, 1, 2, 5}};
const chunk anno{"ANNO", {'o', 'd', 'd', '!', '!'}};  // odd size: a pad byte follows

class ilbm : public lib_test {};

TEST_F(ilbm, ega_picture_with_chunks_between_header_and_body) {
    make_machine(pc::adapter_kind::ega);
    start_mode(lib::mode_ega);
    bytes raw;
    const bytes file = ilbm_file({bmhd, camg, anno, crng, {"BODY", body_rows(800, 40, raw)}});
    std::vector<uint8_t> image(lib::ega_image_bytes);
    ASSERT_EQ(lib::load_ega_picture(image.data(), file.data(), uint32_t(file.size())), 1);
    for (int r = 0; r < 200; ++r)
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(0, std::memcmp(&image[size_t(k * 8000 + r * 40)],
                                     &raw[size_t((r * 4 + k) * 40)], 40))
                << "row " << r << " plane " << k;

    lib::show_picture(image.data());
    const pc::screen_image shown = screen();
    for (int y : {0, 77, 199})
        for (int x : {0, 5, 161, 319}) {
            // Plane k supplies bit k of the colour. For x 161 that is byte 20 of the row, bit 6.
            int colour = 0;
            for (int k = 0; k < 4; ++k)
                colour |= ((image[size_t(k * 8000 + y * 40 + x / 8)] >> (7 - x % 8)) & 1) << k;
            EXPECT_EQ(pixel(shown, x, y), colour) << x << "," << y;
        }
}

TEST_F(ilbm, cga_picture_becomes_two_bit_pixels_and_shows_interleaved) {
    make_machine(pc::adapter_kind::cga);
    start_mode(lib::mode_cga);
    bytes raw;
    // A row holds 40 bytes of plane 0 followed by 40 of plane 1.
    const bytes file = ilbm_file({bmhd, anno, {"BODY", body_rows(200, 80, raw)}});
    // The loader converts in place, so this buffer first holds the file and then the image. Packed
    // rows take about 57 of their 80 bytes, which lets the file fit.
    std::vector<uint8_t> picture(16384);
    std::memcpy(picture.data(), file.data(), file.size());
    std::vector<uint8_t> scratch(16000);
    ASSERT_EQ(lib::load_cga_picture(picture.data(), uint32_t(file.size()), scratch.data()), 1);
    lib::show_cga_image(picture.data());
    const pc::screen_image shown = screen();
    // Steps of 7 pixels reach all eight bit positions, and steps of 3 rows visit both even and odd
    // rows.
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 320; x += 7) {
            const uint8_t p0 = raw[size_t(y * 80 + x / 8)], p1 = raw[size_t(y * 80 + 40 + x / 8)];
            const int colour = ((p1 >> (7 - x % 8)) & 1) * 2 + ((p0 >> (7 - x % 8)) & 1);
            ASSERT_EQ(pixel(shown, x, y), colour) << x << "," << y;
        }

    // The CGA screen itself as scratch gives the same image.
    std::vector<uint8_t> again(16384);
    std::memcpy(again.data(), file.data(), file.size());
    // Overwrites the shown picture, which is harmless only because the screen was captured and
    // compared before.
    ASSERT_EQ(lib::load_cga_picture(again.data(), uint32_t(file.size()), lib::cga_memory), 1);
    EXPECT_EQ(0, std::memcmp(again.data(), picture.data(), 16000));
}

TEST_F(ilbm, hgc_picture_goes_into_the_interleaved_page_layout) {
    make_machine(pc::adapter_kind::hgc);
    bytes raw;
    // 348 rows of 90 bytes, one bit per pixel.
    const bytes file = ilbm_file({bmhd, crng, {"BODY", body_rows(348, 90, raw)}});
    std::vector<uint8_t> page(32768);
    ASSERT_EQ(lib::load_hgc_picture(page.data(), file.data(), uint32_t(file.size())), 1);
    // The same call must also work on emulated display memory. Its bytes are read back with peek,
    // so no graphics mode has to be started.
    ASSERT_EQ(lib::load_hgc_picture(lib::hgc_page_0, file.data(), uint32_t(file.size())), 1);
    for (int r : {0, 1, 2, 3, 4, 201, 347}) {
        const size_t at = size_t((r & 3) * 8192 + (r / 4) * 90);
        EXPECT_EQ(0, std::memcmp(&page[at], &raw[size_t(r * 90)], 90)) << "row " << r;
        for (int c : {0, 45, 89})
            EXPECT_EQ(pc::peek(lib::hgc_page_0 + uint32_t(at) + uint32_t(c)), raw[size_t(r * 90 + c)]);
    }
}

TEST_F(ilbm, runs_end_at_the_row_end) {
    make_machine(pc::adapter_kind::ega);
    bytes body;
    // A repeat of 100 bytes fills plane 0 of row 0 and the rest is dropped.
    body.push_back(uint8_t(-99));
    // The control byte before this asks for 1 + 99 = 100 bytes, of which 60 fall past the row end.
    body.push_back(0xAA);
    // A copy of 42 bytes: 40 fill plane 1; the last two start plane 2 as a
    // repeat of 0x55.
    body.push_back(41);
    for (int i = 0; i < 40; ++i) body.push_back(uint8_t(i));
    // Still inside the count of the copy, but the row is already full. Reading resumes here, so
    // 0x81 is taken as a control byte asking for 128 times 0x55, and 40 of them are kept.
    body.push_back(uint8_t(-127));
    body.push_back(0x55);
    body.push_back(0x80);  // a no-op control byte
    bytes raw;
    const bytes rest = body_rows(797, 40, raw);
    body.insert(body.end(), rest.begin(), rest.end());
    const bytes file = ilbm_file({bmhd, {"BODY", body}});
    std::vector<uint8_t> image(lib::ega_image_bytes);
    ASSERT_EQ(lib::load_ega_picture(image.data(), file.data(), uint32_t(file.size())), 1);
    for (int c = 0; c < 40; ++c) {
        EXPECT_EQ(image[size_t(c)], 0xAA);
        EXPECT_EQ(image[size_t(8000 + c)], c);
        EXPECT_EQ(image[size_t(16000 + c)], 0x55);
        EXPECT_EQ(image[size_t(24000 + c)], raw[size_t(c)]);  // plane 3 from the rest
    }
    EXPECT_EQ(image[40], raw[40 * 1]);  // row 1, plane 0
}

TEST_F(ilbm, pictures_that_are_not_accepted_or_run_short_give_zero) {
    make_machine(pc::adapter_kind::ega);
    bytes raw;
    const bytes good = ilbm_file({bmhd, camg, {"BODY", body_rows(800, 40, raw)}});
    bytes huge_body = ilbm_file({bmhd, {"BODY", {0, 1}}});
    // The BODY header starts at 12 + 8 + 20 = 40 with its size at 44. Changing byte 45 makes the
    // size 0x007F0002 for two bytes of data.
    huge_body[12 + 8 + 20 + 5] = 0x7F;  // BODY claims far more than the file holds
    bytes lower_case = good;
    lower_case[0] = 'f';
    bytes long_bmhd = good;
    long_bmhd[16] = 1;  // the byte after an identifier must be 0

    // The cuts fall at different depths: 14 bytes end inside the BMHD identifier, and 46 end
    // inside the size of CAMG, whose header starts at 40.
    struct {
        const char* what;
        bytes file;
    } cases[] = {
        {"BMHD not first", ilbm_file({camg, bmhd, {"BODY", body_rows(800, 40, raw)}})},
        {"no BODY", ilbm_file({bmhd, camg})},
        {"letter case", lower_case},
        {"size byte", long_bmhd},
        {"BODY past the data", huge_body},
        {"empty", {}},
        {"cut in the header", bytes(good.begin(), good.begin() + 14)},
        {"cut in a chunk header", bytes(good.begin(), good.begin() + 46)},
        {"cut in the body", bytes(good.begin(), good.begin() + long(good.size() / 2))},
        {"one byte short", bytes(good.begin(), good.end() - 1)},
    };
    for (auto& c : cases) {
        std::vector<uint8_t> image(lib::ega_image_bytes, 0x5A);
        // A copy of exactly the bytes read: nothing past them may be touched.
        std::vector<uint8_t> file(c.file);
        EXPECT_EQ(lib::load_ega_picture(image.data(), file.data(), uint32_t(file.size())), 0) << c.what;
        std::vector<uint8_t> hgc(32768);
        EXPECT_EQ(lib::load_hgc_picture(hgc.data(), file.data(), uint32_t(file.size())), 0) << c.what;
        // The packed 800 rows can exceed 16384 bytes, so the buffer grows to hold the whole file
        // before the copy.
        std::vector<uint8_t> picture(std::max<size_t>(16384, file.size()), 0x33), scratch(16000);
        std::memcpy(picture.data(), file.data(), file.size());
        EXPECT_EQ(lib::load_cga_picture(picture.data(), uint32_t(file.size()), scratch.data()), 0)
            << c.what;
        // Since this loader works in place, a refused file must still be there unchanged.
        EXPECT_EQ(0, std::memcmp(picture.data(), file.data(), file.size())) << c.what;
    }
    // The loop checks only the return value of the EGA loader. This shows that a wrong chunk order
    // is refused before the image is touched.
    std::vector<uint8_t> image(lib::ega_image_bytes, 0x5A);
    std::vector<uint8_t> file(cases[0].file);
    lib::load_ega_picture(image.data(), file.data(), uint32_t(file.size()));
    EXPECT_EQ(image, std::vector<uint8_t>(lib::ega_image_bytes, 0x5A));  // nothing written
}

TEST_F(ilbm, colour_map_matches_the_standard_colours_by_their_top_bits) {
    make_machine(pc::adapter_kind::ega);
    // Only the top two bits of a component count: 0xBF, 0x7F, 0x3F gives 2, 1, 0, just like 0xAA,
    // 0x55, 0x00, so both become 6. The bright colours map to 24 to 31 rather than 8 to 15.
    struct {
        uint8_t r, g, b;
        uint8_t expected;
    } colours[16] = {
        {0xAA, 0x55, 0x00, 6},    {0xBF, 0x7F, 0x3F, 6},  {0x55, 0x55, 0x55, 0x18},
        {0x00, 0x00, 0x00, 0},    {0x00, 0x00, 0xAA, 1},  {0xFF, 0xFF, 0xFF, 31},
        {0x55, 0xFF, 0xFF, 27},   {0xAA, 0xAA, 0xAA, 7},  {0xFF, 0x00, 0x00, 0x77},
        {0x00, 0x55, 0x00, 0x77},  // not standard: unchanged
        {0xFF, 0x55, 0xFF, 29},   {0xAA, 0x00, 0xAA, 5},  {0x55, 0xFF, 0x55, 26},
        {0x00, 0xAA, 0xAA, 3},    {0xFF, 0xFF, 0x55, 30}, {0xFF, 0x55, 0x55, 28},
    };
    bytes cmap;
    for (auto& c : colours) cmap.insert(cmap.end(), {c.r, c.g, c.b});
    const bytes file = ilbm_file({bmhd, camg, {"CMAP", cmap}, {"BODY", {}}});
    uint8_t palette[16];
    // 0x77 is not the value of any colour that matches here, so an entry left alone can be told
    // from one that was set.
    std::memset(palette, 0x77, sizeof palette);
    lib::palette_from_cmap(palette, file.data(), uint32_t(file.size()));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(palette[i], colours[i].expected) << "colour " << i;

    // A map that runs past the data leaves the palette as it was.
    std::memset(palette, 0x77, sizeof palette);
    // The length stops after 40 of the 48 map bytes. Thirteen colours are complete, yet none may
    // be applied.
    lib::palette_from_cmap(palette, file.data(), 12 + 28 + 12 + 8 + 40);
    for (uint8_t v : palette) EXPECT_EQ(v, 0x77);
}

}  // namespace
