// SPDX-License-Identifier: GPL-3.0-or-later
// The drive sandbox, files that replace the old ones only at the close, and
// the directory search.
#include <unistd.h>

#include <cstring>
#include <set>

#include "tests/pc/test_machine.h"

using dos_files = test_machine;

// The expected strings tell the failures apart: read_dos gives the content of the file, or the DOS
// error number as text. The numbers matter here, because a missing file (2), a missing path (3),
// an unknown drive (15) and an empty drive (21) must not blur into one another.
TEST_F(dos_files, paths_stay_inside_the_drive) {
    write_host("disk/trace/trace.exe", "stub");
    write_host("secret.txt", "outside");  // beside the drive, not in it
    write_host("disk/longfilename.text", "long");
    write_host("disk/MiXeD.TxT", "mixed");
    std::filesystem::create_directory_symlink(root, root / "disk" / "out");
    std::filesystem::create_symlink(root / "secret.txt", root / "disk" / "leak.txt");
    std::filesystem::create_symlink(root / "disk" / "MiXeD.TxT", root / "disk" / "alias.txt");

    EXPECT_EQ(read_dos("C:\\TRACE\\TRACE.EXE"), "stub");
    EXPECT_EQ(read_dos("c:/trace/Trace.exe"), "stub");  // case and slashes
    EXPECT_EQ(read_dos("MIXED.TXT"), "mixed");
    // Climbing above the root is ignored at each step: two steps up stay at the root, TRACE goes
    // down, the next step returns to the root and the last stays there, so MIXED.TXT is looked up
    // in the root.
    EXPECT_EQ(read_dos("C:\\..\\..\\TRACE\\..\\..\\MIXED.TXT"), "mixed");  // .. stops at the root
    // The host file does lie one level up, but the step up is held at the drive's root, where no
    // such name exists. So it is the file that is missing, not the path.
    EXPECT_EQ(read_dos("..\\SECRET.TXT"), "<error 2>");
    // A link used as a directory on the way gives path not found, while the same kind of link as
    // the last part, on the next line, gives file not found.
    EXPECT_EQ(read_dos("OUT\\SECRET.TXT"), "<error 3>");  // link out of the drive
    EXPECT_EQ(read_dos("LEAK.TXT"), "<error 2>");
    EXPECT_EQ(read_dos("ALIAS.TXT"), "mixed");  // a link inside is fine
    // Only the start of the answer is compared, so whichever error number the host path produces
    // is accepted.
    std::string absolute = (root / "secret.txt").string();
    EXPECT_EQ(read_dos(absolute.c_str()).substr(0, 6), "<error");
    EXPECT_EQ(read_dos("LONGFILENAME.TEXT"), "<error 2>");  // not an 8.3 name
    // Cutting the long name down to eight and three letters does not reach the host file either.
    EXPECT_EQ(read_dos("LONGFILE.TEX"), "<error 2>");
    EXPECT_EQ(read_dos("E:\\X"), "<error 15>");
    EXPECT_EQ(read_dos("A:\\X"), "<error 21>");  // nothing mounted
    EXPECT_EQ(pc::dos_open(nullptr, pc::open_read), -1);

    // Writing the name of a link that leads out neither follows nor replaces it.
    EXPECT_EQ(pc::dos_open("LEAK.TXT", pc::open_write), -1);
    EXPECT_EQ(pc::dos_last_error(), pc::dos_error_access_denied);
    EXPECT_TRUE(std::filesystem::is_symlink(root / "disk" / "leak.txt"));
    EXPECT_EQ(read_host("secret.txt"), "outside");
}

TEST_F(dos_files, writes_replace_the_file_only_at_close) {
    write_host("disk/pic.pic", "old");
    int h = pc::dos_open("PIC.PIC", pc::open_write);
    ASSERT_GE(h, 5);
    EXPECT_EQ(pc::dos_write(h, "new content", 11), 11);
    // The length counts the bytes written through this handle, 11, while the file on the host
    // still holds the 3 old ones.
    EXPECT_EQ(pc::dos_file_length(h), 11);
    EXPECT_EQ(read_host("disk/pic.pic"), "old");
    // Even the program itself, opening the name a second time, gets the old content while the
    // write is pending.
    EXPECT_EQ(read_dos("PIC.PIC"), "old");
    EXPECT_EQ(pc::dos_read(h, nullptr, 1), -1);
    EXPECT_EQ(pc::dos_close(h), 0);
    EXPECT_EQ(read_host("disk/pic.pic"), "new content");
    EXPECT_EQ(pc::dos_close(h), -1);
    EXPECT_EQ(pc::dos_last_error(), pc::dos_error_bad_handle);

    // A new file gets a lower-case host name and no temporary is left.
    h = pc::dos_open("NEW.MAC", pc::open_write);
    pc::dos_write(h, "m", 1);
    pc::dos_close(h);
    EXPECT_EQ(read_host("disk/new.mac"), "m");
    // The two entries are pic.pic and new.mac; a temporary left by either save would make it
    // three.
    size_t entries = 0;
    for (auto& e : std::filesystem::directory_iterator(root / "disk")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2u);

    // No handle is open by now, so a number in the range that opens return, such as 5, must fail
    // just like those below or above it.
    for (int bad : {-1, 0, 3, 5, 19, 20, 1000}) {
        EXPECT_EQ(pc::dos_file_length(bad), -1) << bad;
        char c;
        EXPECT_EQ(pc::dos_read(bad, &c, 1), -1) << bad;
    }
}

