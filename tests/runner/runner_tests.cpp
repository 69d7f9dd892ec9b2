// SPDX-License-Identifier: GPL-3.0-or-later
// Scenario tests: playdisk-test run with the scripts beside this file,
// checked by exit status, messages, output, snapshots and speaker logs.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "tests/support/run_playdisk.h"
#include "tests/support/snapshot_png.h"

namespace fs = std::filesystem;

namespace {

using test_support::read_file;
using test_support::read_snapshot;
using test_support::run_in;
using test_support::run_result;
using test_support::snapshot;

// Fixture for the runner's scenario tests. SetUp gives a test a new directory holding a
// one-program disk, run and play start the real binary there through a shell, and TearDown deletes
// the directory. The tests then judge the returned exit status, output and error text, or read the
// files the run left behind. Relative names, such as speaker.log, resolve against the working
// directory, which is the test directory unless a caller passes another.
struct scenario : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        dir = test_support::fresh_test_dir("runner");
        fs::create_directories(dir / "disk");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a run can read it.
        std::ofstream(dir / "disk" / "testprog.exe") << "PLAYDISK PROGRAM testprog\n";
    }
    // gtest calls this after a failed ASSERT too, so an aborted test leaves no directory behind.
    void TearDown() override { fs::remove_all(dir); }

    // Runs playdisk-test in `cwd` (default: the test's directory).
    run_result run(const std::string& args, const fs::path& cwd = {}) {
        // The arguments are pasted into a shell command as they are, so callers must quote paths
        // themselves. That also lets a case use shell syntax, as the $(printf ...) one does to
        // pass control bytes.
        return test_support::run_in(cwd.empty() ? dir : cwd, "'" PLAYDISK_TEST_BINARY "' " + args,
                                    test_support::streams::apart, dir);
    }

    // Options in `more` go before the program name. Passing `cwd` moves only the working
    // directory: the disk stays the one made in SetUp, and the script is found through
    // SCRIPTS_DIR.
    run_result play(const std::string& script, const std::string& more = "",
                    const fs::path& cwd = {}) {
        return run("--headless --disk '" + (dir / "disk").string() +
                       "' --script '" SCRIPTS_DIR "/" + script + "' " + more + " testprog",
                   cwd);
    }
};

}  // namespace

TEST_F(scenario, the_program_status_is_the_exit_status_and_left_lines_are_told) {
    run_result r = play("exits_with_its_status.script");
    // 7 is the program's own status passed through; the runner's own endings in these tests use
    // other numbers: 2, 124 and 125.
    EXPECT_EQ(r.status, 7);
    EXPECT_EQ(r.out, "hello\n");
    EXPECT_NE(r.err.find("2 script lines left"), std::string::npos) << r.err;
}

TEST_F(scenario, a_script_that_ends_first_stops_the_machine_with_125) {
    run_result r = play("ends_while_running.script");
    EXPECT_EQ(r.status, 125);
    EXPECT_NE(r.err.find("still running"), std::string::npos) << r.err;
    // Headless without a script: the first blocking read has no input.
    r = run("--headless --disk '" + (dir / "disk").string() + "' testprog");
    EXPECT_EQ(r.status, 125);
}

