// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's own files, named by the disk's list: no write replaces them in
// any folder, a listing shows them read-only, and a file a program keeps up
// (a high-score table) is written by that program alone.
#include <map>

#include "pc/shipped_files.h"
#include "tests/pc/test_machine.h"

namespace {

using suite_files = test_machine;

std::string hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

TEST_F(suite_files, the_disks_list_reads_back_as_written_and_skips_what_it_cannot_trust) {
    const std::vector<pc::shipped_file> files = {
        {pc::shipped_kind::suite, 0x0123456789abcdefull, 12, "phrase/phrase.exe"},
        {pc::shipped_kind::teacher, 7, 1, "phrase/words.txt"},
        {pc::shipped_kind::data, 8, 144, "orbit/qzhigh.dat"},
    };
    const std::string text = pc::shipped_list_text(files) +
                             "suite 1 1 ../outside.txt\nsuite 1 1 /etc/passwd\nnonsense\n"
                             "other 1 1 a.txt\nsuite zz 1 b.txt\n";
    const std::vector<pc::shipped_file> back = pc::parse_shipped_list(text);
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].kind, files[i].kind);
        EXPECT_EQ(back[i].checksum, files[i].checksum);
        EXPECT_EQ(back[i].size, files[i].size);
        EXPECT_EQ(back[i].path, files[i].path);
    }
}

TEST_F(suite_files, no_write_replaces_a_listed_file_and_listings_show_it_read_only) {
    write_host("disk/phrase/words.txt", "CAT 1\n");
    write_host("disk/phrase/mine.txt", "a page\n");
    write_host("disk/orbit/mqzspr32.iff", "sprites");
    write_host("disk/" + std::string(pc::shipped_list_name),
               "teacher 0 6 phrase/words.txt\nsuite 0 7 orbit/mqzspr32.iff\n"
               "suite 0 9 trace/trace.exe\n");
    for (const char* path : {"C:\\PHRASE\\WORDS.TXT", "c:\\phrase\\Words.Txt",
                             "C:\\ORBIT\\MQZSPR32.IFF", "C:\\TRACE\\..\\ORBIT\\MQZSPR32.IFF"}) {
        SCOPED_TRACE(path);
        EXPECT_LT(pc::dos_open(path, pc::open_write), 0);
        EXPECT_EQ(pc::dos_last_error(), pc::dos_error_access_denied);
        EXPECT_EQ(pc::dos_file_attributes(path) & pc::attr_read_only, pc::attr_read_only);
    }
    // A listed file that is missing is not made either.
    write_host("disk/trace/robot.pic", "");
    EXPECT_LT(pc::dos_open("C:\\TRACE\\TRACE.EXE", pc::open_write), 0);
    EXPECT_EQ(read_host("disk/phrase/words.txt"), "CAT 1\n");
    EXPECT_EQ(read_host("disk/orbit/mqzspr32.iff"), "sprites");

    // The child's own file beside it is written as ever.
    int h = pc::dos_open("C:\\PHRASE\\MINE.TXT", pc::open_write);
    ASSERT_GE(h, 5);
    EXPECT_EQ(pc::dos_write(h, "new", 3), 3);
    EXPECT_EQ(pc::dos_close(h), 0);
    EXPECT_EQ(pc::dos_file_attributes("C:\\PHRASE\\MINE.TXT"), pc::attr_archive);
    EXPECT_EQ(pc::dos_file_attributes("C:\\PHRASE\\NONE.TXT"), -1);
    EXPECT_EQ(pc::dos_file_attributes("C:\\PHRASE"), -1);

    pc::find_record r;
    ASSERT_EQ(pc::dos_find_first("C:\\PHRASE\\*.TXT", 0, r), 0);
    std::map<std::string, int> attributes;
    do attributes[r.name] = r.attribute;
    while (pc::dos_find_next(r) == 0);
    EXPECT_EQ(attributes["WORDS.TXT"] & pc::attr_read_only, pc::attr_read_only);
    EXPECT_EQ(attributes["MINE.TXT"] & pc::attr_read_only, 0);
}

int write_table() {
    const int h = pc::dos_open("C:\\ORBIT\\QZHIGH.DAT", pc::open_write);
    if (h < 0) return 1;
    pc::dos_write(h, "best", 4);
    return pc::dos_close(h) == 0 ? 0 : 1;
}