TEST_F(dos_files, a_run_switched_off_while_writing_leaves_the_old_file) {
    write_host("disk/qzhigh.dat", "scores");
    // The lambdas capture nothing, so the registered program can reach body only because it is
    // static.
    static std::function<void()> body;
    body = [] {
        int h = pc::dos_open("QZHIGH.DAT", pc::open_write);
        pc::dos_write(h, "half", 4);
        // The handle is still open when the run stops, so the close that would have replaced the
        // old file never happens.
        pc::current()->power_off();
        pc::delay(1);  // the next call stops the run
    };
    pc::register_program("writer", [] {
        body();
        return 0;
    });
    machine->run("writer");
    EXPECT_TRUE(machine->powered_off());
    EXPECT_EQ(read_host("disk/qzhigh.dat"), "scores");
    size_t entries = 0;
    for (auto& e : std::filesystem::directory_iterator(root / "disk")) {
        (void)e;
        ++entries;
    }
    // The one entry is the old file: the half-written content is dropped along with the run.
    EXPECT_EQ(entries, 1u);
}

TEST_F(dos_files, handles_run_out_at_fifteen) {
    write_host("disk/a.txt", "a");
    std::vector<int> handles;
    for (int i = 0; i < 15; ++i) handles.push_back(pc::dos_open("A.TXT", pc::open_read));
    for (int h : handles) EXPECT_GE(h, 5);
    EXPECT_EQ(pc::dos_open("A.TXT", pc::open_read), -1);
    EXPECT_EQ(pc::dos_last_error(), pc::dos_error_too_many_open);
    for (int h : handles) pc::dos_close(h);
}

namespace {

// The record carries the search from one call to the next, so the same one must be passed on. An
// error ends the loop just as the last match does; callers that care must look at the last error.
std::vector<std::string> search(const char* pattern, int attributes) {
    std::vector<std::string> names;
    pc::find_record r;
    for (int e = pc::dos_find_first(pattern, attributes, r); e == 0; e = pc::dos_find_next(r))
        names.push_back(std::string(r.name) + (r.attribute & pc::attr_directory ? "/" : ""));
    return names;
}

}  // namespace

TEST_F(dos_files, find_first_and_next_with_attribute_masks) {
    write_host("disk/trace/one.pic", "1");
    write_host("disk/trace/two.pic", "22");
    write_host("disk/trace/notes", "n");
    write_host("disk/trace/macros.mac", "m");
    // Eleven letters before the dot do not fit an 8.3 name, so this file appears in none of the
    // lists below, not even under *.PIC.
    write_host("disk/trace/toolongname.pic", "x");
    std::filesystem::create_directories(root / "disk/trace/sub.dir");
    ASSERT_EQ(pc::dos_change_directory("\\TRACE"), 0);

    using v = std::vector<std::string>;
    EXPECT_EQ(search("*.PIC", 0), (v{"ONE.PIC", "TWO.PIC"}));
    // The attribute mask adds to the ordinary files and does not filter them: files without the
    // read-only mark are listed too.
    EXPECT_EQ(search("*.*", pc::attr_read_only), (v{"MACROS.MAC", "NOTES", "ONE.PIC", "TWO.PIC"}));
    EXPECT_EQ(search("*.*", pc::attr_directory),
              (v{"./", "../", "MACROS.MAC", "NOTES", "ONE.PIC", "SUB.DIR/", "TWO.PIC"}));
    // A pattern without a dot matches only names without an extension, unlike *.* which matches
    // both kinds.
    EXPECT_EQ(search("*", 0), (v{"NOTES"}));
    EXPECT_EQ(search("?WO.*", 0), (v{"TWO.PIC"}));
    EXPECT_EQ(search("C:\\TRACE\\O*.PIC", 0), (v{"ONE.PIC"}));
    EXPECT_EQ(search("*.XYZ", 0), v{});
    EXPECT_EQ(pc::dos_last_error(), pc::dos_error_no_more_files);
    EXPECT_EQ(search("\\*.*", pc::attr_directory), (v{"TRACE/"}));  // no dots at the root

    pc::find_record r;
    ASSERT_EQ(pc::dos_find_first("TWO.PIC", 0, r), 0);
    EXPECT_EQ(r.size, 2u);
    EXPECT_EQ(r.attribute & pc::attr_directory, 0);
    // The search is known by the number in the record, so a number that belongs to no search ends
    // in an error.
    r.search_id = 12345;
    EXPECT_EQ(pc::dos_find_next(r), -1);
}

