// SPDX-License-Identifier: GPL-3.0-or-later
// A child's saved picture decoded as the screen showed it, with square pixels.
#include "host/picture_export.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/snapshot.h"
#include "lib/ilbm.h"
#include "pc/video_registers.h"

namespace host {
namespace {

// Turns a .pic or .iff file into a PNG with square pixels. export_picture runs the whole chain: it
// checks both paths, reads the bytes up to a limit, looks up the EGA colours that go with the
// picture, decodes by extension, stretches the result to a 4:3 screen and writes it under a
// temporary name before renaming it. The decoders hand on an indexed image together with the size
// of the screen it was drawn for, and square_pixels needs both. A step that fails returns false
// with the reason in `why`.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The length is compared first because the subtraction would wrap round for a name shorter than
// the tail.
bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// TRACE's picture files: the magic number, then the screen of one display
// kind, whose length tells which.
constexpr uint32_t trace_picture_magic = 4321;
// Whole file lengths, the four bytes of the magic number included. decode_trace_screen switches on
// them, so they must stay different from one another.
constexpr size_t cga_picture_bytes = 4 + 16384;
constexpr size_t hgc_picture_bytes = 4 + 32700;
constexpr size_t ega_picture_bytes = 4 + 32006;

// Drops whatever `image` held and sets every pixel to colour 0. The Hercules and EGA decoders rely
// on that, since they only ever add set bits.
void start_image(pc::screen_image& image, int width, int height, int colours) {
    image = pc::screen_image{};
    image.width = width;
    image.height = height;
    image.colours = colours;
    image.graphics = true;
    image.pixels.assign(static_cast<size_t>(width) * height, 0);
}

// CGA's 320x200 in four colours, as the BIOS's mode 4 shows them (the bright
// cyan, magenta and white set on black).
void decode_cga(const uint8_t* screen, pc::screen_image& image) {
    start_image(image, 320, 200, 4);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Four pixels share a byte, the leftmost in its top two bits: x = 5 reads byte 1 of
            // the row and shifts it right by 4.
            const uint8_t byte = screen[pc::cga_row_offset(y) + uint32_t(x / 4)];
            image.pixels[size_t(y) * 320 + x] = (byte >> (6 - 2 * (x & 3))) & 3;
        }
    const uint8_t colours[4] = {0, 11, 13, 15};
    for (int i = 0; i < 4; ++i) image.palette[i] = pc::rgbi_colours[colours[i]];
}

// Hercules page 0: 720x348, one bit a pixel. `bytes` may stop short of the
// page's end: the rest is dark.
void decode_hgc(const uint8_t* page, size_t bytes, pc::screen_image& image) {
    start_image(image, 720, 348, 2);
    for (int y = 0; y < 348; ++y)
        for (int x = 0; x < 720; ++x) {
            const uint32_t at = pc::hgc_row_offset(y) + uint32_t(x / 8);
            // The length test comes before the read, so rows beyond the end of the data keep
            // colour 0.
            if (at < bytes && (page[at] >> (7 - (x & 7)) & 1)) image.pixels[size_t(y) * 720 + x] = 1;
        }
    image.palette[0] = 0x000000;
    image.palette[1] = 0xFFFFFF;
}

// An EGA block (row bytes, rows, then the four planes) of at most `bytes`,
// in the sixteen colours; false when its header does not fit the screen and
// the bytes there are.
bool decode_ega_block(const uint8_t* block, size_t bytes, const std::array<uint32_t, 16>& colours,
                      pc::screen_image& image) {
    if (bytes < 4) return false;
    const int row_bytes = block[0] | block[1] << 8, rows = block[2] | block[3] << 8;
    // The ranges are tested before the product, so the size sum works on small positive numbers. A
    // block of 40 bytes by 200 rows needs 4 + 4 * 40 * 200 = 32004 bytes; surplus bytes at the end
    // are accepted. A refusal here leaves `image` as it was.
    if (row_bytes <= 0 || row_bytes > pc::ega_row_bytes || rows <= 0 || rows > 200 ||
        4 + 4 * size_t(row_bytes) * rows > bytes)
        return false;
    const int width = row_bytes * 8;
    start_image(image, width, rows, 16);
    const size_t plane_bytes = size_t(row_bytes) * rows;
    for (int p = 0; p < 4; ++p)
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x) {
                // The planes lie whole, one after the other, and plane p supplies bit p of the
                // colour number: a pixel set in planes 0 and 2 gets colour 5.
                const uint8_t byte = block[4 + p * plane_bytes + size_t(y) * row_bytes + x / 8];
                if (byte >> (7 - (x & 7)) & 1) image.pixels[size_t(y) * width + x] |= uint8_t(1 << p);
            }
    for (int i = 0; i < 16; ++i) image.palette[i] = colours[size_t(i)];
    return true;
}

