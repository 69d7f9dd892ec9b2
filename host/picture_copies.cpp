// SPDX-License-Identifier: GPL-3.0-or-later
// PNG copies of the child's saved pictures in the desktop's pictures folder.
#include "host/picture_copies.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "host/picture_export.h"
#include "host/user_dirs.h"

namespace host {

namespace fs = std::filesystem;

// Gives a saved picture its PNG twin: the picture's path below a drive's folder becomes one flat
// file name, and export_picture does the decoding and writing. keep_picture_copy asks
// picture_copy_name first, and an empty name or folder ends the work as a success, not an error.
// Nothing is remembered between calls; a later save of the same picture arrives at the same name
// and replaces the PNG.
std::string picture_copies_folder(const std::string& child) {
    const std::string pictures = pictures_directory();
    if (pictures.empty()) return "";
    fs::path folder = fs::path(pictures) / "Playdisk";
    if (!child.empty()) folder /= child;
    return folder.string();
}

std::string picture_copy_name(const std::array<std::string, 4>& drive_roots,
                              const std::string& host_path) {
    if (!is_childs_picture(host_path)) return "";
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(host_path, ec);
    if (ec) return "";
    for (const std::string& root : drive_roots) {
        if (root.empty()) continue;
        const fs::path base = fs::weakly_canonical(root, ec);
        if (ec) continue;
        const fs::path relative = file.lexically_relative(base);
        // Outside this root: /d/a/x.pic against /d/b gives ../a/x.pic, so the next drive is tried.
        if (relative.empty() || *relative.begin() == "..") continue;
        std::string name;
        for (const fs::path& part : relative) {
            std::string piece = part.string();
            // The extension goes from the file's own name, so inkpot/cat.iff ends as "INKPOT
            // CAT.png".
            if (part == relative.filename()) piece = part.stem().string();
            for (char& c : piece) c = char(std::toupper(static_cast<unsigned char>(c)));
            name += (name.empty() ? "" : " ") + piece;
        }
        return name + ".png";
    }
    return "";
}

bool keep_picture_copy(const std::array<std::string, 4>& drive_roots, const std::string& host_path,
                       const std::string& folder, std::string& why) {
    const std::string name = picture_copy_name(drive_roots, host_path);
    if (name.empty() || folder.empty()) return true;  // nothing of a parent's
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The outcome decides, not create_directories' error: a folder that was already there will do.
    if (!fs::is_directory(folder, ec)) {
        why = "cannot make " + folder;
        return false;
    }
    return export_picture(host_path, (fs::path(folder) / name).string(), why);
}

}  // namespace host
