// The Files command. Pictures and macros cannot be saved or loaded yet: the
// command answers with the refusal beep.
#include "trace/files.h"

#include "trace/base.h"
#include "trace/pointer.h"

void file_command() {
    refusal_beep();
    pointer_on();
}
