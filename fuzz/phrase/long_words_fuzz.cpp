// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE's words file longer than the part read, from a short input: the
// input's own bytes are laid at the file's start and across the read limit,
// with comment lines between, so every run meets the limit where the input
// puts it. The checks are the words file's (words_checks.h).
//   input: OFFSET HEAD_LENGTH HEAD... TAIL...
//   file:  HEAD, comment lines, then TAIL starting OFFSET bytes before the limit
#include <cstdint>
#include <vector>

#include "fuzz/phrase/words_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t offset = data[0];
    const size_t head = data[1] < size - 2 ? data[1] : size - 2;
    std::vector<uint8_t> file(data + 2, data + 2 + head);
    const size_t tail_at = phrase::words_file_limit - offset;
    if (file.size() + 3 <= tail_at) {
        file.push_back('\n');
        while (file.size() + 85 <= tail_at) {  // leaves at least 3 bytes for the last line
            file.push_back(';');
            file.insert(file.end(), 79, '-');
            file.push_back('\r');
            file.push_back('\n');
        }
        file.push_back(';');
        file.insert(file.end(), tail_at - file.size() - 2, '-');
        file.push_back('\r');
        file.push_back('\n');
    }
    file.insert(file.end(), data + 2 + head, data + size);
    words_checks::check_words(file.data(), file.size());
    return 0;
}
