// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output and standard error: shown on the text screen when a text
// mode is shown, handed to the host, and copied to the host's own streams.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "pc/machine_impl.h"

namespace pc {

namespace {

// Formats twice: once to measure, once to fill a string of that size. The measuring pass uses up
// its argument list, hence the copy. "%d" with 42 measures 2, needs 3 bytes with the terminator,
// and is trimmed back to 2.
void write_formatted(int stream, const char* format, va_list args) {
    if (!format) return;
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Negative means the formatting failed, zero that there is nothing to write.
    if (length <= 0) return;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    machine_impl& m = at_safe_point();
    m.write_console(stream, text.data(), text.size());
}

}  // namespace

// Goes to the host's error stream alone, past the emulated screen and on_output.
void machine_impl::host_notice(const std::string& text) {
    if (!config.echo_output) return;
    std::fprintf(stderr, "playdisk: %s\n", text.c_str());
    std::fflush(stderr);
}

// In a graphics mode teletype drops the characters, but the host and the echoed stream still
// receive them.
void machine_impl::write_console(int stream, const char* text, size_t length) {
    if (!text || length == 0) return;
    for (size_t i = 0; i < length; ++i) {
        uint8_t c = static_cast<uint8_t>(text[i]);
        if (c == '\n') {
            // Text-mode output: a new line is carriage return and line feed.
            teletype('\r');
            teletype('\n');
        } else if (c == '\t') {
            // Cursor column of the active page, from the BIOS data area. It is counted on locally
            // because teletype wraps the stored column to 0 at 80. A tab writes at least one
            // space: from column 5 three, from column 8 eight.
            int column = ram[0x450 + (ram[0x462] & 7) * 2];
            do {
                teletype(' ');
                ++column;
            } while (column % 8 != 0 && column < 80);
        } else {
            teletype(c);
        }
    }
    // The host gets the original bytes, tabs and newlines unexpanded.
    std::string copy(text, length);
    if (host) host->on_output(stream, copy);
    if (config.echo_output) {
        std::FILE* out = stream == 2 ? stderr : stdout;
        std::fwrite(text, 1, length, out);
        std::fflush(out);
    }
}

void dos_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write_formatted(1, format, args);
    va_end(args);
}

void dos_eprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write_formatted(2, format, args);
    va_end(args);
}

void dos_write_stdout(const char* text) {
    machine_impl& m = at_safe_point();
    // No formatting here, so percent signs print as they are.
    if (text) m.write_console(1, text, std::strlen(text));
}

void dos_write_stderr(const char* text) {
    machine_impl& m = at_safe_point();
    if (text) m.write_console(2, text, std::strlen(text));
}

}  // namespace pc
