// SPDX-License-Identifier: GPL-3.0-or-later
// Running a command (playdisk, as a rule) in a directory of the test's own and
// reading back what it wrote; whole files read; fresh directories per test.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

struct run_result {
    int status = -1;  // the exit status, -1 when it did not exit
    std::string out, err;
};

enum class streams {
    apart,    // standard output in `out`, standard error in `err`
    together  // both in `out` in the order written; `err` stays empty
};

// Runs `command` through the shell in `cwd`. What it writes is caught in
// stdout.txt and stderr.txt of `logs` (of `cwd` when `logs` is empty).
run_result run_in(const std::filesystem::path& cwd, const std::string& command,
                  streams kind = streams::apart, const std::filesystem::path& logs = {});

// The whole file as bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// An empty temporary directory named for `prefix`, this process and the running
// test (a parameterised test's '/' made '_').
std::filesystem::path fresh_test_dir(const std::string& prefix);

}  // namespace test_support
