// SPDX-License-Identifier: GPL-3.0-or-later
// The word pictures read from their files, fitted to their box on the
// display in use, and kept as blocks of the screen; on CGA and Hercules the
// shipped ones are the adapter's own drawings, cut from its sheet at start. A teacher's file that is
// missing, damaged or no picture costs only its picture: the word plays in a
// plain box, and the start tells the teacher why in the words file's report.
#include "phrase/word_pictures.h"

#include <cstdio>
#include <cstring>

#include "lib/ilbm.h"
#include "lib/logical_screen.h"
#include "lib/paints.h"
#include "lib/file_read.h"
#include "lib/state.h"
#include "pc/pc.h"
#include "phrase/files.h"
#include "phrase/picture_fit.h"
#include "phrase/screen.h"
#include "phrase/state.h"

namespace phrase {

namespace {

lib::ilbm_picture_info info;  // 780 bytes: kept off the machine's stack

bool same_picture(const picture_ref& a, const picture_ref& b) {
    return a.number == b.number && std::strcmp(a.file, b.file) == 0;
}

// Whether the list's name of a suite file ("PHRASE\\PICTURES\\CAT.IFF") is one
// of the shipped word pictures.
bool own_word_picture(const char* listed) {
    char folder[32];
    std::snprintf(folder, sizeof folder, "PHRASE\\%s\\", shipped_pictures_folder);
    for (char* c = folder; *c; ++c)
        if (*c >= 'a' && *c <= 'z') *c = char(*c - 'a' + 'A');
    return std::strncmp(listed, folder, std::strlen(folder)) == 0;
}

// The file whole, at most picture_file_limit bytes, into memory of its own;
// null (and why) when it cannot be.
uint8_t* read_picture_file(const picture_ref& picture, uint32_t& length, int16_t& problem) {
    length = 0;
    char path[32];
    picture_path(picture, path);
    int handle = pc::dos_open(path, pc::open_read);
    // A teacher's picture may still lie where the painting program saved it.
    if (handle < 0 && picture.number < 0) {
        std::snprintf(path, sizeof path, "%s\\%s", painting_folder, picture.file);
        handle = pc::dos_open(path, pc::open_read);
    }
    if (handle < 0) {
        // A diskette set keeps the painting program on another disk: the
        // teacher is told to copy the picture over.
        pc::find_record folder;
        const bool beside = pc::dos_find_first(painting_folder, pc::attr_directory, folder) == 0 &&
                            (folder.attribute & pc::attr_directory) != 0;
        problem = picture.number < 0 && !beside ? picture_elsewhere : picture_missing;
        return nullptr;
    }
    // The suite's art (a sheet, a screen, or a copy of one) is ILBM too, but
    // no word's picture: shown shrunk it is a scrap, and the teacher is told
    // why. A copy of a shipped word picture is a word picture still.
    char listed[64];
    if (picture.number < 0 &&
        (pc::dos_suite_file(path, listed, sizeof listed) || pc::dos_suite_copy(handle, listed, sizeof listed)) &&
        !own_word_picture(listed)) {
        pc::dos_close(handle);
        problem = picture_suite_file;
        return nullptr;
    }
    const int32_t size = pc::dos_file_length(handle);
    uint8_t* file = nullptr;
    problem = picture_unreadable;
    if (size > int32_t(picture_file_limit)) problem = picture_too_big;
    else if (size > 0 && (file = static_cast<uint8_t*>(pc::dos_alloc(uint32_t(size))))) {
        if (pc::dos_read(handle, file, uint32_t(size)) == size) {
            length = uint32_t(size);
            problem = picture_shown;
        } else {
            pc::dos_free(file);
            file = nullptr;
        }
    }
    pc::dos_close(handle);
    return file;
}

// The picture's problem once its bytes are in: not a picture, or no colours.
int16_t decoded_problem(const uint8_t* file, uint32_t length) {
    if (!lib::read_ilbm_picture(file, length, nullptr, 0, 0, &info)) return picture_unreadable;
    return info.colour_count == 0 ? picture_no_colours : picture_shown;
}

// Whether every pixel of the decoded picture (`info` read) shows as the
// paper: a save made before anything was painted. False when there is no
// memory to look.
bool bare_paper(const uint8_t* file, uint32_t length) {
    const int16_t width = info.width < picture_read_width ? info.width : picture_read_width;
    const int16_t height = info.height < picture_read_height ? info.height : picture_read_height;
    const uint32_t count = uint32_t(width) * uint32_t(height);
    auto* pixels = count > 0 ? static_cast<uint8_t*>(pc::dos_alloc(count)) : nullptr;
    bool bare = false;
    if (pixels && lib::read_ilbm_picture(file, length, pixels, width, height, &info)) {
        uint8_t paint_of[256];
        picture_paints(info, lib::state->video_mode, paint_of);
        bare = true;
        for (uint32_t i = 0; i < count && bare; ++i) bare = paint_of[pixels[i]] == 0;
    }
    pc::dos_free(pixels);
    return bare;
}

// Draws the picture at the device's (dx, dy), dw x dh device pixels, from its
// file; false when it cannot be shown (nothing drawn).
bool draw_from_file(const picture_ref& picture, int16_t dx, int16_t dy, int16_t dw, int16_t dh) {
    uint32_t length = 0;
    int16_t problem = picture_shown;
    uint8_t* file = read_picture_file(picture, length, problem);
    if (!file) return false;
    if (decoded_problem(file, length) != picture_shown) {
        pc::dos_free(file);
        return false;
    }
    const int16_t width = info.width < picture_read_width ? info.width : picture_read_width;
    const int16_t height = info.height < picture_read_height ? info.height : picture_read_height;
    auto* pixels = static_cast<uint8_t*>(pc::dos_alloc(uint32_t(width) * uint32_t(height)));
    auto* fitted = static_cast<uint8_t*>(pc::dos_alloc(uint32_t(dw) * uint32_t(dh)));
    bool drawn = false;
    if (pixels && fitted && lib::read_ilbm_picture(file, length, pixels, width, height, &info)) {
        uint8_t paint_of[256];
        picture_paints(info, lib::state->video_mode, paint_of);
        for (int32_t i = 0; i < int32_t(width) * height; ++i) pixels[i] = paint_of[pixels[i]];
        fit_picture(pixels, width, height, picture_width, picture_height, dw, dh, fitted);
        // Each row in runs of one device colour: few calls for a drawing.
        const lib::paint* paints = lib::paints_of(lib::state->video_mode);
        for (int16_t j = 0; j < dh; ++j) {
            const int16_t y = int16_t(dy + j);
            int16_t start = 0;
            uint8_t run = lib::paint_colour(paints[fitted[j * dw]], dx, y);
            for (int16_t i = 1; i <= dw; ++i) {
                const uint8_t c = i < dw ? lib::paint_colour(paints[fitted[j * dw + i]], dx + i, y) : uint8_t(0xFF);
                if (c == run) continue;
                fill_device(int16_t(dx + start), y, int16_t(dx + i - 1), y, run);
                start = i;
                run = c;
            }
        }
        drawn = true;
    }
    pc::dos_free(fitted);
    pc::dos_free(pixels);
    pc::dos_free(file);
    return drawn;
}

}  // namespace

void picture_path(const picture_ref& picture, char (&path)[32]) {
    if (picture.number >= 0 && picture.number < shipped_picture_count)
        std::snprintf(path, sizeof path, "%s\\%s.IFF", shipped_pictures_folder,
                      shipped_picture_names[picture.number]);
    else
        std::snprintf(path, sizeof path, "%s", picture.file);
}

int16_t picture_file_problem(const picture_ref& picture) {
    uint32_t length = 0;
    int16_t problem = picture_shown;
    uint8_t* file = read_picture_file(picture, length, problem);
    if (file) problem = decoded_problem(file, length);
    if (problem == picture_shown && bare_paper(file, length)) problem = picture_blank;
    pc::dos_free(file);
    return problem;
}

void check_word_pictures(word_list& list) {
    for (int16_t w = 0; w < list.word_count; ++w) {
        const picture_ref& p = list.words[w].picture;
        if (!p.file[0]) continue;
        // A file named on many lines is looked at once: its first line is told.
        bool seen = false;
        for (int16_t e = 0; e < w && !seen; ++e) seen = std::strcmp(list.words[e].picture.file, p.file) == 0;
        if (seen) continue;
        const int16_t problem = picture_file_problem(p);
        if (problem != picture_shown) note_picture_problem(list, w, problem);
    }
}

bool cut_adapter_drawings() {
    const char* sheet = lib::state->video_mode == lib::mode_cga   ? cga_sheet
                        : lib::state->video_mode == lib::mode_hgc ? hgc_sheet
                                                                  : nullptr;
    if (!sheet) return false;
    if (!lib::show_screen_picture_file(sheet, sheet_file_limit)) return false;
    for (int16_t i = 0; i < picture_count; ++i)
        desk->sheet_pictures[i] = lib::cut_area(int16_t(picture_width * (i % 8)), int16_t(picture_height * (i / 8)),
                                                picture_width, picture_height);
    return true;
}

void put_picture(const picture_ref& picture, int16_t x, int16_t y) {
    if (!has_picture(picture)) return;
    const int16_t dx = device_x(x), dy = device_y(y);
    if (picture.number >= 0 && picture.number < picture_count && desk->sheet_pictures[picture.number]) {
        put_device_block(dx, dy, desk->sheet_pictures[picture.number]);
        return;
    }
    for (kept_picture& k : desk->kept_pictures)
        if (k.used && same_picture(k.picture, picture)) {
            if (k.block) put_device_block(dx, dy, k.block);
            return;
        }
    kept_picture& k = desk->kept_pictures[desk->next_kept];
    desk->next_kept = int16_t((desk->next_kept + 1) % pictures_kept);
    pc::dos_free(k.block);
    k = kept_picture{picture, nullptr, true};
    const int16_t dx2 = int16_t(device_x(int16_t(x + picture_width)) - 1);
    const int16_t dy2 = int16_t(device_y(int16_t(y + picture_height)) - 1);
    if (draw_from_file(picture, dx, dy, int16_t(dx2 - dx + 1), int16_t(dy2 - dy + 1)))
        k.block = lib::cut_area(x, y, picture_width, picture_height);
}

void forget_pictures() {
    for (uint8_t*& p : desk->sheet_pictures) {
        pc::dos_free(p);
        p = nullptr;
    }
    for (kept_picture& k : desk->kept_pictures) {
        pc::dos_free(k.block);
        k = kept_picture{};
    }
}

}  // namespace phrase