// The left `width` columns of the image.
void keep_left(pc::screen_image& image, int width) {
    // Widening is not possible here: the copy below would read past the end of each row.
    if (width >= image.width) return;
    std::vector<uint8_t> kept(size_t(width) * image.height);
    // Rows are packed without gaps, so a narrower image needs each row moved to its new start, not
    // just a smaller width.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.begin() + long(y) * image.width, width, kept.begin() + long(y) * width);
    image.pixels = std::move(kept);
    image.width = width;
}

// TRACE draws in the left 192 of 320 columns (432 of Hercules' 720); the
// command panel beside them is no part of the child's picture.
constexpr int trace_field_columns = 192, trace_field_columns_hgc = 432;

bool decode_trace_screen(const std::vector<uint8_t>& bytes, const std::array<uint32_t, 16>& trace_ega,
                         childs_picture& picture, std::string& why);

bool decode_trace_picture(const std::vector<uint8_t>& bytes, const std::array<uint32_t, 16>& trace_ega,
                          childs_picture& picture, std::string& why) {
    if (!decode_trace_screen(bytes, trace_ega, picture, why)) return false;
    // Only the image is cut; screen_width keeps the full screen's value. square_pixels therefore
    // still scales 192 columns as part of 320, which makes them 384 wide and not 640.
    keep_left(picture.image,
              picture.screen_width == 720 ? trace_field_columns_hgc : trace_field_columns);
    return true;
}

bool decode_trace_screen(const std::vector<uint8_t>& bytes, const std::array<uint32_t, 16>& trace_ega,
                         childs_picture& picture, std::string& why) {
    // Low byte first. A file of fewer than four bytes counts as 0, which is not the magic number,
    // so the data pointer below is never taken from too short a file.
    const uint32_t magic = bytes.size() >= 4 ? uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 |
                                                   uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24
                                             : 0;
    if (magic != trace_picture_magic) {
        why = "not a TRACE picture";
        return false;
    }
    const uint8_t* screen = bytes.data() + 4;
    switch (bytes.size()) {
        case cga_picture_bytes:
            decode_cga(screen, picture.image);
            picture.screen_width = 320;
            picture.screen_height = 200;
            return true;
        case hgc_picture_bytes:
            decode_hgc(screen, bytes.size() - 4, picture.image);
            picture.screen_width = 720;
            picture.screen_height = 348;
            return true;
        case ega_picture_bytes:
            picture.screen_width = 320;
            picture.screen_height = 200;
            if (decode_ega_block(screen, bytes.size() - 4, trace_ega, picture.image)) return true;
            why = "a damaged EGA picture";
            return false;
        default:
            why = "a TRACE picture of no display's length";
            return false;
    }
}

