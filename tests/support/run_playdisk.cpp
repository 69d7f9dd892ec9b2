// SPDX-License-Identifier: GPL-3.0-or-later
// Running the playdisk command from a test: its status, output and files.
#include "tests/support/run_playdisk.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace test_support {

// Runs a shell command with its output redirected to files, then reads those back through
// read_file; fresh_test_dir supplies an emptied directory to work in.
run_result run_in(const fs::path& cwd, const std::string& command, streams kind,
                  const fs::path& logs) {
    fs::path where = logs.empty() ? cwd : logs;
    fs::path out = where / "stdout.txt", err = where / "stderr.txt";
    std::string line =
        "cd '" + cwd.string() + "' && " + command + " >'" + out.string() + "' " +
        (kind == streams::together ? std::string("2>&1") : "2>'" + err.string() + "'");
    int raw = std::system(line.c_str());
    run_result r;
    // The raw value is a wait status, not the exit code: on Linux, exit 3 arrives as 768.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_file(out);
    // With both streams together, a stderr.txt found here could only be left from something
    // earlier.
    if (kind == streams::apart) r.err = read_file(err);
    return r;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A failed open makes the first iterator equal the end one, hence the empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path fresh_test_dir(const std::string& prefix) {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : test)
        if (c == '/') c = '_';
    fs::path dir =
        fs::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" + test);
    // Process ids recur, so an older run may have left files under this same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace test_support
