// The macro commands. Recording, playing and the step editor are not in this
// program yet: these commands answer with the refusal beep.
#include "trace/macro_commands.h"

#include "trace/base.h"

void edit_macro_command() { refusal_beep(); }
void record_command() { refusal_beep(); }
void play_macro_command() { refusal_beep(); }
void previous_macro_command() { refusal_beep(); }
void next_macro_command() { refusal_beep(); }
