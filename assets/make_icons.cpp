// SPDX-License-Identifier: GPL-3.0-or-later
// make_icons: draws the program's icon in the sizes desktops use.
//
//   make_icons <build directory>
//
// writes <build>/icons/hicolor/NxN/apps/org.playdisk.Playdisk.png for each
// size, the web edition's <build>/icons/web/icon-N.png, and
// <build>/icons/window_icon.cpp, the 64x64 icon as data for the window.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/icon.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons <build directory>\n");
        return 2;
    }
    const fs::path root = fs::path(argv[1]) / "icons";
    bool ok = true;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const fs::path apps = root / "hicolor" / dir / "apps";
        std::error_code ec;
        fs::create_directories(apps, ec);
        ok &= art::write_png_rgba((apps / "org.playdisk.Playdisk.png").string(),
                                  art::draw_icon(size));
    }

    // The web edition's app icons, in the sizes an installed page is shown at.
    for (int size : {192, 512}) {
        std::error_code ec;
        fs::create_directories(root / "web", ec);
        ok &= art::write_png_rgba((root / "web" / ("icon-" + std::to_string(size) + ".png")).string(),
                                  art::draw_icon(size));
    }

    const art::rgba_image window = art::draw_icon(64);
    const fs::path source = root / "window_icon.cpp";
    const fs::path tmp = root / "window_icon.cpp.new";
    {
        std::ofstream out(tmp);
        out << "// Made by make_icons from assets/icon.cpp: the window's icon.\n"
               "#include \"assets/window_icon.h\"\n\n"
               "namespace art {\n\n"
               "const int window_icon_size = "
            << window.width << ";\nconst unsigned char window_icon_rgba[] = {\n";
        for (size_t i = 0; i < window.pixels.size(); ++i)
            out << int(window.pixels[i]) << (i % 16 == 15 ? ",\n" : ",");
        out << "};\n\n}  // namespace art\n";
        ok &= bool(out);
    }
    std::error_code ec;
    fs::rename(tmp, source, ec);
    ok &= !ec;
    if (!ok) std::fprintf(stderr, "make_icons: the icons are not complete\n");
    return ok ? 0 : 1;
}
