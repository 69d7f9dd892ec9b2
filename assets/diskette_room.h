// SPDX-License-Identifier: GPL-3.0-or-later
// What a diskette's files take and what it holds, counted the same way by
// the disk builder and by the playdisk command's --make-voice.
#pragma once

#include <cstdint>
#include <filesystem>

namespace art {

// Clusters of 1 KB a 360 KB and a 720 KB diskette hold beside their root directory.
constexpr uint64_t diskette_360_clusters = 354;
constexpr uint64_t diskette_720_clusters = 713;

// What a diskette's files take in clusters of 1 KB, each directory's entries
// (32 bytes each, . and .. among them) included; the root directory has its
// own place on the diskette.
uint64_t diskette_bytes_used(const std::filesystem::path& root);

}  // namespace art
