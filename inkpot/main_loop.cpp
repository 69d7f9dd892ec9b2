// SPDX-License-Identifier: GPL-3.0-or-later
// INKPOT's run: the screen and the stamps loaded, the picture started white,
// and the loop that hands the child's presses to the tools, the buttons and
// the palette, and the keys to their commands, until the child leaves.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "inkpot/boxes.h"
#include "inkpot/files.h"
#include "inkpot/inkpot.h"
#include "inkpot/input.h"
#include "inkpot/picture.h"
#include "inkpot/screen.h"
#include "inkpot/state.h"
#include "inkpot/speech.h"
#include "inkpot/tools.h"
#include "lib/display.h"
#include "lib/ilbm.h"
#include "lib/mouse.h"
#include "lib/own_files.h"
#include "lib/memory_check.h"
#include "lib/state.h"
#include "lib/text.h"
#include "lib/video.h"
#include "lib/voice.h"
#include "pc/fonts/fonts.h"
#include "pc/pc.h"

namespace inkpot {

// Null until inkpot_main hands it to run_instance; everything below reads it without a test, so
// nothing here may run before that.
inkpot_state* ink = nullptr;

namespace {

const lib::display_settings inkpot_display{
    .accepts_hgc = true,
    .refusal_text = "Sorry, INKPOT runs in EGA, CGA or HGC only\n",
    .hgc_cell_width = 16,
};

// One byte for each of the 320 x 200 pixels, which show_plain_screen fills to the end. read_art
// reads up to art_file_limit bytes into the same block, so that limit must not grow past this.
constexpr uint32_t block_room = 64000;

// The name lives in one static buffer, so a second call overwrites the first result. In CGA
// "screen" gives "screen.cga"; a mode that is neither CGA nor Hercules gets "ega".
const char* art_name(const char* base) {
    static char name[16];
    const char* ext = lib::state->video_mode == lib::mode_cga ? "cga" : lib::state->video_mode == lib::mode_hgc ? "hgc" : "ega";
    std::snprintf(name, sizeof name, "%s.%s", base, ext);
    return name;
}

// The whole file into the block; its length, or 0.
uint32_t read_art(const char* name) {
    const int handle = pc::dos_open(name, pc::open_read);
    if (handle < 0) return 0;
    const int32_t size = pc::dos_file_length(handle);
    int32_t got = 0;
    // An empty or oversized file is not read and `got` stays 0. A short read also ends as 0 below,
    // so callers never decode half a file.
    if (size > 0 && uint32_t(size) <= art_file_limit) got = pc::dos_read(handle, ink->block, uint32_t(size));
    pc::dos_close(handle);
    return got == size && size > 0 ? uint32_t(size) : 0;
}

// CGA shows the picture from ink->block and EGA from ink->preview, while Hercules loads it
// straight into page 0. Whatever the two buffers held is lost. On false the caller draws the plain
// screen instead.
bool show_screen_picture() {
    const uint32_t length = read_art(art_name("screen"));
    if (length == 0) return false;
    switch (lib::state->video_mode) {
        case lib::mode_cga:
            if (!lib::load_cga_picture(ink->block, length, ink->preview)) return false;
            lib::show_cga_image(ink->block);
            return true;
        case lib::mode_ega:
            if (!lib::load_ega_picture(ink->preview, ink->block, length)) return false;
            lib::show_picture(ink->preview);
            return true;
        default: return lib::load_hgc_picture(lib::hgc_page_0, ink->block, length) != 0;
    }
}

// A damaged or missing screen picture: the column's buttons and the palette's
// wells drawn plain, so the child can still paint.
void show_plain_screen() {
    uint8_t* grid = ink->block;  // 320 x 200 paints: the block holds 64000 bytes
    std::memset(grid, 2, 320 * 200);
    auto box = [&](int x1, int y1, int x2, int y2, uint8_t inside) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                grid[y * 320 + x] = (y == y1 || y == y2 || x == x1 || x == x2) ? 1 : inside;
    };
    // Two columns of buttons, each 20 by 23: n = 3 is column 1, row 1, so x 20..39 and y 23..45.
    // press() divides by the same sizes, so both must change together.
    for (int n = 0; n < button_count; ++n)
        box(20 * (n % 2), 23 * (n / 2), 20 * (n % 2) + 19, 23 * (n / 2) + 22, 0);
    box(1, 185, 38, 198, 1);
    // The wells stand 17 apart, the last at x 299..315, and press() counts on the same 44 and 17.
    // They are filled with paint 1 here; start_up lays each well's own paint inside.
    for (int n = 0; n < paint_count; ++n) box(44 + 17 * n, 185, 60 + 17 * n, 198, 1);
    show_paints(0, 0, 320, 200, grid, 320);
}

// A sheet of any other size is refused. The decoder may have written to ink->sheet by then, which
// is why start_up blanks the whole sheet on false.
bool load_stamps() {
    const uint32_t length = read_art(art_name("stamps"));
    static lib::ilbm_picture_info info;
    return length != 0 &&
           lib::read_ilbm_picture(ink->block, length, ink->sheet, sheet_width, sheet_height, &info) &&
           info.width == sheet_width && info.height == sheet_height;
}

// What lies over the screen picture: the canvas, the palette's wells, the
// swatch and the two frames.
void show_canvas_and_palette() {
    show_whole_picture(ink->picture);
    for (int16_t n = 0; n < paint_count; ++n)
        paint_rectangle(int16_t(46 + 17 * n), 187, int16_t(58 + 17 * n), 196, uint8_t(n));
    show_swatch();
    show_tool_frame(ink->tool);
    show_paint_frame(ink->paint);
}

// The whole screen again, after the shelf covered it.
void show_whole_screen() {
    if (lib::state->video_mode == lib::mode_ega) lib::reset_ega_registers();
    for (saved_frame& f : ink->frames) f.shown = false;
    if (!show_screen_picture()) show_plain_screen();
    show_canvas_and_palette();
}

bool start_up() {
    ink->picture = static_cast<uint8_t*>(pc::dos_alloc(picture_bytes));
    ink->undo_picture = static_cast<uint8_t*>(pc::dos_alloc(picture_bytes));
    ink->preview = static_cast<uint8_t*>(pc::dos_alloc(picture_bytes));
    ink->sheet = static_cast<uint8_t*>(pc::dos_alloc(uint32_t(sheet_width) * sheet_height));
    ink->block = static_cast<uint8_t*>(pc::dos_alloc(block_room));
    ink->block_bytes = block_room;
    if (!ink->picture || !ink->undo_picture || !ink->preview || !ink->sheet || !ink->block) return false;
    if (lib::state->video_mode == lib::mode_hgc) {
        ink->hgc_font = static_cast<uint8_t*>(pc::dos_alloc(8192));
        if (!ink->hgc_font) return false;
        lib::double_font_width(ink->hgc_font, rom_font_8x16);
        lib::state->hgc_font = ink->hgc_font;
    }
    screen_start();
    // The 16 RGBI colours in order, 6 the brown of the 200-line mode.
    lib::take_mode_default_palette();
    lib::display_off();
    // Damaged art leaves the program usable: plain buttons, blank stamps.
    if (!show_screen_picture()) show_plain_screen();
    if (!load_stamps()) std::memset(ink->sheet, 0, size_t(sheet_width) * sheet_height);
    lib::display_on();
    std::memset(ink->picture, paper, size_t(picture_bytes));
    show_canvas_and_palette();
    lib::reset_mouse();
    lib::start_voice(lib::own_file_path("VOICE"));
    // Hercules has no pointer of the driver's on its screen.
    ink->own_pointer = lib::state->have_mouse == 0 || lib::state->video_mode == lib::mode_hgc;
    input_start();
    pointer_on();
    return true;
}

void shut_down() {
    lib::stop_speaking();
    pointer_off();
    for (uint8_t* block : {ink->picture, ink->undo_picture, ink->preview, ink->sheet, ink->block,
                           ink->hgc_font})
        if (block) pc::dos_free(block);
    lib::state->hgc_font = nullptr;
}

void select_tool(int16_t tool) {
    say_tool(tool);
    if (tool == ink->tool) return;
    pointer_off();
    hide_frame(frame_tool);
    ink->tool = tool;
    show_tool_frame(ink->tool);
    pointer_on();
}

void select_paint(int16_t paint) {
    say_paint(paint);
    if (paint == ink->paint) return;
    pointer_off();
    hide_frame(frame_paint);
    ink->paint = paint;
    show_paint_frame(ink->paint);
    show_swatch();
    pointer_on();
}

// Closing the chooser leaves both the stamp and the tool as they were. When the stamp tool is
// already chosen, only ink->stamp changes.
void pick_stamp() {
    const int16_t chosen = choose_stamp();
    if (chosen < 0) return;
    ink->stamp = chosen;
    select_tool(tool_stamp);
}

void leave() {
    if (!ink->unsaved || ask("Leave without saving?", nullptr, "b_leave"))
        ink->leaving = true;
    else
        pc::note_leave_refused();
}

void press_button(int16_t button) {
    if (button < tool_count) {
        if (button == tool_stamp)
            pick_stamp();
        else
            select_tool(button);
        return;
    }
    say_tool(button);
    switch (button) {
        case action_undo: undo(); break;
        case action_clear:
            // A cleared page is a new picture: the next Save makes a new name.
            if (ask("Clear the page?", nullptr, "b_clear")) {
                clear_page();
                lib::state->selector.name_field[0] = 0;
                ink->file_path[0] = 0;
            }
            break;
        case action_files:
            switch (choose_files_action()) {
                case files_save: save_at_once(); break;
                case files_open: open_from_shelf(show_whole_screen); break;
                case files_name: save_by_name(); break;
                default: break;
            }
            break;
        case action_quit: leave(); break;
        default: break;
    }
}

void press(int16_t x, int16_t y) {
    if (x >= canvas_x && y < picture_height) {
        tool_press(int16_t(x - canvas_x), y);
    } else if (y < picture_height) {
        press_button(int16_t((y / 23) * 2 + x / 20));
    } else if (x >= 44 && x <= 44 + 17 * paint_count - 1) {
        select_paint(int16_t((x - 44) / 17));
    } else if (x > mouth_x1 && x < mouth_x2 && y > mouth_y1 && y < mouth_y2) {
        say_tool_and_paint();
    }
}

void answer_key(uint16_t key) {
    const int ch = key & 0xFF;
    switch (key) {
        case lib::key::escape: leave(); return;
        case lib::key::f10: say_tool_and_paint(); return;
        case lib::key::enter: click_now(); return;
        case lib::key::tab: select_tool(int16_t((ink->tool + 1) % tool_count)); return;
        case lib::key::shift_tab: select_tool(int16_t((ink->tool + tool_count - 1) % tool_count)); return;
        case lib::key::page_down: select_paint(int16_t((ink->paint + 1) % paint_count)); return;
        case lib::key::page_up: select_paint(int16_t((ink->paint + paint_count - 1) % paint_count)); return;
        default: break;
    }
    if (ink->dragging) return;
    switch (ch) {
        case 0x13: save_by_name(); break;   // Ctrl+S
        case 0x0F: open_by_name(); break;   // Ctrl+O
        case 0x1A: undo(); break;           // Ctrl+Z
        case 0x0E:                          // Ctrl+N
            if (ask("Start a new page?", nullptr, "b_newpg")) {
                clear_page();
                ink->unsaved = false;
                // A new page has no name yet: one click on RETURN must not
                // put it in place of the last picture.
                lib::state->selector.name_field[0] = 0;
                ink->file_path[0] = 0;
            }
            break;
        default: break;
    }
}

void paint_loop() {
    while (!ink->leaving) {
        const input_event e = next_event();
        const int16_t px = int16_t(e.x - canvas_x), py = e.y;
        switch (e.kind) {
            case event_press: press(e.x, e.y); break;
            case event_hold: tool_hold(px, py); break;
            case event_release: tool_release(px, py); break;
            case event_key: answer_key(e.key); break;
            default: break;
        }
        // A close the shelf or a box took as its Back: leave as Esc does.
        if (!ink->leaving && pc::leave_asked() && !pc::bios_key_ready()) leave();
    }
}

}  // namespace

int inkpot_main() {
    lib::run_instance<lib::library_state> library(lib::state);
    lib::run_instance<inkpot_state> own(ink);
    // The most it takes at once (Hercules, with the file box open), and a margin.
    if (!lib::enough_memory("INKPOT", 300 * 1024)) return 1;
    lib::display_start(inkpot_display, 0, "");
    int status = 0;
    if (start_up()) {
        paint_loop();
    } else {
        status = 1;
    }
    shut_down();
    lib::display_shutdown();
    if (status != 0) pc::dos_write_stderr("INKPOT has not enough memory.\n");
    return status;
}

}  // namespace inkpot
