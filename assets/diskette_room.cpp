// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/diskette_room.h"

namespace fs = std::filesystem;

namespace art {

// Walks the tree below root without counting root's own entries; a root that cannot be opened
// gives 0.
uint64_t diskette_bytes_used(const fs::path& root) {
    uint64_t bytes = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory(ec)) {
            size_t entries = 2;
            for (auto in = fs::directory_iterator(it->path(), ec); !ec && in != fs::directory_iterator();
                 in.increment(ec))
                ++entries;
            // 30 children make 32 entries, exactly 1024 bytes; a 31st adds a second cluster.
            bytes += (entries * 32 + 1023) / 1024 * 1024;
        } else {
            // An empty file adds 0, one of 1025 bytes 2048.
            bytes += (it->file_size(ec) + 1023) / 1024 * 1024;
        }
    }
    return bytes;
}

}  // namespace art
