// SPDX-License-Identifier: GPL-3.0-or-later
// Snapshots and text dumps in the page, where libpng is not at hand: the same
// 8-bit indexed PNG, its picture data in stored (uncompressed) deflate blocks,
// which every PNG reader takes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/snapshot.h"

namespace host {
namespace {

// Builds an indexed PNG in memory and writes byte buffers to files. indexed_png_bytes turns a
// screen image into a header, a palette and filter-marked rows; stored_zlib wraps the rows, and
// chunk frames each part with its length and checksum. write_snapshot renders the machine and
// passes through write_indexed_png to write_file, while write_text_dump goes there directly. A
// failure comes back as false with the reason in error.
uint32_t crc32_of(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static uint32_t table[256];
    // Entry 1 is nonzero once the table is built, so it serves as the flag; entry 0 is 0 even
    // then.
    if (!table[1])
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so the start is taken after
    // the length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32_of(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks.
std::vector<uint8_t> stored_zlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t at = 0;
    // The test comes last so that empty input still gets one block, which carries the final mark.
    do {
        // A stored block holds its length in 16 bits. A 640x400 picture gives 400 rows of 641
        // bytes, 256400 in all: three blocks of 65535 and a last one of 59795.
        size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        // Reducing at each step keeps both sums below 65521, so they fit the two 16-bit halves
        // joined below.
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

bool write_file(const std::string& path, const void* data, size_t size, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(data, 1, size, file) == size;
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) error = std::strerror(errno);
    return ok;
}

}  // namespace

bool indexed_png_bytes(const pc::screen_image& image, std::string& out, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height) {
        error = "there is no picture to write";
        return false;
    }
    int colours = image.colours;
    // A pixel past the end of the palette would make the file invalid, so the count grows to cover
    // the highest one: 16 colours and a pixel of 200 give 201 entries.
    for (uint8_t p : image.pixels) colours = std::max(colours, p + 1);
    colours = std::clamp(colours, 1, 256);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(image.width));
    put32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 3, 0, 0, 0});
    chunk(png, "IHDR", header);
    std::vector<uint8_t> palette;
    for (int i = 0; i < colours; ++i) {
        uint32_t rgb = image.palette[static_cast<size_t>(i)];
        palette.insert(palette.end(), {static_cast<uint8_t>(rgb >> 16),
                                       static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)});
    }
    chunk(png, "PLTE", palette);
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(image.width + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // Each row opens with its filter type; 0 means the bytes stand unchanged.
        raw.push_back(0);
        auto row = image.pixels.begin() + static_cast<long>(y) * image.width;
        raw.insert(raw.end(), row, row + image.width);
    }
    chunk(png, "IDAT", stored_zlib(raw));
    chunk(png, "IEND", {});
    out.assign(png.begin(), png.end());
    return true;
}

bool write_indexed_png(const std::string& path, const pc::screen_image& image, std::string& error) {
    std::string bytes;
    return indexed_png_bytes(image, bytes, error) &&
           write_file(path, bytes.data(), bytes.size(), error);
}

bool write_snapshot(const pc::machine& machine, const std::string& path, std::string& error) {
    pc::screen_image image;
    machine.render(image, false);
    return write_indexed_png(path, image, error);
}

bool write_text_dump(const pc::machine& machine, const std::string& path, std::string& error) {
    std::string text = machine.text_dump();
    return write_file(path, text.data(), text.size(), error);
}

}  // namespace host
