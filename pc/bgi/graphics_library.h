// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's graphics library: the operations the programs call on CGA and
// Hercules (and ORBIT's start on EGA), drawing into the emulated adapter's
// memory through pc.h.
//
// Who calls this: lib/graphics (the one place of the suite that lists what it
// uses of this library). Coordinates are relative to the current viewport.
// The library's state belongs to the machine's running program: initgraph
// starts it afresh.
#pragma once

#include <cstdint>

namespace bgi {

// Adapter codes (driver numbers).
enum {
    detect = 0,
    cga = 1,
    mcga = 2,
    ega = 3,
    ega64 = 4,
    ega_mono = 5,
    ibm8514 = 6,
    herc_mono = 7,
    att400 = 8,
    vga = 9,
    pc3270 = 10,
    no_adapter = -2,
};
// Result codes.
enum {
    gr_ok = 0,
    gr_no_init = -1,
    gr_not_detected = -2,
    gr_file_not_found = -3,
    gr_invalid_driver = -4,
    gr_no_load_mem = -5,
    gr_font_not_found = -8,
    gr_invalid_mode = -10,
    gr_error = -11,
};
// Modes used by the suite.
enum { cga_c1 = 1, herc_mono_hi = 0, ega_lo = 0, ega_hi = 1 };
// All modes: CGA and MCGA 0 and 1 are 320x200 in 4 colours with palette 0 or
// 1 at high intensity; EGA and VGA 0 is 640x200, 1 is 640x350, VGA 2 is
// 640x480 (16 colours; only started, not drawn in).
enum { cga_c0 = 0, vga_lo = 0, vga_med = 1, vga_hi = 2 };
// Line styles, fill styles, write modes and put operations.
enum { solid_line = 0, norm_width = 1, thick_width = 3 };
enum { empty_fill = 0, solid_fill = 1, hatch_fill = 7 };
enum { copy_put = 0, xor_put = 1, or_put = 2, and_put = 3, not_put = 4 };
enum { horiz_dir = 0, default_font = 0 };
enum { left_text = 0, centre_text = 1, right_text = 2, bottom_text = 0, top_text = 2 };

struct text_settings {
    int16_t font = 0, direction = 0, char_size = 0, horiz = 0, vert = 0;
};

// Finds the machine's adapter: its code and the best mode for it.
void detectgraph(int* driver, int* mode);
// Starts the library in (driver, mode); driver 0 detects. The directory of the
// driver files is kept and not needed. The result is in graphresult().
void initgraph(int* driver, int* mode, const char* driver_directory);
int graphresult();  // the last result, then reset to 0
const char* grapherrormsg(int result);
void gettextsettings(text_settings* settings);
void closegraph();  // the mode found at initgraph is back

void cleardevice();
void clearviewport();
void setviewport(int x1, int y1, int x2, int y2, int clip);
int getbkcolor();
void setbkcolor(int colour);
void setcolor(int colour);
int getcolor();
int getmaxx();
int getmaxy();
void setlinestyle(int style, unsigned pattern, int thickness);
void setwritemode(int mode);  // copy_put or xor_put

void line(int x1, int y1, int x2, int y2);
void rectangle(int x1, int y1, int x2, int y2);
// n points as x, y pairs.
void drawpoly(int n, const int* points);
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);

void setfillstyle(int pattern, int colour);
// Fills the area around (x, y) up to `border`.
void floodfill(int x, int y, int border);

void settextstyle(int font, int direction, int char_size);
void outtextxy(int x, int y, const char* text);

// Bytes for the image of the rectangle: 0xFFFF when it would not fit in 64 KB.
unsigned imagesize(int x1, int y1, int x2, int y2);
void getimage(int x1, int y1, int x2, int y2, void* image);
void putimage(int x, int y, const void* image, int operation);

}  // namespace bgi
