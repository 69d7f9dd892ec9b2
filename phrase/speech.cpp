// SPDX-License-Identifier: GPL-3.0-or-later
// What PHRASE says, put together from the clips on its disk.
#include "phrase/speech.h"

#include <cstdio>
#include <cstring>

#include "lib/voice.h"
#include "lib/voice_clip.h"
#include "phrase/state.h"

namespace phrase {

namespace {

constexpr int16_t clip_name_most = int16_t(lib::clip_name_limit);
// The longest run is say_won's on level 4: two full sentences and the praise, 2 * sentence_words +
// 1 clips, which leaves three places over.
constexpr int16_t sequence_most = 2 * sentence_words + 4;  // a sentence, the praise, the next

// The parts point into this list's own names, so a copy would still point at the first list; pass
// it by reference.
struct clip_list {
    char names[sequence_most][clip_name_most + 1] = {};
    const char* parts[sequence_most] = {};
    int16_t count = 0;
};

// A clip beyond the last place is dropped without notice, and a name too long for its place is
// cut.
void add(clip_list& l, const char* name) {
    if (l.count >= sequence_most) return;
    std::snprintf(l.names[l.count], sizeof l.names[l.count], "%s", name);
    l.parts[l.count] = l.names[l.count];
    ++l.count;
}

void add_word(clip_list& l, const char* word) {
    char clip[clip_name_most + 1];
    word_clip(word, clip);
    // A word with no letter or digit leaves an empty name, which is not put in the run.
    if (clip[0]) add(l, clip);
}

// Adds the kind and the small letter, so "letter_" with B gives letter_b. Anything outside A to Z
// adds nothing: the 0 passed for a card, or a space or digit typed on the page.
void add_letter(clip_list& l, const char* kind, char letter) {
    if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return;
    char clip[clip_name_most + 1];
    std::snprintf(clip, sizeof clip, "%s%c", kind, char(letter - 'A' + 'a'));
    add(l, clip);
}

const char* instruction_clip() {
    // Level 5 is let through because set_round leaves its current at -1.
    if (desk->level != my_page && desk->current < 0) return nullptr;  // "No words": nothing to say
    switch (desk->level) {
        case first_letter: return "p_first";
        case missing_letter: return "p_miss";
        case spell_it: return "p_spell";
        case make_sentence: return "p_order";
        default: return "p_page";
    }
}

void add_sentence(clip_list& l, int16_t sentence) {
    const sentence_entry& s = desk->list.sentences[sentence];
    for (int16_t k = 0; k < s.count; ++k) add_word(l, s.words[k]);
}

// The word to spell, or on level 4 the sentence to build: a child who cannot
// read yet hears what to make.
void add_current_word(clip_list& l) {
    if (desk->current < 0) return;
    // This leans on the order of level_number: the three levels that use single words come before
    // make_sentence.
    if (desk->level <= spell_it) add_word(l, desk->list.words[desk->current].text);
    else if (desk->level == make_sentence) add_sentence(l, desk->current);
}

void play(const clip_list& l) {
    if (l.count > 0) lib::say_sequence(l.parts, l.count);
}

}  // namespace

void word_clip(const char* word, char* clip) {
    int16_t n = 0;
    // Only kept characters count towards the limit: "Cat." gives cat. Words that differ only in
    // capitals or left-out marks share one clip.
    for (const char* c = word; *c && n < int16_t(lib::clip_name_limit); ++c) {
        const char ch = *c;
        if (ch >= 'A' && ch <= 'Z') clip[n++] = char(ch - 'A' + 'a');
        else if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) clip[n++] = ch;
        // the sentence's stop and anything else a file name cannot hold: left out
    }
    clip[n] = 0;
}

void say_instruction() {
    clip_list l;
    if (const char* c = instruction_clip()) add(l, c);
    add_current_word(l);
    play(l);
}

void say_new_round() {
    clip_list l;
    add_current_word(l);
    play(l);
}

void say_letter(char letter) {
    clip_list l;
    add_letter(l, "letter_", letter);
    play(l);
}

// On level 1, B pressed for CAT says letter_b, tryagain, sound_c. For a wrong card both letters
// are 0 and only tryagain is left.
void say_wrong(char pressed, char wanted) {
    clip_list l;
    add_letter(l, "letter_", pressed);
    add(l, "tryagain");
    if (desk->level == first_letter) add_letter(l, "sound_", wanted);
    play(l);
}

void say_hint(char pressed, char letter) {
    clip_list l;
    add_letter(l, "letter_", pressed);
    add(l, "p_shown");
    add_letter(l, "letter_", letter);
    play(l);
}

// The card is a place in the shuffled row, and card_word turns it into a place in the sentence:
// with card_word 2, 0, 1, card 0 says the third word. The caller checks the range.
void say_card(int16_t card) {
    if (desk->current < 0) return;
    clip_list l;
    add_word(l, desk->list.sentences[desk->current].words[desk->card_word[card]]);
    play(l);
}

// Must be called before set_round changes desk->current, which still names the sentence just won.
// `next` counts in the sentences on level 4 and in the words otherwise; with -1 the run ends at
// the praise, and won() has the new round said later.
void say_won(char letter, int16_t next) {
    clip_list l;
    const bool sentence = desk->level == make_sentence;
    if (sentence && desk->current >= 0) add_sentence(l, desk->current);
    else add_letter(l, "letter_", letter);
    add(l, "welldone");
    if (next >= 0) {
        if (sentence) add_sentence(l, next);
        else add_word(l, desk->list.words[next].text);
    }
    play(l);
}

void say_line(const char* clip) { lib::say(clip); }

}  // namespace phrase