// The listing tells a file's read-only mark from the mode bits it already has:
// it must agree with what the host says the running user may write.
TEST_F(dos_files, a_listing_marks_read_only_what_the_user_may_not_write) {
    // The user who creates these files owns them, and the host judges an owner by the owner bits
    // alone. So write permission for the group or for others does not help an ordinary user, and
    // only OWNER.TXT is writable.
    const struct {
        const char* name;
        std::filesystem::perms perms;
    } files[] = {
        {"OWNER.TXT", std::filesystem::perms::owner_all},
        {"NONE.TXT", std::filesystem::perms::owner_read},
        {"GROUP.TXT", std::filesystem::perms::group_write | std::filesystem::perms::owner_read},
        {"OTHERS.TXT", std::filesystem::perms::others_write | std::filesystem::perms::owner_read},
    };
    for (const auto& f : files) {
        write_host(std::string("disk/modes/") + f.name, "x");
        std::filesystem::permissions(root / "disk/modes" / f.name, f.perms);
    }
    pc::find_record r;
    int seen = 0;
    for (int e = pc::dos_find_first("C:\\MODES\\*.*", 0, r); e == 0; e = pc::dos_find_next(r)) {
        const std::string host = (root / "disk/modes" / r.name).string();
        EXPECT_EQ((r.attribute & pc::attr_read_only) != 0, access(host.c_str(), W_OK) != 0)
            << r.name;
        ++seen;
    }
    // Without this count, a search that found nothing would pass, as the loop's checks would never
    // run.
    EXPECT_EQ(seen, 4);
}

TEST_F(dos_files, current_directory_and_drive) {
    std::filesystem::create_directories(root / "disk/trace/deep");
    char buffer[80];
    EXPECT_EQ(pc::dos_get_drive(), 2);
    EXPECT_EQ(pc::dos_change_directory("trace\\deep"), 0);
    pc::dos_get_cwd(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "C:\\TRACE\\DEEP");
    EXPECT_EQ(pc::dos_change_directory(".."), 0);
    // Here 0 means the current drive and 3 means C, while dos_get_drive and dos_set_drive count
    // from A as 0, so C is 2 there. The result has neither drive letter nor leading backslash, and
    // is empty at the root.
    pc::dos_get_directory(0, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "TRACE");
    EXPECT_EQ(pc::dos_change_directory("NOWHERE"), -1);
    EXPECT_EQ(pc::dos_last_error(), pc::dos_error_path_not_found);
    EXPECT_EQ(pc::dos_change_directory("\\"), 0);
    pc::dos_get_directory(3, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");

    // A drive the machine has is selected with no disk in it; one it has
    // not is never selected.
    pc::dos_set_drive(0);
    EXPECT_EQ(pc::dos_get_drive(), 0);
    EXPECT_EQ(pc::dos_change_directory("."), -1);
    EXPECT_EQ(pc::dos_last_error(), pc::dos_error_not_ready);
    pc::dos_set_drive(3);
    EXPECT_EQ(pc::dos_get_drive(), 0);
    pc::dos_set_drive(2);
    EXPECT_EQ(pc::dos_get_drive(), 2);
}

namespace {
int critical_calls = 0;
// Only the low byte of AX is replaced by the answer; the high byte is kept as it came.
void fail_critical(pc::regs& r) {
    ++critical_calls;
    EXPECT_EQ(r.di & 0xFF, 2);   // drive not ready
    EXPECT_EQ(r.ax & 0xFF, 0);   // drive A
    r.ax = (r.ax & 0xFF00) | 3;  // fail the call
}
}  // namespace

// With or without a handler the program sees error 21. Once the vector is set, the failed open and
// the failed search each call the handler once, which makes two.
TEST_F(dos_files, an_empty_drive_is_a_critical_error) {
    critical_calls = 0;
    EXPECT_EQ(read_dos("A:\\HI.DAT"), "<error 21>");
    EXPECT_EQ(critical_calls, 0);
    pc::set_vector(0x24, fail_critical);
    EXPECT_EQ(read_dos("A:\\HI.DAT"), "<error 21>");
    pc::find_record r;
    EXPECT_EQ(pc::dos_find_first("A:\\*.*", 0, r), -1);
    EXPECT_EQ(critical_calls, 2);

    write_host("floppy/hi.dat", "floppy");
    machine->change_disk(0, (root / "floppy").string());
    EXPECT_EQ(read_dos("A:\\HI.DAT"), "floppy");
}
