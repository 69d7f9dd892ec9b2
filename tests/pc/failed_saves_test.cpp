// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that cannot finish: a full disk, a write-protected one, a host disk
// that refuses the content, and a disk swapped under the current directory.
// The old file always stays whole, the program is told, and a save that does
// finish is on the device before it replaces the old file.
#include <dlfcn.h>
#include <errno.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/pc/test_machine.h"

namespace fs = std::filesystem;

// ---- the host calls a save makes, seen from inside this test program ----------
// These stand in front of the C library's own, so the order of a save's
// flushes and rename can be checked and a flush can be made to fail.

namespace {

std::vector<std::string> save_calls;
bool fail_next_fsync = false;

std::string what_fd_is(int fd) {
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return "?";
    std::string path(target, size_t(n));
    return fs::is_directory(path) ? "directory" : fs::path(path).filename().string();
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    save_calls.push_back("fsync " + what_fd_is(fd));
    if (fail_next_fsync) {
        fail_next_fsync = false;
        errno = EIO;
        return -1;
    }
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    save_calls.push_back("rename to " + fs::path(to).filename().string());
    return real(from, to);
}

namespace {

struct failed_saves : test_machine {
    void mount_media(const pc::drive_media& media) {
        pc::machine_config c = machine->config();
        c.media[2] = media;
        machine = std::make_unique<pc::machine>(c);
        pc::set_current(machine.get());
    }

    // Writes `content` to a DOS file in 512-byte pieces, as the programs do;
    // returns the close's result and sets `short_write` when a write came up short.
    static int save(const char* path, const std::string& content, bool* short_write = nullptr) {
        int h = pc::dos_open(path, pc::open_write);
        if (h < 0) return h;
        for (size_t at = 0; at < content.size(); at += 512) {
            uint32_t n = uint32_t(std::min<size_t>(512, content.size() - at));
            if (pc::dos_write(h, content.data() + at, n) != int32_t(n) && short_write)
                *short_write = true;
        }
        return pc::dos_close(h);
    }