TEST_F(scenario, bad_input_gives_status_2_and_one_line) {
    std::string disk = "--disk '" + (dir / "disk").string() + "' ";
    // Each row is a full argument string and a fragment that standard error must contain. Rows may
    // name files that do not exist yet, because the strings are only used in the loop below.
    struct {
        std::string args, message;
    } cases[] = {
        {"--headless " + disk + "--script '" SCRIPTS_DIR "/bad_mouse_line.script' testprog",
         "line 4: X must be"},
        {"--headless " + disk + "--script /no/such.script testprog", "cannot read the script"},
        {"--headless --disk /no/such/disk testprog", "no such disk directory"},
        {"--headless --adapter tandy " + disk + "testprog", "unknown adapter"},
        {"--headless --memory 10 " + disk + "testprog", "--memory"},
        {"--headless --frobnicate " + disk + "testprog", "unknown option --frobnicate"},
        {"--headless " + disk + "paint", "no program named 'paint' (there are menu, trace"},
        {"--headless --drive Q=/tmp " + disk + "testprog", "--drive"},
        {"--headless " + disk + "--script", "--script needs a value"},
        // Only a regular file is a script: a device never ends, and a pipe
        // that no one writes to would wait for ever.
        {"--headless " + disk + "--script /dev/zero testprog", "is not a regular file"},
        {"--headless " + disk + "--script '" + dir.string() + "' testprog",
         "is not a regular file"},
        {"--headless " + disk + "--script '" + (dir / "fifo").string() + "' testprog",
         "is not a regular file"},
        {"--headless --memory ' 64' " + disk + "testprog", "--memory takes"},
        {"--headless --memory +64 " + disk + "testprog", "--memory takes"},
        {"--headless --memory 63 " + disk + "testprog", "from 64 (the least a program starts in)"},
        {"--headless --scale ' 2' " + disk + "testprog", "--scale takes"},
        {"--headless " + disk +
             "--script '" SCRIPTS_DIR "/draws_prints_and_beeps.script' "
             "--speaker-log /dev/full testprog",
         "cannot write the speaker log /dev/full: No space left on device"},
        {"--headless --disk '" + (dir / "damaged").string() + "' trace",
         "cannot start C:\\TRACE\\TRACE.EXE: the file is not a program of this disk"},
        // Options that contradict each other or say nothing.
        {"--headless --drive C=/tmp " + disk + "testprog", "--drive C= and --disk"},
        {"--headless --drive C= testprog", "--drive C= needs a directory"},
        {"--headless --drive B=/tmp --drive b=/var " + disk + "testprog", "drive B is given twice"},
        {"--headless --floppy /tmp --drive A=/tmp testprog", "--drive A= and --floppy"},
        {"--headless " + disk + disk + "testprog", "--disk is given twice"},
        {"--headless --disk-space C=10 --disk-space c=20 " + disk + "testprog",
         "--disk-space for drive C is given twice"},
        {"--headless --floppy /tmp --floppy /var testprog", "--floppy is given twice"},
        // Words of the command line reach the terminal with control bytes escaped.
        {"--headless --disk \"$(printf '/no/\\033]2;owned\\007')\" testprog",
         "no such disk directory: /no/\\x1b]2;owned\\x07"},
        {"--version extra", "--version takes nothing else"},
        {"--headless --version", "--version takes nothing else"},
    };
    // Without the pipe its row would meet a missing file instead of the regular-file check, so a
    // failure here stops the test.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir / "damaged" / "trace");
    // The same header as in SetUp, cut off in the middle, so the file is present but cannot be
    // recognised as a program.
    std::ofstream(dir / "damaged" / "trace" / "trace.exe") << "PLAYDISK PROGR";
    for (const auto& c : cases) {
        run_result r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        // Exactly one newline means that no second message follows, and that no word from the
        // command line broke the line in two.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(scenario, error_lines_show_script_words_escaped_and_cut) {
    struct {
        // Some literals are split because a hex escape takes in all the hex digits after it:
        // "\x9b1m" in one piece would read as \x9b1. The long key shows the cut, where ten million
        // letters become 40 and "...". For é, the two bytes C3 A9 in UTF-8, the message names just
        // the first byte.
        std::string script, message;
    } cases[] = {
        {"key \x1b]2;owned\x07\n", "line 1: unknown key '\\x1b]2;owned\\x07'"},
        {"wait 1\nkey " + std::string(10'000'000, 'A') + "\n",
         "line 2: unknown key '" + std::string(40, 'A') + "...'"},
        {"mouse \xc2\x9b"
         "1m 3\n",
         "line 1: X must be 0..639, not '\\xc2\\x9b"
         "1m'"},  // a C1 control
        {"frobnicate\xff \xc3\xa9t\xc3\xa9\n", "line 1: unknown command 'frobnicate\\xff'"},
        {"type caf\xc3\xa9\n", "line 1: no key types '\\xc3'"},
        {"key Up Ctrl+Up\n", "line 1: 'Ctrl+Up' gives no key code on the PC keyboard"},
    };
    for (const auto& c : cases) {
        // Opening the file truncates it, so a case does not see the script of the one before.
        std::ofstream(dir / "bad.script", std::ios::binary) << c.script;
        run_result r =
            run("--headless --disk '" + (dir / "disk").string() + "' --script bad.script testprog");
        EXPECT_EQ(r.status, 2);
        // The whole of standard error is compared, so an unescaped byte or an extra line fails the
        // case. The script is named as it was typed, relative to the working directory.
        EXPECT_EQ(r.err, "playdisk: bad.script: " + c.message + "\n");
    }
}

TEST_F(scenario, a_byte_order_mark_before_the_first_line_is_skipped) {
    // With the mark left in place, the first word would be the three bytes plus "key", which is no
    // command. The single hello shows that "key p" on that line was obeyed.
    std::ofstream(dir / "bom.script", std::ios::binary) << "\xEF\xBB\xBFkey p\nkey Esc\n";
    run_result r =
        run("--headless --disk '" + (dir / "disk").string() + "' --script bom.script testprog");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "hello\n");
}

