// SPDX-License-Identifier: GPL-3.0-or-later
// The shelf: the child's own files (pictures, pages) as small pictures in
// pages of twelve over the whole screen, newest first, one click or Enter to
// open one. The arrows move a frame from tile to tile (and on to the next
// page), PgUp and PgDn and the two arrow keys at the bottom turn the pages,
// F or the Files key gives the grown-up's file selector instead, Esc or Back
// closes it. Only the files of the program's own folder that match the mask
// are shown, never the suite's own (read-only) files. The program draws each
// tile's small picture; a file it cannot read gets a plain tile with a mark.
//
//   lib::shelf_settings pictures;  // mask, colours, pointer, draw_tile, redraw
//   char path[lib::shelf_path_most];
//   if (lib::shelf(pictures, path) == lib::shelf_chosen) open path ...
//
// A name for a new file ("PIC0001.IFF") comes from make_shelf_name, so a
// save needs no typing.
//
// Who calls this: INKPOT's Open (inkpot/files.cpp), PHRASE's LOAD and SAVE
// (phrase/page_io.cpp).
#pragma once

#include <cstdint>

#include "lib/program_pointer.h"

namespace lib {

constexpr int16_t shelf_columns = 4, shelf_rows = 3;
constexpr int16_t shelf_tiles = shelf_columns * shelf_rows;  // a page
constexpr int16_t shelf_most = 1000;                         // files listed at most
constexpr int shelf_path_most = 160;
// The small picture of a tile, logical pixels; its left edge is a multiple of 8.
constexpr int16_t shelf_picture_width = 64, shelf_picture_height = 42;

// Colours of the adapter in use.
struct shelf_colours {
    int16_t wall = 0;   // behind the tiles
    int16_t paper = 15;  // a tile, a key
    int16_t edge = 0;   // a tile's and a key's edge
    int16_t text = 0;   // on paper, and the mark of a file that cannot be read
    int16_t focus = 12;  // the frame inside the chosen tile's edge
};

struct shelf_settings {
    const char* mask = "*.*";  // in the program's own folder: "*.IFF"
    const char* empty_text = "Nothing here yet";
    shelf_colours colours;
    program_pointer pointer;  // the program's own, or the driver's
    // Draws the file's small picture (shelf_picture_width by _height) with its
    // top left at logical (x, y); false when the file cannot be read.
    bool (*draw_tile)(const char* path, int16_t x, int16_t y) = nullptr;
    // The program's whole screen again, when the shelf closes.
    void (*redraw)() = nullptr;
};

enum shelf_answer : int16_t {
    shelf_closed,  // Esc, Back, or no memory for the list (the beep)
    shelf_chosen,  // a tile: its path is given
    shelf_files,   // the grown-up's file selector is wanted
};

// Shows the shelf until the child chooses; `path` (shelf_path_most bytes)
// receives the chosen file's full path.
shelf_answer shelf(const shelf_settings& settings, char* path);

// One file on the shelf.
struct shelf_entry {
    char name[13] = {};  // "PIC0001.IFF"
    uint16_t date = 0, time = 0;
};
// The files of `mask` in the program's own folder, newest first (then by
// name, backwards), at most `most`; the suite's own files, folders and hidden files are
// left out. Returns how many.
int16_t read_shelf(const char* mask, shelf_entry* entries, int16_t most);
// Draws page `page` of the entries with the frame on entry `focus`.
void draw_shelf_page(const shelf_settings& settings, const shelf_entry* entries,
                     int16_t count, int16_t page, int16_t focus);

// A name for a new file in the program's own folder: `prefix` and four
// digits, one more than the highest such name there ("PIC0001.IFF" first),
// or the lowest free one once 9999 is taken. Its full path goes into `path`
// (shelf_path_most bytes); false when all 9999 are taken.
bool make_shelf_name(const char* prefix, const char* extension, char* path);

// The name of a path without its folder and extension, upper case: "CAT".
void file_stem(const char* path, char* stem /* 9 bytes */);

}  // namespace lib
