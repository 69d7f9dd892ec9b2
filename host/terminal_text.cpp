// SPDX-License-Identifier: GPL-3.0-or-later
// Outside text made safe to print on a terminal.
#include "host/terminal_text.h"

#include <cstdint>

namespace host {

// Decodes one UTF-8 sequence per turn and copies it whole when printable; otherwise it escapes
// only the first byte and tries again at the next, so text after a broken sequence still shows.
std::string shown(const std::string& word, size_t longest) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < word.size(); ++characters) {
        // Tested before the next character is read, so a word of exactly `longest` characters gets
        // no "...".
        if (characters == longest) return out + "...";
        const auto c = static_cast<unsigned char>(word[i]);
        size_t length = c < 0x80             ? 1
                        : (c & 0xE0) == 0xC0 ? 2
                        : (c & 0xF0) == 0xE0 ? 3
                        : (c & 0xF8) == 0xF0 ? 4
                                             : 0;
        // Length 0, a byte that cannot start a sequence, fails here, as does a sequence running
        // past the word's end, which keeps word[i + k] in bounds.
        bool printable =
            length == 1 ? c >= 0x20 && c != 0x7F : length > 1 && i + length <= word.size();
        // Keeps the lead byte's payload bits: 0xC3 0xA9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t code = length > 1 ? c & (0x7F >> length) : c;
        for (size_t k = 1; printable && k < length; ++k) {
            const auto next = static_cast<unsigned char>(word[i + k]);
            printable = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        // No C1 controls, overlong forms, surrogates or code points past U+10FFFF.
        static const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (printable && length > 1)
            printable = code >= 0xA0 && code >= least[length] && code <= 0x10FFFF &&
                        (code < 0xD800 || code > 0xDFFF);
        if (printable) {
            out.append(word, i, length);
            i += length;
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++i;
        }
    }
    return out;
}

}  // namespace host
