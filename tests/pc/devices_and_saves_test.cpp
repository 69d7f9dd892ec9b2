// SPDX-License-Identifier: GPL-3.0-or-later
// Device names that are never files, a drive that cannot be read, and saves
// that survive a kill at any moment: the old file or the new one stays whole,
// and what the killed write left behind is cleaned when the drive is mounted.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/pc/test_machine.h"

namespace fs = std::filesystem;

namespace {

using devices = test_machine;

std::vector<std::string> host_names(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> listed(const char* pattern) {
    std::vector<std::string> names;
    pc::find_record r;
    for (int e = pc::dos_find_first(pattern, pc::attr_directory, r); e == 0;
         e = pc::dos_find_next(r))
        names.push_back(r.name);
    return names;
}

}  // namespace

TEST_F(devices, device_names_are_devices_not_files) {
    fs::create_directories(root / "disk/trace");
    // Host files that carry a device's name are neither listed nor opened.
    write_host("disk/trace/nul.pic", "host file");
    write_host("disk/trace/con", "host file");
    write_host("disk/trace/kept.pic", "kept");
    ASSERT_EQ(pc::dos_change_directory("TRACE"), 0);
    EXPECT_EQ(listed("*.*"), (std::vector<std::string>{".", "..", "KEPT.PIC"}));

    for (const char* name : {"NUL", "nul.pic", "C:\\TRACE\\NUL.PIC", "Con", "aux.mac", "PRN",
                             "com1", "COM4.PIC", "LPT1", "lpt3.txt", "A:NUL", "CLOCK$",
                             "clock$.iff"}) {
        SCOPED_TRACE(name);
        int h = pc::dos_open(name, pc::open_write);
        ASSERT_GE(h, 5);
        EXPECT_EQ(pc::dos_write(h, "discarded", 9), 9);
        EXPECT_EQ(pc::dos_close(h), 0);
        EXPECT_EQ(read_dos(name), "");  // nothing to read, and no host file
    }
    EXPECT_EQ(host_names(root / "disk/trace"),
              (std::vector<std::string>{"con", "kept.pic", "nul.pic"}));
    EXPECT_EQ(read_host("disk/trace/nul.pic"), "host file");
    EXPECT_EQ(host_names(root / "disk"), (std::vector<std::string>{"trace"}));

    // Names that only look like devices are files.
    for (const char* name : {"COM5.PIC", "LPT4", "NULL.PIC", "CONS", "COM0", "CLOCK.PIC"}) {
        SCOPED_TRACE(name);
        int h = pc::dos_open(name, pc::open_write);
        ASSERT_GE(h, 5);
        pc::dos_write(h, "file", 4);
        pc::dos_close(h);
        EXPECT_EQ(read_dos(name), "file");
    }
    // A device is no directory.
    EXPECT_EQ(pc::dos_change_directory("NUL"), -1);
    EXPECT_EQ(read_dos("NUL\\X.PIC"), "<error 3>");
    EXPECT_EQ(listed("NUL"), std::vector<std::string>{});
}

namespace {
int reported_error = -1;
void record_error(pc::regs& r) {
    reported_error = r.di & 0xFF;
    r.ax = (r.ax & 0xFF00) | 3;
}
}  // namespace

TEST_F(devices, a_drive_that_cannot_be_read_is_a_read_fault) {
    fs::create_directories(root / "floppy");
    machine->change_disk(0, (root / "floppy").string());
    fs::remove(root / "floppy");
    pc::set_vector(0x24, record_error);
    reported_error = -1;
    pc::find_record r;
    EXPECT_EQ(pc::dos_find_first("A:\\*.*", 0, r), -1);
    EXPECT_EQ(pc::dos_last_error(), pc::dos_error_not_ready);
    EXPECT_EQ(reported_error, 0x0B);
    machine->change_disk(0, "");
    EXPECT_EQ(pc::dos_find_first("A:\\*.*", 0, r), -1);
    EXPECT_EQ(reported_error, 2);  // no disk: not ready
}

TEST_F(devices, replaced_files_keep_their_permissions) {
    write_host("disk/shared.pic", "old");
    fs::permissions(root / "disk/shared.pic", fs::perms(0644));
    int h = pc::dos_open("SHARED.PIC", pc::open_write);
    pc::dos_write(h, "new", 3);
    pc::dos_close(h);
    EXPECT_EQ(fs::status(root / "disk/shared.pic").permissions() & fs::perms::all, fs::perms(0644));
    mode_t mask = umask(022);
    h = pc::dos_open("FRESH.PIC", pc::open_write);
    pc::dos_close(h);
    umask(mask);
    EXPECT_EQ(fs::status(root / "disk/fresh.pic").permissions() & fs::perms::all, fs::perms(0644));
}

TEST_F(devices, leftovers_of_interrupted_writes_go_when_the_drive_is_mounted) {
    write_host("disk/.playdisk-PIC1.PIC-a1b2c3", "half");
    write_host("disk/trace/.playdisk-M.MAC-zzzzzz", "half");
    write_host("disk/.hidden", "the user's own");
    write_host("disk/pic1.pic", "whole");
    // One still being written: its writer holds the lock.
    write_host("disk/.playdisk-BUSY.PIC-qqqqqq", "busy");
    int busy = open((root / "disk/.playdisk-BUSY.PIC-qqqqqq").c_str(), O_RDONLY);
    ASSERT_EQ(flock(busy, LOCK_EX), 0);

    make_machine(pc::adapter_kind::ega, 640);
    EXPECT_EQ(
        host_names(root / "disk"),
        (std::vector<std::string>{".hidden", ".playdisk-BUSY.PIC-qqqqqq", "pic1.pic", "trace"}));
    EXPECT_EQ(host_names(root / "disk/trace"), std::vector<std::string>{});
    close(busy);

    write_host("floppy/.playdisk-X.PIC-000000", "half");
    machine->change_disk(0, (root / "floppy").string());
    EXPECT_EQ(host_names(root / "floppy"), std::vector<std::string>{});
}

// A save killed at moments spread over its whole length, from before it opens
// the file to after it closed it: each time the file is the old one or the
// new one, whole, and the next mount leaves no leftover behind.
TEST_F(devices, a_kill_at_any_moment_of_a_save_leaves_a_whole_file) {
    const std::string old_content(64 * 1024, 'o');
    std::string new_content;
    for (int i = 0; i < 96 * 1024; ++i) new_content += char('a' + i % 26);
    const fs::path disk = root / "disk";

    auto save_in_child = [&]() -> pid_t {
        pid_t pid = fork();
        if (pid == 0) {
            pc::machine_config c;
            c.drives[2] = disk.string();
            c.echo_output = false;
            pc::machine m(c);
            pc::set_current(&m);
            int h = pc::dos_open("SAVED.PIC", pc::open_write);
            for (size_t at = 0; at < new_content.size(); at += 512)
                pc::dos_write(h, new_content.data() + at, 512);
            pc::dos_close(h);
            _exit(h >= 5 ? 0 : 1);
        }
        return pid;
    };

    // How long a whole save takes here.
    write_host("disk/saved.pic", old_content);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = save_in_child();
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto whole = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(read_host("disk/saved.pic"), new_content);

    int old_seen = 0, new_seen = 0;
    constexpr int moments = 40;
    for (int i = 0; i < moments; ++i) {
        write_host("disk/saved.pic", old_content);
        pid = save_in_child();
        std::this_thread::sleep_for(whole * i / (moments - 8));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        std::string now = read_host("disk/saved.pic");
        ASSERT_TRUE(now == old_content || now == new_content)
            << "moment " << i << ": " << now.size() << " bytes";
        (now == old_content ? old_seen : new_seen)++;
        make_machine(pc::adapter_kind::ega, 640);  // a new run mounts the drive
        EXPECT_EQ(host_names(disk), std::vector<std::string>{"saved.pic"}) << "moment " << i;
    }
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 0);
}
