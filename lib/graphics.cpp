// SPDX-License-Identifier: GPL-3.0-or-later
// Thin calls into the platform's graphics library.
#include "lib/graphics.h"

#include "pc/bgi/graphics_library.h"

namespace lib {

// Passes each drawing call on to the platform's graphics library, narrowing its `int` results to
// the 16-bit values the programs use. The current colour, line style, fill style, write mode and
// viewport live in the library, so a setter affects what is drawn later. Only the polyline does
// work of its own, cutting long point lists into pieces.
void graphics_detect(int16_t* driver, int16_t* mode) {
    int d = 0, m = 0;
    bgi::detectgraph(&d, &m);
    *driver = int16_t(d);
    *mode = int16_t(m);
}

void graphics_start(int16_t driver, int16_t mode, const char* driver_path) {
    // The library takes pointers and may change both values; the copies keep such changes from the
    // caller.
    int d = driver, m = mode;
    bgi::initgraph(&d, &m, driver_path);
}

// Reading the result clears it, so keep the value if graphics_error_message needs it afterwards.
int16_t graphics_result() { return int16_t(bgi::graphresult()); }
const char* graphics_error_message(int16_t result) { return bgi::grapherrormsg(result); }

void graphics_text_settings(text_settings_record* settings) {
    bgi::text_settings s;
    bgi::gettextsettings(&s);
    settings->font = s.font;
    settings->direction = s.direction;
    settings->char_size = s.char_size;
    settings->horiz = s.horiz;
    settings->vert = s.vert;
}

void graphics_close() { bgi::closegraph(); }
void graphics_clear_device() { bgi::cleardevice(); }
void graphics_clear_viewport() { bgi::clearviewport(); }
// The corners are absolute screen coordinates, even when another viewport is set.
void graphics_set_viewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t clip) {
    bgi::setviewport(x1, y1, x2, y2, clip);
}
int16_t graphics_background() { return int16_t(bgi::getbkcolor()); }
void graphics_set_background(int16_t colour) { bgi::setbkcolor(colour); }
void graphics_set_colour(int16_t colour) { bgi::setcolor(colour); }
int16_t graphics_colour() { return int16_t(bgi::getcolor()); }
int16_t graphics_max_x() { return int16_t(bgi::getmaxx()); }
int16_t graphics_max_y() { return int16_t(bgi::getmaxy()); }
void graphics_line_style(int16_t style, uint16_t pattern, int16_t thickness) {
    bgi::setlinestyle(style, pattern, thickness);
}
void graphics_write_mode(int16_t mode) { bgi::setwritemode(mode); }

void graphics_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { bgi::line(x1, y1, x2, y2); }
void graphics_rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    bgi::rectangle(x1, y1, x2, y2);
}

void graphics_polyline(int16_t n, const int16_t* points) {
    if (n <= 0) return;
    // Long polylines go in pieces that share their end points.
    constexpr int piece = 128;
    int wide[2 * piece];
    int first = 0;
    // With 300 points the pieces cover points 0 to 127, 127 to 254 and 254 to 299. A single point
    // still gets one pass.
    do {
        int count = n - first < piece ? n - first : piece;
        for (int i = 0; i < 2 * count; ++i) wide[i] = points[2 * first + i];
        bgi::drawpoly(count, wide);
        // Stepping by one less than `count` repeats the last point; without that the line between
        // two pieces would be missing.
        first += count - 1;
    } while (first < n - 1);
}

void graphics_put_pixel(int16_t x, int16_t y, int16_t colour) { bgi::putpixel(x, y, colour); }
int16_t graphics_get_pixel(int16_t x, int16_t y) { return int16_t(bgi::getpixel(x, y)); }
void graphics_fill_style(int16_t pattern, int16_t colour) { bgi::setfillstyle(pattern, colour); }
void graphics_flood_fill(int16_t x, int16_t y, int16_t border) { bgi::floodfill(x, y, border); }
void graphics_text_style(int16_t font, int16_t direction, int16_t char_size) {
    bgi::settextstyle(font, direction, char_size);
}
void graphics_text_at(int16_t x, int16_t y, const char* text) { bgi::outtextxy(x, y, text); }

uint16_t graphics_image_size(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Unsigned, as a size of 40000 would turn negative in int16_t.
    return uint16_t(bgi::imagesize(x1, y1, x2, y2));
}
void graphics_get_image(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* image) {
    bgi::getimage(x1, y1, x2, y2, image);
}
// The image holds its own width and height, so the top left corner is enough.
void graphics_put_image(int16_t x, int16_t y, const void* image, int16_t operation) {
    bgi::putimage(x, y, image, operation);
}

}  // namespace lib
