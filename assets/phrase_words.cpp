// SPDX-License-Identifier: GPL-3.0-or-later
// The words file PHRASE ships: its 48 words, each with the number of its
// picture on the sheet, and the sentences of level 4.
#include "assets/art.h"

namespace art {

// Builds the words file's text in one string: three comment lines that explain the format, then a
// line for each word, then a line for each sentence. Lines end in CR LF.
std::string phrase_words_text() {
    static const char* const words[] = {
        "CAT",  "SUN",  "FISH", "DOG",   "HAT",   "BUS",  "CAR",  "BALL", "TREE", "STAR", "MOON", "EGG",
        "CUP",  "BED",  "BOX",  "PIG",   "HEN",   "BEE",  "KEY",  "BOAT", "KITE", "DRUM", "BELL", "CAKE",
        "APPLE", "HOUSE", "BOOK", "PEN", "MAT",   "JAM",  "NET",  "HAND", "FLAG", "BIRD", "DUCK", "LOG",
        "VAN",  "SOCK", "RING", "LAMP",  "FROG",  "SHIP", "DOOR", "MILK", "RAIN", "BONE", "TENT", "ANT"};
    static const char* const sentences[] = {
        "THE CAT IS ON THE MAT.", "THE SUN IS HOT.",        "A FISH CAN SWIM.",
        "THE DOG HAS A BALL.",    "I SEE A BIG TREE.",      "THE HEN HAS AN EGG.",
        "A BEE IS ON THE CAKE.",  "THE BOAT IS ON THE SEA.", "MY HAT IS RED.",
        "THE BUS IS BIG.",        "I CAN SEE THE MOON.",    "THE DUCK CAN SWIM.",
        "THE FROG IS GREEN.",     "I LIKE MY BOOK."};
    std::string s =
        "; PHRASE's words: a word (2 to 10 letters) and its picture, a number or a file:\r\n"
        "; CAT 0 takes PHRASE's own picture 0 (of 0 to 47), ZEBRA ZEBRA.IFF the picture\r\n"
        "; INKPOT saved as ZEBRA. A line starting with > is a sentence for level 4.\r\n";
    // A word's picture number is its index in the array, so the first line is CAT 0 and the last
    // ANT 47; moving a word gives it another picture. The bound 48 is written out and must change
    // with the array.
    for (int i = 0; i < 48; ++i) s += std::string(words[i]) + " " + std::to_string(i) + "\r\n";
    for (const char* t : sentences) s += std::string("> ") + t + "\r\n";
    return s;
}

}  // namespace art