bool decode_ilbm(const std::vector<uint8_t>& bytes, childs_picture& picture, std::string& why) {
    constexpr int16_t most_width = 720, most_height = 400;
    // The buffer's rows are most_width apart whatever the picture's own width, which is why the
    // copy below steps through the two images differently.
    std::vector<uint8_t> pixels(size_t(most_width) * most_height, 0);
    lib::ilbm_picture_info info;
    // The upper limit keeps the cast to 32 bits from cutting the length short.
    if (bytes.empty() || bytes.size() > UINT32_MAX ||
        !lib::read_ilbm_picture(bytes.data(), uint32_t(bytes.size()), pixels.data(), most_width,
                                most_height, &info) ||
        info.width <= 0 || info.height <= 0) {
        why = "not a picture that can be read";
        return false;
    }
    // The stated size can exceed the buffer's, so it is cut to what the buffer holds before any
    // row is copied.
    const int width = std::min<int>(info.width, most_width),
              height = std::min<int>(info.height, most_height);
    pc::screen_image& image = picture.image;
    // Four planes give 1 << 4 = 16 colours. The clamp keeps the shift between 1 and 8 whatever the
    // file claims.
    start_image(image, width, height, std::min(256, 1 << std::clamp<int>(info.planes, 1, 8)));
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + long(y) * most_width, width,
                    image.pixels.begin() + long(y) * width);
    for (int i = 0; i < 256; ++i)
        image.palette[i] = uint32_t(info.colours[i][0]) << 16 | uint32_t(info.colours[i][1]) << 8 |
                           info.colours[i][2];
    // A picture of the 320x200 screens, or of Hercules' when it is wider.
    const bool hercules = width > 320 || height > 200;
    picture.screen_width = hercules ? 720 : 320;
    picture.screen_height = hercules ? 348 : 200;
    return true;
}

}  // namespace

bool is_childs_picture(const std::string& name) {
    const std::string n = lower(name);
    return ends_with(n, ".pic") || ends_with(n, ".iff");
}

namespace fs = std::filesystem;

// Goes up two levels from the running program: /opt/x/bin/playdisk looks for /opt/x/disk first,
// then /opt/x/share/playdisk/suite-disk. The result is "" when neither is a folder or the link
// cannot be read.
std::string shipped_disk_folder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const fs::path prefix = exe.parent_path().parent_path();
    for (const fs::path& p : {prefix / "disk", prefix / "share" / "playdisk" / "suite-disk"})
        if (fs::is_directory(p, ec)) return p.string();
    return "";
}

