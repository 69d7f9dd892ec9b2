// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE's files on the disk and the most of each the program reads.
//
// Who reads this: phrase/ and the disk builder (assets/disk.cpp).
#pragma once

#include <cstdint>

namespace phrase {

constexpr const char* words_file = "words.txt";
constexpr const char* words_report_file = "words.log";  // what the reading skipped, for the teacher

// The build draws the word pictures on one sheet per display kind, 48 of
// 40x32 logical pixels, 8 a row, picture i at (40 * (i % 8), 32 * (i / 8)),
// and cuts the EGA sheet into the picture files below. CGA and Hercules keep
// their sheets, their own drawings of the shipped pictures (a file a word for
// each would not fit the diskettes); the EGA sheet stays on the suite's disk
// only, for the "Who is playing?" screen's animals. 32768 bytes are read.
constexpr const char* cga_sheet = "pictures.cga";
constexpr const char* ega_sheet = "pictures.ega";
constexpr const char* hgc_sheet = "pictures.hgc";
constexpr uint32_t sheet_file_limit = 32768;

// The word pictures: one picture file a word, the painting program's own
// kind (IFF ILBM with a colour map). The shipped ones lie in the folder
// `pictures`, picture number i under the name of the shipped word i
// (pictures\CAT.IFF is number 0); a teacher's are named on a line of the
// words file ("ZEBRA ZEBRA.IFF").
constexpr const char* shipped_pictures_folder = "pictures";
// Where a teacher's picture is looked for when it is not beside the words
// file: the painting program's folder, beside PHRASE's on the disk.
constexpr const char* painting_folder = "..\\INKPOT";
constexpr int16_t shipped_picture_count = 48;
constexpr const char* shipped_picture_names[shipped_picture_count] = {
    "CAT",  "SUN",   "FISH",  "DOG",  "HAT",  "BUS",  "CAR",  "BALL", "TREE", "STAR", "MOON", "EGG",
    "CUP",  "BED",   "BOX",   "PIG",  "HEN",  "BEE",  "KEY",  "BOAT", "KITE", "DRUM", "BELL", "CAKE",
    "APPLE", "HOUSE", "BOOK", "PEN",  "MAT",  "JAM",  "NET",  "HAND", "FLAG", "BIRD", "DUCK", "LOG",
    "VAN",  "SOCK",  "RING",  "LAMP", "FROG", "SHIP", "DOOR", "MILK", "RAIN", "BONE", "TENT", "ANT"};
// The most of a picture file read: every picture the painting program saves
// (280x184, 4 planes, packed or not) is smaller.
constexpr uint32_t picture_file_limit = 32768;
// The most of a picture shown: its top left 320x200 (a bigger one is cut at
// the right and the bottom, as the painting program cuts it).
constexpr int16_t picture_read_width = 320, picture_read_height = 200;

// A word's picture on the screen: 40x32 logical pixels.
constexpr int16_t picture_width = 40, picture_height = 32;

}  // namespace phrase