TEST_F(scenario, a_child_that_cannot_start_is_named_on_standard_error) {
    // The parent gets only the failure, as from DOS; the reason goes to the host.
    std::ofstream(dir / "disk" / "testprog.exe") << "PLAYDISK PROGRAM nosuchprog\n";
    run_result r = play("child_starts_fresh.script");
    // The parent must get far enough to report the failure, so this line shows that the child's
    // start failed and not the parent's.
    EXPECT_NE(r.out.find("child -1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("playdisk: cannot start C:\\TESTPROG.EXE: the file is not a program of "
                         "this disk\n"),
              std::string::npos)
        << r.err;
}

TEST_F(scenario, a_program_that_stops_asking_for_input_ends_the_run_when_watched) {
    std::ofstream(dir / "hang.script") << "key h\nkey p\nkey Esc\n";
    const std::string args =
        "--headless --disk '" + (dir / "disk").string() + "' --script hang.script testprog";
    auto start = std::chrono::steady_clock::now();
    // This calls run_in directly because the variable assignment has to stand before the binary's
    // name in the shell command, and run puts the binary first.
    run_result r = run_in(dir, "PLAYDISK_HANG_SECONDS=1 '" PLAYDISK_TEST_BINARY "' " + args);
    EXPECT_EQ(r.status, 124);
    // The message is checked along with the status because 124 is also what the timeout command
    // returns.
    EXPECT_EQ(r.err,
              "playdisk: the program has not asked for input for 1 s with script lines left\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // A program that keeps asking is never cut short, however long the run.
    std::ofstream(dir / "long.script") << "key p\nwait 100000\nkey p\nkey Esc\n";
    r = run_in(dir, "PLAYDISK_HANG_SECONDS=1 '" PLAYDISK_TEST_BINARY "' --headless --disk '" +
                        (dir / "disk").string() + "' --script long.script testprog");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "hello\nhello\n");
}