namespace {

// The entry of `dir` named `name` in any case, as the PC finds it ("" for none).
fs::path entry_in(const fs::path& dir, const std::string& name) {
    // `name` must be passed in lower case, as only the entry's side is converted. A folder that
    // cannot be read ends the loop through `ec` and counts as having no such entry, with no
    // exception thrown.
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (lower(it->path().filename().string()) == name) return it->path();
    return {};
}

bool sheet_colours(const fs::path& sheet, std::array<uint32_t, 16>& colours) {
    std::ifstream in(sheet, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // `colours` is written only after the sheet has been read successfully, so a failed attempt
    // leaves the caller's fallback colours intact.
    if (bytes.empty() || bytes.size() > 256 * 1024) return false;
    std::vector<uint8_t> pixels(720 * 400);
    lib::ilbm_picture_info info;
    if (!lib::read_ilbm_picture(bytes.data(), uint32_t(bytes.size()), pixels.data(), 720, 400, &info))
        return false;
    for (size_t i = 0; i < 16; ++i)
        colours[i] = uint32_t(info.colours[i][0]) << 16 | uint32_t(info.colours[i][1]) << 8 |
                     info.colours[i][2];
    return true;
}

}  // namespace

// Searches from the picture outwards, so a sheet close to it wins over the shipped disk's. The
// standard sixteen colours are the answer when no sheet can be read.
std::array<uint32_t, 16> trace_ega_colours(const std::string& near) {
    std::array<uint32_t, 16> colours = pc::rgbi_colours;
    std::error_code ec;
    std::vector<fs::path> places;
    // The copy the picture lies in: its folders up to the drive's root.
    for (fs::path p = fs::weakly_canonical(near, ec); !ec && !p.empty() && places.size() < 8;
         p = p.parent_path()) {
        places.push_back(p);
        // The root folder is its own parent; without this stop it would be added again until the
        // list held eight places.
        if (p == p.parent_path()) break;
    }
    if (const std::string shipped = shipped_disk_folder(); !shipped.empty()) places.push_back(shipped);
    for (const fs::path& place : places) {
        // A place may be the "trace" folder itself or the folder that contains it.
        const fs::path trace = lower(place.filename().string()) == "trace" ? place : entry_in(place, "trace");
        const fs::path sheet = trace.empty() ? fs::path() : entry_in(trace, "tracea.ega");
        // A sheet that is there but cannot be decoded does not end the search.
        if (!sheet.empty() && sheet_colours(sheet, colours)) return colours;
    }
    return colours;
}

bool decode_childs_picture(const std::vector<uint8_t>& bytes, const std::string& name,
                           const std::array<uint32_t, 16>& trace_ega, childs_picture& picture,
                           std::string& why) {
    const std::string n = lower(name);
    if (ends_with(n, ".pic")) return decode_trace_picture(bytes, trace_ega, picture, why);
    if (ends_with(n, ".iff")) return decode_ilbm(bytes, picture, why);
    why = "not a .pic or .iff picture";
    return false;
}

// Repeats or skips whole pixels and never blends them, so the colour numbers and the palette carry
// over unchanged. A 320x200 screen becomes 640x480 and a 720x348 one 720x540. The screen's width
// and height must not be zero, since they are divisors here; the decoders set both before they
// return true.
pc::screen_image square_pixels(const childs_picture& picture) {
    const pc::screen_image& in = picture.image;
    // The 4:3 screen at (about) twice the width of the 320-pixel displays,
    // and at the width of the 720-pixel one.
    const int screen_w = std::max(640, picture.screen_width), screen_h = screen_w * 3 / 4;
    const int w = picture.screen_width, h = picture.screen_height;
    pc::screen_image out = in;
    out.width = std::max(1, (in.width * screen_w + w / 2) / w);
    out.height = std::max(1, (in.height * screen_h + h / 2) / h);
    out.pixels.assign(size_t(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        // The output size is rounded to the nearest, so the last row could map just past the
        // picture; the limit repeats its final row instead.
        const int from_y = std::min(in.height - 1, y * h / screen_h);
        for (int x = 0; x < out.width; ++x) {
            const int from_x = std::min(in.width - 1, x * w / screen_w);
            out.pixels[size_t(y) * out.width + x] = in.pixels[size_t(from_y) * in.width + from_x];
        }
    }
    return out;
}

bool may_write_over(const std::string& path, const std::string& source, std::string& why) {
    std::error_code ec;
    // The link itself is examined, not its target, so a symbolic link at `path` is refused below
    // as no plain file.
    const fs::file_status there = fs::symlink_status(path, ec);
    if (ec || !fs::exists(there)) return true;
    if (!fs::is_regular_file(there)) {
        why = path + " is there and is not a plain file: it is not replaced";
        return false;
    }
    // Compares the files and not the spelling of their paths, so another route to the source is
    // caught too. An empty `source` skips the test.
    if (!source.empty() && fs::equivalent(path, source, ec)) {
        why = path + " is the picture itself: give the PNG another name";
        return false;
    }
    return true;
}

bool export_picture(const std::string& path, const std::string& png_path, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        why = path + " is not a picture file";
        return false;
    }
    if (!ends_with(lower(png_path), ".png")) {
        why = png_path + ": the PNG's name ends in .png";
        return false;
    }
    // Must come before the writing, because the rename at the end replaces whatever stands at
    // `png_path`.
    if (!may_write_over(png_path, path, why)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return false;
    }
    // No picture of ours is larger; a larger file is no picture of ours.
    constexpr size_t most_bytes = 256 * 1024;
    std::vector<uint8_t> bytes;
    bytes.reserve(64 * 1024);
    std::istreambuf_iterator<char> it(in), end;
    // Stops one byte past the limit, which is enough to tell that a file is too large without
    // reading all of it.
    for (; it != end && bytes.size() <= most_bytes; ++it) bytes.push_back(uint8_t(*it));
    if (bytes.size() > most_bytes) {
        why = path + " is larger than any picture of the suite";
        return false;
    }
    childs_picture picture;
    if (!decode_childs_picture(bytes, path, trace_ega_colours(path), picture, why)) {
        why = path + ": " + why;
        return false;
    }
    // The PNG grows under another name in the same folder and is renamed when complete, so a
    // failed write leaves an earlier PNG as it was.
    const std::string part = png_path + ".part";
    std::string error;
    if (!write_indexed_png(part, square_pixels(picture), error) ||
        std::rename(part.c_str(), png_path.c_str()) != 0) {
        // Either step may have failed, so the partial file is removed in both cases. `error` stays
        // empty when it was the rename, and the message then gives no further cause.
        std::remove(part.c_str());
        why = "cannot write " + png_path + (error.empty() ? "" : ": " + error);
        return false;
    }
    return true;
}

}  // namespace host
