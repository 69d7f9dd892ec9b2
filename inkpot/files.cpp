// Save and Open: the name asked for, ".IFF" added to a name without an
// extension, the file written or read, a tune when the picture is kept, and
// the refusal lib::beep and one line when it is not.
#include "inkpot/files.h"

#include <cstring>

#include "inkpot/boxes.h"
#include "inkpot/input.h"
#include "inkpot/picture_file.h"
#include "inkpot/screen.h"
#include "inkpot/state.h"
#include "lib/sound.h"
#include "lib/state.h"
#include "lib/text.h"
#include "pc/pc.h"

namespace inkpot {

namespace {

void saved_tune() {
    static const unsigned notes[3][2] = {{523, 60}, {659, 60}, {784, 120}};
    for (const auto& n : notes) {
        pc::sound(n[0]);
        pc::delay(n[1]);
    }
    pc::nosound();
}

// The name typed in a box, starting from what `name` holds; false when none was.
bool ask_name(char* name) {
    if (!ask_for_name(name)) return false;
    add_picture_extension(name, 13);
    return true;
}

}  // namespace

void save_by_name() {
    char name[13];
    std::memcpy(name, ink->file_name, sizeof name);
    if (!ask_name(name)) return;
    if (save_picture(name)) {
        std::memcpy(ink->file_name, name, sizeof name);
        ink->unsaved = false;
        saved_tune();
    } else {
        lib::beep();
        tell("Not saved. The old file is kept.");
    }
}

void open_by_name() {
    char name[13] = "";
    if (!ask_name(name)) return;
    if (open_picture(name)) {
        std::memcpy(ink->file_name, name, sizeof name);
        ink->unsaved = false;
        pointer_off();
        show_whole_picture(ink->picture);
        pointer_on();
    } else {
        lib::beep();
        tell("That picture cannot be opened.");
    }
}

}  // namespace inkpot
