// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own directory, taken once, and its files' whole paths.
#include "lib/own_files.h"

#include <cstdio>
#include <cstring>

#include "lib/state.h"
#include "pc/pc.h"

namespace lib {

void remember_own_directory() {
    pc::dos_get_cwd(state->own_directory, sizeof state->own_directory);
}

const char* own_file_path(const char* name) {
    if (state->own_directory[0] == 0) remember_own_directory();
    const size_t length = std::strlen(state->own_directory);
    const bool separator = length > 0 && state->own_directory[length - 1] != '\\';
    std::snprintf(state->own_file, sizeof state->own_file, "%s%s%s", state->own_directory,
                  separator ? "\\" : "", name);
    return state->own_file;
}

}  // namespace lib
