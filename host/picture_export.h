// SPDX-License-Identifier: GPL-3.0-or-later
// A child's saved picture as a picture anyone's computer shows: TRACE's
// pictures (a magic number and the screen memory of the display they were
// made on) and INKPOT's ILBM files, decoded as the screen showed them and
// given square pixels at the screen's 4:3.
//
// Who calls this: host/main.cpp (--export), host/picture_copies.cpp (a copy
// on every save) and host/report.cpp (the pictures of the report).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/adapter.h"

namespace host {

// Which files are pictures a child makes: "*.pic" and "*.iff".
bool is_childs_picture(const std::string& name);

// A decoded picture and the screen it was made on (320x200, 720x348), whose
// pixels a 4:3 monitor showed taller or wider than square.
struct childs_picture {
    pc::screen_image image;
    int screen_width = 320, screen_height = 200;
};

// The colours TRACE shows on EGA: those of its picture sheet, which it loads
// into the palette at its start. The sheet is looked for in the suite's
// folder that `near` lies in (a file or folder of a child's copy), then in the
// suite's disk as shipped; the sixteen plain colours when neither has it.
std::array<uint32_t, 16> trace_ega_colours(const std::string& near);

// The picture in `bytes` (the file `name`, whose extension says its kind) at
// the pixels it was made with, an EGA picture of TRACE's in `trace_ega`;
// false with `why` said when it is no picture this suite writes, or is
// damaged.
bool decode_childs_picture(const std::vector<uint8_t>& bytes, const std::string& name,
                           const std::array<uint32_t, 16>& trace_ega, childs_picture& picture,
                           std::string& why);

// The folder of the suite's disk as shipped, beside the command (in the build
// tree or installed); "" when there is none.
std::string shipped_disk_folder();

// The picture with square pixels, as the 4:3 monitor showed it (every colour
// number kept: rows and columns are repeated, the nearest for each).
pc::screen_image square_pixels(const childs_picture& picture);

// True when a file the suite writes for a parent (a PNG, the report) may take
// the place of what is at `path`: nothing, or a plain file that is not
// `source` (the file it is made from, "" for none); otherwise false with
// `why` said (a device, a folder, a link, the picture itself).
bool may_write_over(const std::string& path, const std::string& source, std::string& why);

// The picture file at `path` written as a PNG at `png_path` (a name ending in
// .png, never the picture itself nor anything but a plain file) (through a file
// beside it, so a failure leaves no half picture); false with `why` said.
bool export_picture(const std::string& path, const std::string& png_path, std::string& why);

}  // namespace host