TEST_F(suite_files, a_kept_up_file_is_written_by_its_own_program_alone) {
    write_host("disk/orbit/qzhigh.dat", "empty");
    write_host("disk/" + std::string(pc::shipped_list_name), "data 0 5 orbit/qzhigh.dat\n");
    pc::register_program("orbit", write_table);
    pc::register_program("trace", write_table);
    EXPECT_EQ(machine->run("trace"), 1);
    EXPECT_EQ(read_host("disk/orbit/qzhigh.dat"), "empty");
    EXPECT_EQ(machine->run("orbit"), 0);
    EXPECT_EQ(read_host("disk/orbit/qzhigh.dat"), "best");
}

// A program that shows any file a teacher names asks whether it is the
// suite's own: a listed path (there or not), or, opened, a copy of a listed
// program or picture by its bytes; not a copy of the words a teacher changes.
TEST_F(suite_files, a_listed_file_and_a_copy_of_the_suites_art_are_the_suites_own) {
    write_host("disk/inkpot/screen.ega", "a screen");
    write_host("disk/phrase/words.txt", "CAT 1\n");
    write_host("disk/phrase/mine.iff", "a screen");
    write_host("disk/phrase/words2.txt", "CAT 1\n");
    write_host("disk/phrase/zebra.iff", "a zebra!");  // the screen's size, not its bytes
    write_host("disk/" + std::string(pc::shipped_list_name),
               "suite " + hex(pc::shipped_checksum("a screen", 8)) + " 8 inkpot/screen.ega\n" + "teacher " +
                   hex(pc::shipped_checksum("CAT 1\n", 6)) + " 6 phrase/words.txt\nsuite 0 9 phrase/phrase.exe\n");
    const struct {
        const char* path;
        bool suite;
        const char* listed;
    } cases[] = {
        {"C:\\INKPOT\\SCREEN.EGA", true, "INKPOT\\SCREEN.EGA"},
        {"C:\\PHRASE\\..\\INKPOT\\screen.ega", true, "INKPOT\\SCREEN.EGA"},
        {"C:\\PHRASE\\PHRASE.EXE", true, "PHRASE\\PHRASE.EXE"},
        {"C:\\PHRASE\\MINE.IFF", true, "INKPOT\\SCREEN.EGA"},
        {"C:\\PHRASE\\WORDS.TXT", true, "PHRASE\\WORDS.TXT"},
        {"C:\\PHRASE\\WORDS2.TXT", false, ""},
        {"C:\\PHRASE\\ZEBRA.IFF", false, ""},
        {"C:\\PHRASE\\NONE.IFF", false, ""},
        {"C:\\PHRASE\\CON", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        char listed[64] = {};
        bool suite = pc::dos_suite_file(c.path, listed, sizeof listed);
        const int h = suite ? -1 : pc::dos_open(c.path, pc::open_read);
        if (h >= 0) {
            suite = pc::dos_suite_copy(h, listed, sizeof listed);
            pc::dos_close(h);
        }
        EXPECT_EQ(suite, c.suite);
        EXPECT_STREQ(listed, c.listed);
    }
}

}  // namespace

namespace {

// Presses Enter at the first wait for a key, after reading the text screen.
struct notice_reader : pc::host_hooks {
    pc::machine* machine = nullptr;
    std::string screen;
    int polls = 0;
    void on_wait(pc::wait_kind kind) override {
        if (kind == pc::wait_kind::delay && ++polls == 1) screen = machine->text_dump();
        if (kind == pc::wait_kind::delay && polls == 2) machine->press_key(0x1C0D);
        if (kind == pc::wait_kind::key_read && machine->keys_waiting() == 0) machine->press_key(0x011B);
    }
};

int reads_one_key() { return pc::bios_read_key() == 0x011B ? 3 : 4; }

// What an upgrade kept stands on the screen before the first program, once,
// and the key that ends it is not the program's.
TEST_F(suite_files, a_start_notice_shows_once_before_the_program) {
    notice_reader host;
    host.machine = machine.get();
    machine->attach_host(&host);
    pc::register_program("onekey", reads_one_key);
    machine->set_start_notice("Files a teacher changed were kept.");
    EXPECT_EQ(machine->run("onekey"), 3);
    EXPECT_NE(host.screen.find("Files a teacher changed were kept."), std::string::npos)
        << host.screen;
    host.screen.clear();
    host.polls = 5;
    EXPECT_EQ(machine->run("onekey"), 3);
    EXPECT_EQ(host.polls, 5) << "shown once: no wait on the second run";
    machine->attach_host(nullptr);
}

}  // namespace
