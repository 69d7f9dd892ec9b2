// SPDX-License-Identifier: GPL-3.0-or-later
// "testprog": a small program for the machine's and the runner's scenario
// tests. It waits for keys and does one thing per key:
//   g  EGA mode 0Dh, four colour bands drawn through set/reset and the bit mask
//   c  CGA mode 4, a band of colour 3 drawn as bytes
//   t  text mode 3 again
//   p  prints "hello" on standard output
//   b  a beep: 440 Hz for 100 ms
//   r  prints the next number of the generator
//   m  resets the mouse and waits for a click: prints "click X Y"
//   n  installs a mouse handler that answers "no mouse"
//   s  prints the mouse reset's answer ("mouse ffff" or "mouse 0")
//   x  runs TESTPROG.EXE as a child and prints its status
//   f  sixty retrace waits, then prints the machine ticks they took
//   h  hangs: busy for ever without asking for input
//   w  writes KILL.DAT again and again, never ending
//   0-9 exits with that status; Esc exits with 0
#include <cstdio>
#include <cstring>

#include "pc/machine.h"
#include "pc/pc.h"

namespace {

void ega_bands() {
    pc::bios_set_mode(0x0D);
    // Set/reset on all planes, each band one colour, the bit mask open.
    pc::port_out16(0x3CE, 0x0F01);
    for (int band = 0; band < 4; ++band) {
        pc::port_out16(0x3CE, static_cast<uint16_t>(((band * 4 + 3) << 8) | 0x00));
        for (uint32_t offset = band * 2000u; offset < (band + 1) * 2000u; ++offset) {
            (void)pc::peek(0xA0000 + offset);  // load the latches
            pc::poke(0xA0000 + offset, 0xFF);
        }
    }
    pc::port_out16(0x3CE, 0x0001);
    pc::port_out16(0x3CE, 0x0000);
}

void cga_band() {
    pc::bios_set_mode(4);
    for (uint32_t i = 0; i < 800; ++i) pc::poke(0xB8000 + i, 0xFF);
}

void no_mouse(pc::regs&) {}

void wait_click() {
    pc::regs r;
    r.ax = 0;
    pc::int86(0x33, r);
    if (r.ax != 0xFFFF) {
        pc::dos_printf("no mouse\n");
        return;
    }
    r = {};
    r.ax = 1;
    pc::int86(0x33, r);
    for (;;) {
        r = {};
        r.ax = 3;
        pc::int86(0x33, r);
        if (r.bx & 1) break;
    }
    do {
        r = {};
        r.ax = 3;
        pc::int86(0x33, r);
    } while (r.bx & 1);
    pc::dos_printf("click %d %d\n", r.cx, r.dx);
}

// Writes KILL.DAT again and again, each time whole with a new version: every
// byte is the version, and the length follows from it, so a cut or mixed file
// shows. For tests that kill the run in the middle.
void rewrite_for_ever() {
    static uint8_t chunk[4096];
    for (unsigned version = 1;; version = version % 250 + 1) {
        std::memset(chunk, int(version), sizeof chunk);
        int handle = pc::dos_open("KILL.DAT", pc::open_write);
        if (handle < 0) return;
        for (unsigned i = 0; i < 16 + version % 7; ++i) pc::dos_write(handle, chunk, sizeof chunk);
        pc::dos_close(handle);
    }
}

}  // namespace

int test_program_main() {
    for (;;) {
        int key = pc::bios_read_key() & 0xFF;
        switch (key) {
            case 'g': ega_bands(); break;
            case 'c': cga_band(); break;
            case 't': pc::bios_set_mode(3); break;
            case 'p': pc::dos_printf("hello\n"); break;
            case 'b':
                pc::sound(440);
                pc::delay(100);
                pc::nosound();
                break;
            case 'r': pc::dos_printf("rand %d\n", pc::rtl_rand()); break;
            case 'm': wait_click(); break;
            case 'n': pc::set_vector(0x33, no_mouse); break;
            case 's': {
                pc::regs r;
                pc::int86(0x33, r);
                pc::dos_printf("mouse %x\n", r.ax);
                break;
            }
            case 'x': pc::dos_printf("child %d\n", pc::dos_exec("TESTPROG.EXE")); break;
            case 'f': {
                uint64_t start = pc::current()->time_us();
                for (int i = 0; i < 60; ++i) {
                    while (pc::port_in(0x3DA) & 8) {
                    }
                    while (!(pc::port_in(0x3DA) & 8)) {
                    }
                }
                pc::dos_printf("frames %llu ms\n", static_cast<unsigned long long>(
                                                       (pc::current()->time_us() - start) / 1000));
                break;
            }
            case 'h':  // hangs: busy for ever, no time passing, never asking for input
                for (;;) pc::get_vector(0);
            case 'w': rewrite_for_ever(); break;
            case 27: return 0;
            default:
                if (key >= '0' && key <= '9') pc::dos_exit(key - '0');
                break;
        }
    }
}

namespace {
struct registration {
    registration() { pc::register_program("testprog", test_program_main); }
} registered;
}  // namespace
