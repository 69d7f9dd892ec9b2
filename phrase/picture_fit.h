// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file's pixels made into what a word's picture box shows on the
// display in use: each colour of the file to one of the display's paints
// (lib/paints.h), and the picture fitted to the box at the device's own
// pixels. No drawing here, so the tests and the fuzz target run it alone.
#pragma once

#include <cstdint>

#include "lib/ilbm.h"

namespace phrase {

// The paint each colour of `info`'s map shows in on `video_mode`: a colour
// that is the painting program's paint of the same number on this display,
// or on CGA or Hercules (a picture painted there, whose dithers and hatches
// only their numbers tell apart), is that paint; any other goes to the
// nearest of the 16 standard colours, which EGA shows as it is and CGA and
// Hercules through a fixed map of their paints (CGA's colours and dithers,
// Hercules's hatches), so the colours of an EGA picture stay apart. Paint 0
// is the paper.
void picture_paints(const lib::ilbm_picture_info& info, int16_t video_mode, uint8_t (&paint_of)[256]);

// The picture (`paints`, width x height, a paint a pixel) fitted to a box of
// box_width x box_height logical pixels shown as device_width x
// device_height device pixels: a picture that fits the box lies at its
// middle as it is; a bigger one is cut to what is painted on it (all but the
// paper round it) and made smaller to fit, keeping its shape. `out` gets the
// paint of each device pixel, a row after another.
void fit_picture(const uint8_t* paints, int16_t width, int16_t height, int16_t box_width,
                 int16_t box_height, int16_t device_width, int16_t device_height, uint8_t* out);

}  // namespace phrase
