// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside (a script's word, a settings file's line) as an error
// line shows it.
//
// Who calls this: host/script.cpp and host/settings.cpp.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// `word` with control bytes and bytes that are not printable UTF-8 escaped
// (\xHH), so nothing reaches the terminal as a command, and cut after
// `longest` characters ("..." after them), so a huge word gives a short line.
std::string shown(const std::string& word, size_t longest = 40);

}  // namespace host