    std::vector<std::string> disk_names() {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(root / "disk"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

// A full disk in the middle of a save, at its very start, and just enough
// room: the old file is kept unless the whole new one fits.
TEST_F(failed_saves, a_full_disk_keeps_the_old_file_and_says_so) {
    const std::string old_content(8192, 'o'), new_content(32010, 'n');
    struct row {
        int64_t free;
        bool saved;
    } rows[] = {{0, false}, {100, false}, {8192, false}, {32009, false}, {32010, true}};
    for (const row& r : rows) {
        write_host("disk/robot.pic", old_content);
        mount_media({false, r.free});
        bool short_write = false;
        int closed = save("ROBOT.PIC", new_content, &short_write);
        SCOPED_TRACE(r.free);
        EXPECT_EQ(closed == 0, r.saved);
        EXPECT_EQ(short_write, !r.saved);
        if (!r.saved) {
            EXPECT_EQ(pc::dos_last_error(), pc::dos_error_disk_full);
        }
        EXPECT_EQ(read_host("disk/robot.pic"), r.saved ? new_content : old_content);
        EXPECT_EQ(disk_names(), std::vector<std::string>{"robot.pic"});
    }
    // A new name on a full disk leaves no file at all, and the space the
    // dropped file took is free again.
    mount_media({false, 600});
    EXPECT_EQ(save("NEW.MAC", std::string(1000, 'm')), -1);
    EXPECT_FALSE(fs::exists(root / "disk/new.mac"));
    EXPECT_EQ(save("NEW.MAC", std::string(600, 'm')), 0);
    EXPECT_EQ(read_host("disk/new.mac"), std::string(600, 'm'));
}

namespace {
int critical_errors = 0, critical_code = -1;
void fail_the_call(pc::regs& r) {
    ++critical_errors;
    critical_code = r.di & 0xFF;
    r.ax = (r.ax & 0xFF00) | 3;
}
}  // namespace

TEST_F(failed_saves, a_write_protected_disk_refuses_writing_and_still_reads) {
    write_host("disk/qzhigh.dat", "table");
    mount_media({true, -1});
    pc::set_vector(0x24, fail_the_call);
    critical_errors = 0;
    EXPECT_EQ(pc::dos_open("QZHIGH.DAT", pc::open_write), -1);
    EXPECT_EQ(pc::dos_last_error(), pc::dos_error_write_protect);
    EXPECT_EQ(critical_errors, 1);
    EXPECT_EQ(critical_code, 0);  // write-protected
    EXPECT_EQ(read_dos("QZHIGH.DAT"), "table");
    EXPECT_EQ(disk_names(), std::vector<std::string>{"qzhigh.dat"});
}

// Power may go at any moment: the new content is flushed to the device
// before the rename puts it in place, and the directory after it.
TEST_F(failed_saves, a_save_reaches_the_device_before_it_replaces_the_old_file) {
    write_host("disk/robot.pic", "old");
    save_calls.clear();
    ASSERT_EQ(save("ROBOT.PIC", "new"), 0);
    ASSERT_EQ(save_calls.size(), 3u);
    EXPECT_EQ(save_calls[0].rfind("fsync .playdisk-ROBOT.PIC-", 0), 0u) << save_calls[0];
    EXPECT_EQ(save_calls[1], "rename to robot.pic");
    EXPECT_EQ(save_calls[2], "fsync directory");

    // A device that does not take the content: the old file stays.
    fail_next_fsync = true;
    EXPECT_EQ(save("ROBOT.PIC", "newer"), -1);
    EXPECT_EQ(pc::dos_last_error(), pc::dos_error_write_fault);
    EXPECT_EQ(read_host("disk/robot.pic"), "new");
    EXPECT_EQ(disk_names(), std::vector<std::string>{"robot.pic"});
}

// A disk swap keeps the drive's current directory, as DOS does: on a disk
// without it nothing is found or written; on one with it, there.
TEST_F(failed_saves, a_disk_swap_keeps_the_current_directory) {
    write_host("one/orbit/qzhigh.dat", "first disk");
    write_host("two/readme.txt", "second disk");
    write_host("three/orbit/qzhigh.dat", "third disk");
    machine->change_disk(0, (root / "one").string());
    pc::dos_set_drive(0);
    ASSERT_EQ(pc::dos_change_directory("\\ORBIT"), 0);

    machine->change_disk(0, (root / "two").string());
    char cwd[80];
    pc::dos_get_cwd(cwd, sizeof cwd);
    EXPECT_STREQ(cwd, "A:\\ORBIT");
    EXPECT_EQ(pc::dos_open("QZHIGH.DAT", pc::open_write), -1);
    EXPECT_EQ(pc::dos_last_error(), pc::dos_error_path_not_found);
    EXPECT_EQ(read_dos("QZHIGH.DAT"), "<error 3>");
    pc::find_record r;
    EXPECT_EQ(pc::dos_find_first("*.*", pc::attr_directory, r), -1);
    EXPECT_FALSE(fs::exists(root / "two/qzhigh.dat"));

    machine->change_disk(0, (root / "three").string());
    EXPECT_EQ(read_dos("QZHIGH.DAT"), "third disk");
    machine->change_disk(0, (root / "one").string());
    EXPECT_EQ(save("QZHIGH.DAT", "new table"), 0);
    EXPECT_EQ(read_host("one/orbit/qzhigh.dat"), "new table");
    EXPECT_EQ(read_host("three/orbit/qzhigh.dat"), "third disk");
}

// A real host disk that is full or mounted read-only, where the system
// lets a test mount one of its own (a private mount namespace).
TEST_F(failed_saves, a_real_full_or_read_only_disk_keeps_the_old_file) {
    const fs::path disk = root / "small";
    fs::create_directories(disk);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        auto answer = [&](const std::string& text) {
            (void)!write(report[1], text.data(), text.size());
            _exit(0);
        };
        bool own = unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
        if (!own || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
            answer("skip");
        std::string problems;
        auto check = [&](bool ok, const char* what) {
            if (!ok) problems += std::string(what) + "; ";
        };
        {
            std::FILE* f = std::fopen((disk / "robot.pic").c_str(), "wb");
            std::fwrite(std::string(4096, 'o').data(), 1, 4096, f);
            std::fclose(f);
        }
        pc::machine_config c;
        c.drives[2] = disk.string();
        c.echo_output = false;
        auto m = std::make_unique<pc::machine>(c);
        pc::set_current(m.get());
        check(save("ROBOT.PIC", std::string(32010, 'n')) == -1, "the full disk's close failed");
        check(pc::dos_last_error() == pc::dos_error_disk_full, "the error is disk full");
        check(test_support::read_file(disk / "robot.pic") == std::string(4096, 'o'),
              "the old file is whole");
        check(std::distance(fs::directory_iterator(disk), fs::directory_iterator()) == 1,
              "no leftover");
        if (mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) {
            check(pc::dos_open("ROBOT.PIC", pc::open_write) == -1, "read-only open fails");
            check(test_support::read_file(disk / "robot.pic") == std::string(4096, 'o'),
                  "the old file is whole on the read-only disk");
        }
        pc::set_current(nullptr);
        answer(problems.empty() ? "ok" : problems);
    }
    close(report[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, size_t(n));
    close(report[0]);
    waitpid(pid, nullptr, 0);
    if (answer == "skip") GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(answer, "ok");
}