TEST_F(scenario, snapshots_text_dumps_and_the_speaker_log) {
    run_result r = play("draws_prints_and_beeps.script", "--speaker-log speaker.log");
    ASSERT_EQ(r.status, 0) << r.err;

    snapshot ega = read_snapshot(dir / "ega.png");
    // These are ASSERTs because the pixel lookups below rely on the size. The samples are taken at
    // column 5 of rows 10, 60, 110 and 160, so the last index is 160 * 320 + 5 = 51205 of 64000.
    ASSERT_EQ(ega.width, 320);
    ASSERT_EQ(ega.height, 200);
    // A palette image keeps colour numbers as its pixels, so the bands can be compared with 3, 7,
    // 11 and 15 directly.
    EXPECT_EQ(ega.colour_type, PNG_COLOR_TYPE_PALETTE);
    // Four bands of 2000 bytes (50 rows) in colours 3, 7, 11, 15.
    for (int band = 0; band < 4; ++band)
        EXPECT_EQ(ega.pixels[static_cast<size_t>(band * 50 + 10) * 320 + 5], band * 4 + 3) << band;
    // Guards the lookup of entry 15 below.
    ASSERT_GE(ega.palette_size, 16);
    EXPECT_EQ(ega.palette[15], 0xFFFFFFu);

    ASSERT_EQ(play("cga_band.script", "--adapter cga").status, 0);
    snapshot cga = read_snapshot(dir / "cga.png");
    ASSERT_EQ(cga.width, 320);
    EXPECT_EQ(cga.pixels[5], 3);              // the band's first row
    EXPECT_EQ(cga.pixels[100 * 320 + 5], 0);  // the background below it

    EXPECT_EQ(read_file(dir / "graphics.txt"), "");  // a graphics mode has no text screen
    std::string text = read_file(dir / "screen.txt");
    // Three times the six characters of "hello\n" makes 18. The newline comes straight after the
    // word, so the blanks to the right of it are not written.
    EXPECT_EQ(text.substr(0, 18), "hello\nhello\nhello\n");
    // One newline per screen row: the empty rows below the text are written as well.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    // Two tones of 440, from 30 to 130 and from 190 to 290: both last 100 on the log's clock, with
    // 60 of silence between them.
    EXPECT_EQ(read_file(dir / "speaker.log"), "30 440\n130 off\n190 440\n290 off\n");
}

TEST_F(scenario, the_same_script_gives_the_same_bytes_twice) {
    fs::create_directories(dir / "one");
    fs::create_directories(dir / "two");
    // Both runs share one disk and script but have their own working directory, so the relative
    // output names do not collide.
    for (const char* run_dir : {"one", "two"})
        ASSERT_EQ(play("draws_prints_and_beeps.script", "--speaker-log speaker.log", dir / run_dir)
                      .status,
                  0);
    for (const char* file : {"ega.png", "screen.txt", "speaker.log"}) {
        std::string a = read_file(dir / "one" / file);
        // Two empty results would compare equal and prove nothing.
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_EQ(a, read_file(dir / "two" / file)) << file;
    }
}

TEST_F(scenario, a_child_starts_with_a_fresh_generator_and_the_parent_gets_its_status) {
    run_result r = play("child_starts_fresh.script");
    EXPECT_EQ(r.status, 0) << r.err;
    // The child's first number equals the parent's first, 346, so it starts its own sequence. The
    // parent then goes on to 130 instead of repeating 346, so the child did not reset it. The 3 is
    // the child's status.
    EXPECT_EQ(r.out, "rand 346\nrand 346\nchild 3\nrand 130\n");
}

TEST_F(scenario, a_click_is_held_until_the_program_saw_it) {
    run_result r = play("click_is_seen.script");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "click 100 50\n");
    // The same script without a mouse must take the program down its other path.
    r = play("click_is_seen.script", "--no-mouse");
    EXPECT_EQ(r.out, "no mouse\n");
}

TEST_F(scenario, a_mouse_handler_the_parent_installs_answers_the_child) {
    run_result r = play("mouse_handler_reaches_child.script");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "mouse ffff\nmouse 0\nmouse 0\nchild 0\n");
}

TEST_F(scenario, a_window_with_only_a_speaker_log_runs_until_the_user_ends_it) {
    // Nothing scripted, so nothing runs out: the program still waits for the
    // user's keys when the timeout ends it.
    std::string command =
        "cd '" + dir.string() +
        "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 2 '" PLAYDISK_TEST_BINARY
        "' --mute --speaker-log speaker.log --disk '" +
        (dir / "disk").string() + "' testprog >'" + (dir / "err.txt").string() + "' 2>&1";
    // The SDL drivers named here need no display or sound device. timeout returns 124 only if it
    // had to stop the program after 2 seconds; a program that ended earlier would pass on its own
    // status.
    int raw = std::system(command.c_str());
    // std::system returns a wait status, which has to be decoded before it can be compared.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 124) << read_file(dir / "err.txt");
}

