// SPDX-License-Identifier: GPL-3.0-or-later
// Snapshots of the shown screen as 8-bit indexed PNGs, and text dumps.
#pragma once

#include <string>

#include "pc/machine.h"

namespace host {

// Writes `image` as an indexed PNG with the palette in force. False (with
// `error` set) when the file cannot be written.
bool write_indexed_png(const std::string& path, const pc::screen_image& image, std::string& error);
// The same PNG's bytes, in `out`.
bool indexed_png_bytes(const pc::screen_image& image, std::string& out, std::string& error);
// The machine's shown screen, without the overlay pointer.
bool write_snapshot(const pc::machine& machine, const std::string& path, std::string& error);
bool write_text_dump(const pc::machine& machine, const std::string& path, std::string& error);

}  // namespace host
