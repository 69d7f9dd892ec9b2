// SPDX-License-Identifier: GPL-3.0-or-later
// A whole-screen picture file put on the screen of the adapter in use.
#include "lib/screen_picture.h"

#include "lib/ilbm.h"
#include "lib/state.h"
#include "lib/video.h"
#include "pc/pc.h"

namespace lib {

// Decodes a picture file for the current video mode and returns whether it was shown. CGA and EGA
// decode in memory and draw only once the loader returns 1; any other mode loads directly into the
// Hercules page.
bool show_screen_picture(uint8_t* file, uint32_t length) {
    if (!file || length == 0) return false;
    bool shown = false;
    switch (state->video_mode) {
        case mode_cga: {
            auto* scratch = static_cast<uint8_t*>(pc::dos_alloc(cga_image_bytes));
            shown = scratch && load_cga_picture(file, length, scratch) == 1;
            // Drawn from file, not scratch: the loader leaves the image in the caller's buffer, so
            // don't count on the original bytes afterwards.
            if (shown) show_cga_image(file);
            pc::dos_free(scratch);
            break;
        }
        case mode_ega: {
            auto* planes = static_cast<uint8_t*>(pc::dos_alloc(ega_image_bytes));
            shown = planes && load_ega_picture(planes, file, length) == 1;
            if (shown) show_picture(planes);
            pc::dos_free(planes);
            break;
        }
        default: shown = load_hgc_picture(hgc_page_0, file, length) == 1; break;
    }
    return shown;
}

}  // namespace lib
