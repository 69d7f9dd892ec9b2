// SPDX-License-Identifier: GPL-3.0-or-later
// Where the suite's disk is found, and the child's own copy of it: made from
// the installed disk on the first run and brought up to date after upgrades,
// while the child's pictures, macros and high scores stay theirs.
//
// Who calls this: host/main.cpp (without --disk), and tests/desktop.
#pragma once

#include <string>
#include <vector>

namespace host {

struct disk_sync_result {
    int copied = 0;     // suite files written into the child's copy
    int kept = 0;       // the child's own files left as they are
    std::string error;  // what failed ("" when all went well)
    // Newer shipped files put beside a copy that is the teacher's
    // ("phrase/WORDS.NEW"), in this run, and the teacher's files they are
    // beside ("phrase/words.txt"), in the same order.
    std::vector<std::string> beside;
    std::vector<std::string> beside_of;
};

// The file in the child's copy that names the newer files put beside a
// teacher's, while they are there (a name the PC does not show).
inline const char* const upgrade_note_name = ".upgrade-note";
// Adds the files to the note: each newer file with the teacher's it is beside.
void write_upgrade_note(const std::string& mine, const std::vector<std::string>& beside,
                        const std::vector<std::string>& beside_of);

// A newer shipped file that waits beside a teacher's for the teacher.
struct waiting_upgrade {
    std::string newer;      // its host path (".../phrase/WORDS.NEW")
    std::string theirs;     // the teacher's file beside it (".../phrase/words.txt")
    int new_words = 0;      // words (a line's first word) the teacher's file lacks
    int new_sentences = 0;  // sentences ("> ...") it lacks
};
// The newer files the note names that are still there, each once; the note
// forgets the ones a teacher has dealt with (removed), and goes with the last.
std::vector<waiting_upgrade> waiting_upgrades(const std::string& mine);

// True for the files that belong to the child (or the teacher) once they
// exist, in any case: pictures (*.pic), macros (*.mac), pages and word
// lists (*.txt, so
// PHRASE's words.txt a teacher added to stays), the high-score table
// (qzhigh.dat) and the stars (stars.dat).
bool childs_own_file(const std::string& name);

// Brings `mine` up to date from `shipped` (names matched without regard to
// case, as the PC sees them), keeping times. With the disk's list of what it
// shipped (pc/shipped_files.h): a missing file is copied; a copy as the last
// upgrade shipped it is replaced by a newer one; a copy that differs from
// what was shipped is the user's and stays, the newer one goes beside it
// ("WORDS.NEW", named in the upgrade note); the list is kept in `mine` for
// the next upgrade. Without a list: every file missing or older than the
// shipped one. The child's own files are never replaced once they exist;
// nothing is ever deleted.
disk_sync_result sync_user_disk(const std::string& shipped, const std::string& mine);

// The disk to use without --disk: in the build tree, play-disk beside the
// built disk, made or brought up to date from it (the built disk itself is
// never played on); installed, the user's copy in XDG_DATA_HOME/playdisk,
// made or brought up to date from the installed one. "" when there is none; `note` tells what was
// copied (or what failed) in a line for standard error.
std::string default_disk(std::string& note);

}  // namespace host