TEST_F(scenario, a_kill_in_the_middle_of_a_write_leaves_the_old_or_the_new_file_whole) {
    // KILL.DAT is rewritten without end, each version whole; the run is killed
    // at random moments. The file is then always one version, all of it, and
    // the next mount leaves no temporary file of the killed write behind.
    const fs::path disk = dir / "disk";
    std::ofstream(disk / "kill.dat", std::ios::binary) << std::string(16 * 4096, char(250));
    // No key follows, yet the run does not end with 125, because the program keeps writing and
    // does not ask for more input.
    std::ofstream(dir / "write.script") << "key w\n";
    // The fixed seed repeats the same delays on each run of the test; where a kill lands still
    // depends on the host's speed.
    std::mt19937 random(20261221);
    int old_files = 0, new_files = 0, leftovers_seen = 0;
    // The disk is kept between rounds, so a round starts from the file the last one left. The
    // counter's name hides the kill function, hence the ::kill below.
    for (int kill = 0; kill < 25; ++kill) {
        // A direct fork and exec gives the pid of the binary itself, so the signal hits the writer
        // and not a shell around it.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            // _exit leaves without running the exit handlers copied from the test process. 99 and
            // 98 are normal exits, so a child that failed to start is caught by the WIFSIGNALED
            // check.
            if (chdir(dir.c_str()) != 0) _exit(99);
            execl(PLAYDISK_TEST_BINARY, PLAYDISK_TEST_BINARY, "--headless", "--disk", disk.c_str(),
                  "--script", "write.script", "testprog", static_cast<char*>(nullptr));
            _exit(98);
        }
        // The kill comes at a random moment after the writing began, however
        // slowly a busy host starts the run.
        const auto started = std::chrono::steady_clock::now();
        // A name starting with .playdisk- marks a write in progress. This works from round to
        // round because the run at the end of the loop has cleared the previous leftovers.
        auto writing = [&] {
            for (const auto& entry : fs::directory_iterator(disk))
                if (entry.path().filename().string().starts_with(".playdisk-")) return true;
            return false;
        };
        // After 10 seconds without such a file the wait gives up and the kill is sent anyway.
        while (!writing() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        // Adds a delay of 0 to 149,999 microseconds, so kills fall at different points of the
        // rewriting.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 150'000));
        ::kill(pid, SIGKILL);
        int raw = 0;
        // Waiting reaps the child and ensures it is gone before the file is read.
        waitpid(pid, &raw, 0);
        ASSERT_TRUE(WIFSIGNALED(raw)) << "the run ended by itself";

        const std::string content = read_file(disk / "kill.dat");
        ASSERT_FALSE(content.empty());
        // Plain char may be signed, in which case byte 250 would read as -6 and not match the
        // number.
        const auto version = static_cast<unsigned char>(content[0]);
        EXPECT_EQ(content.size(), (16 + version % 7) * 4096u) << "kill " << kill;
        // All bytes must equal the first one; a file joined from two versions would hold two
        // values.
        EXPECT_EQ(std::count(content.begin(), content.end(), char(version)),
                  std::ptrdiff_t(content.size()))
            << "kill " << kill << ": a mixed file";
        (version == 250 ? old_files : new_files)++;
        // Leftovers are counted but not required, since a kill can also land between two writes.
        for (const auto& entry : fs::directory_iterator(disk))
            if (entry.path().filename().string().starts_with(".playdisk-")) ++leftovers_seen;

        // The next run mounts the disk: the killed write's temporary file goes.
        std::ofstream(dir / "quit.script") << "key Esc\n";
        run_result r =
            run("--headless --disk '" + disk.string() + "' --script quit.script testprog");
        EXPECT_EQ(r.status, 0) << r.err;
        for (const auto& entry : fs::directory_iterator(disk))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".playdisk-"))
                << entry.path() << " after kill " << kill;
        // Clearing the temporary file must not touch the data file itself.
        EXPECT_EQ(read_file(disk / "kill.dat"), content);
    }
    // If no round got past the first file, the test would not have tried an interrupted rewrite at
    // all.
    EXPECT_GT(new_files, 0);  // most kills come after the first rewrite
    // The counts vary with timing, so they go into the test report instead of being checked.
    RecordProperty("old", old_files);
    RecordProperty("new", new_files);
    RecordProperty("leftovers", leftovers_seen);
}
