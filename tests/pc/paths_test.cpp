// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting and merging DOS paths.
#include <gtest/gtest.h>

#include <cstring>

#include "pc/pc.h"

// The parts keep their punctuation: the drive its colon, the directory its closing backslash, the
// extension its dot. Overlong names are cut to eight characters and extensions to a dot and three,
// with no flag to tell. A dot inside a directory starts no extension.
TEST(paths, split_and_merge) {
    struct {
        const char* path;
        const char *drive, *dir, *name, *ext;
        int flags;
    } cases[] = {
        {"C:\\TRACE\\PICTURE.PIC", "C:", "\\TRACE\\", "PICTURE", ".PIC",
         pc::path_has_drive | pc::path_has_directory | pc::path_has_name | pc::path_has_extension},
        {"A:*.PIC", "A:", "", "*", ".PIC",
         pc::path_has_drive | pc::path_has_name | pc::path_has_extension | pc::path_has_wildcards},
        {"NAME", "", "", "NAME", "", pc::path_has_name},
        {"..", "", "", "..", "", pc::path_has_name},
        {"\\A.B\\C", "", "\\A.B\\", "C", "", pc::path_has_directory | pc::path_has_name},
        {"TOOLONGNAME.EXTENSION", "", "", "TOOLONGN", ".EXT",
         pc::path_has_name | pc::path_has_extension},
        {"", "", "", "", "", 0},
    };
    // The flags must agree with the parts: an empty part has no flag set.
    for (const auto& c : cases) {
        pc::path_parts p;
        EXPECT_EQ(pc::split_path(c.path, p), c.flags) << c.path;
        EXPECT_STREQ(p.drive, c.drive) << c.path;
        EXPECT_STREQ(p.directory, c.dir) << c.path;
        EXPECT_STREQ(p.name, c.name) << c.path;
        EXPECT_STREQ(p.extension, c.ext) << c.path;
    }

    // The directory lacks its closing backslash and the extension its dot; merge_path supplies
    // both.
    pc::path_parts p;
    std::strcpy(p.drive, "C:");
    std::strcpy(p.directory, "\\TRACE");
    std::strcpy(p.name, "ROBOT");
    std::strcpy(p.extension, "MAC");
    char out[80];
    pc::merge_path(out, sizeof out, p);
    EXPECT_STREQ(out, "C:\\TRACE\\ROBOT.MAC");
    // Eight bytes hold seven characters and the terminator, so the path is cut after TRAC.
    char small[8];
    pc::merge_path(small, sizeof small, p);
    EXPECT_STREQ(small, "C:\\TRAC");
}
