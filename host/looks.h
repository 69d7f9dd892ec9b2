// SPDX-License-Identifier: GPL-3.0-or-later
// How the monitor looks in the window: a Hercules screen in white, amber or
// green phosphor; a CGA or EGA screen on a sharp colour monitor or on a
// softer tube. Snapshots of scripts always show the plain colours.
//
// Who calls this: host/window (the picture and F12's screenshots), host/main
// and host/settings (option and settings file).
#pragma once

#include <string>

#include "pc/machine.h"

namespace host {

enum class look { colour, crt, white, amber, green };

// "colour", "crt", "white", "amber", "green"; false for any other name.
bool look_from_name(const std::string& name, look& out);
const char* look_name(look l);
// White, amber and green are the monochrome looks; colour and crt the others.
bool mono_look(look l);
// Whether the adapter's screen is monochrome (Hercules) and so takes a mono look.
bool mono_adapter(pc::adapter_kind adapter);
// The next look of the same kind, round.
look next_look(look l);

// Turns the palette of a shown screen into what the look shows. The colour
// look leaves it as it is; so does white for the Hercules screen.
void apply_look(pc::screen_image& image, look l);

}  // namespace host
