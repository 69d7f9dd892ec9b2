// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated PC as a DOS program sees it: the run-time library, the BIOS,
// DOS, the ports and memory of the machine that is running.
//
// Who calls this: lib/, pc/bgi and the programs (trace/, orbit/, menu/), the way
// a DOS program called its compiler's run-time library, the BIOS and the
// hardware. Every call is a safe point: the machine delivers timer ticks that are
// due (running the installed 0x1C handler) and, when a host is attached, lets it
// show a frame or feed input. Calls that wait (key reads, polls that find
// nothing, delay, retrace) advance machine time.
//
// Every call acts on the current machine (pc::current(), see machine.h). No call
// can crash the host: bad handles, bad paths and out-of-range addresses give the
// documented failure results.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

// ---- Registers for interrupt services reached through a vector -------------

struct regs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, es = 0, ds = 0;
    uint16_t flags = 0;  // bit 0: carry (error)
};

// An interrupt vector holds a handler. A null handler means "nothing installed"
// (an interrupt through it does nothing and leaves the registers as they are).
using interrupt_handler = void (*)(regs&);

interrupt_handler get_vector(int number);
void set_vector(int number, interrupt_handler handler);
// Calls the handler installed for `number` (0x33 the mouse service, 0x1C the
// timer tick, 0x24 the critical-error handler). Vectors 0x10, 0x11, 0x13, 0x16
// reach the BIOS services below with their usual register conventions.
void int86(int number, regs& r);

// Interrupts off and on: while off, timer ticks are held back and delivered at
// the first safe point after they are enabled again.
void disable_interrupts();
void enable_interrupts();

// ---- Ports and physical memory ----------------------------------------------

uint8_t port_in(uint16_t port);
void port_out(uint16_t port, uint8_t value);
// 16-bit output: low byte to `port`, high byte to `port + 1` (index/data pairs).
void port_out16(uint16_t port, uint16_t value);
uint16_t port_in16(uint16_t port);

// Physical addresses 0 .. 0xFFFFF. The BIOS data area (0x400..0x4FF) and the
// video windows (0xA0000.., 0xB0000.., 0xB8000..) behave as on the PC; EGA memory
// at 0xA0000 goes through the card's latches, read and write modes. Addresses
// with nothing behind them read 0xFF and ignore writes.
uint8_t peek(uint32_t address);
void poke(uint32_t address, uint8_t value);
uint16_t peek16(uint32_t address);
void poke16(uint32_t address, uint16_t value);
// Block moves between host memory and physical memory, byte by byte in order
// (so EGA latches see every byte as the card would).
void read_block(uint32_t address, void* destination, size_t count);
void write_block(uint32_t address, const void* source, size_t count);
// Rows of `count` bytes at the physical addresses given, one after another
// in host memory: the same as a read_block (or write_block) of each row in
// turn, in one call.
void read_rows(const uint32_t* addresses, size_t rows, void* destination, size_t count);
void write_rows(const uint32_t* addresses, size_t rows, const void* source, size_t count);
// A block of `rows` rows of `count` bytes copied from one place of physical
// memory to another, the rows `source_step` and `destination_step` bytes
// apart: the same as a read_block of each row followed by its write_block,
// row after row, in one call.
void copy_rows(uint32_t source, uint32_t source_step, uint32_t destination,
               uint32_t destination_step, size_t count, size_t rows);

// The DMA channel of the digitised-sound device (pc/voice_device.md): the
// next block it plays is `count` bytes (1 .. 65536) at `address`, which must
// lie inside one block of the program's memory (dos_alloc). False, and no
// block set, otherwise.
bool dma_voice_block(const void* address, uint32_t count);

// ---- Video BIOS (interrupt 10h) ---------------------------------------------

void bios_set_mode(int mode);                 // function 00h: sets the mode, clears the screen
int bios_get_mode();                          // function 0Fh: the current mode number
void bios_select_page(int page);              // function 05h
void bios_set_cursor(int row, int column);    // function 02h, page 0, from 0
void bios_get_cursor(int& row, int& column);  // function 03h
// Teletype output of one character on the text screen (function 0Eh).
void bios_write_char(char c);

// ---- Other BIOS services -----------------------------------------------------

uint16_t bios_equipment();  // interrupt 11h
// Interrupt 13h function 10h: 0 when the drive is ready, else the BIOS error
// status (0x80 for a drive that is not there). `drive` is 0x80 + n for hard disks.
int bios_disk_ready(int drive);
// Interrupt 16h function 01h: true when a key is waiting; its code in `code`.
// A poll that finds nothing is a wait (machine time advances a small step).
bool bios_key_ready(uint16_t* code = nullptr);
// Interrupt 16h function 00h: waits for a key and takes it out of the buffer.
// The code has the scan code in the high byte and the character in the low byte.
uint16_t bios_read_key();
// Interrupt 16h function 02h: the shift keys held and the locks on, as the
// `pc::shift` bits of pc/key_table.h.
uint8_t bios_shift_flags();

// ---- Run-time library --------------------------------------------------------

// Speaker through timer channel 2: a tone of `hz` (ignored below 19 Hz, as the
// divisor would not fit), and silence.
void sound(unsigned hz);
void nosound();
void delay(unsigned milliseconds);
// A loop that waits for the keys or the mouse and has nothing else to do:
// headless, the clock goes on as in delay(milliseconds), so a script plays
// exactly as with a delay there; in real time it returns at once, and the
// loop's next polls let the host sleep until the user acts.
void idle_between_polls(unsigned milliseconds);
// Work that takes machine time: the clock goes on by `microseconds` as in a
// delay, in both clocks (a program's model of what its work cost on the
// machines it was made for).
void spend_machine_time(uint64_t microseconds);

// The generator: state starts at 1 per program run; state = state * 22695477 + 1;
// the result is bits 16..30 (0 .. 32767).
int rtl_rand();

// Console input without echo (getch): a key with no character code gives 0 and
// then its scan code on the next call. kbhit is true when a key is waiting.
int dos_getch();
bool dos_kbhit();

// Formatted output to the standard streams: shown on the text screen (when a
// text mode is shown) and copied to the host's own streams.
void dos_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void dos_eprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void dos_write_stdout(const char* text);
void dos_write_stderr(const char* text);

// ---- DOS: files --------------------------------------------------------------

// Error codes as DOS gives them (dos_last_error after a failed call).
enum dos_error : int {
    dos_ok = 0,
    dos_error_file_not_found = 2,
    dos_error_path_not_found = 3,
    dos_error_too_many_open = 4,
    dos_error_access_denied = 5,
    dos_error_bad_handle = 6,
    dos_error_no_memory = 8,
    dos_error_bad_format = 11,  // exec: the file is not a program
    dos_error_bad_drive = 15,
    dos_error_no_more_files = 18,
    dos_error_write_protect = 19,
    dos_error_not_ready = 21,
    dos_error_write_fault = 29,
    dos_error_disk_full = 39,
};
int dos_last_error();

enum open_mode { open_read = 0, open_write = 1 };
// Binary files. open_write creates or truncates; the new content replaces the
// old file only when the handle is closed. Paths are DOS paths ("A:\\DIR\\F.PIC",
// "F.PIC", "..\\X"), resolved inside the drive's mounted directory. Returns a
// handle >= 5, or -1 with dos_last_error set.
int dos_open(const char* path, open_mode mode);
// Returns the bytes read or written, or -1 on error. A write that finds the
// disk full writes what fits and returns that shorter count.
int32_t dos_read(int handle, void* buffer, uint32_t count);
int32_t dos_write(int handle, const void* buffer, uint32_t count);
// 0, or -1 with dos_last_error set: a bad handle, or a file written for which
// a write came up short or failed, or whose content did not reach the disk.
// Such a file is dropped and the old one (if any) stays as it was; the disk
// full error says why when it was the space.
int dos_close(int handle);
int32_t dos_file_length(int handle);  // -1 for a bad handle
// The running program holds work that is not saved (or no longer does): the
// host asks before its page or window goes. Cleared when the program ends.
void note_unsaved_work(bool unsaved);
// The program was asked to leave (its door's key) and stays, as the child
// answered: a close of the window waiting for it is answered too, so the
// parent is not asked when the program leaves later by its own door.
void note_leave_refused();
// The window's close asked the running program to leave and it has not
// answered yet: the door's key it was sent went to a box of its own (a
// shelf, a file box) that took it as its Back, so it should leave (or ask)
// now as its door would.
bool leave_asked();

// Whether the last name of `path` is a device (NUL, CON, AUX, PRN, COM1-4,
// LPT1-3, with any extension): a write there keeps nothing.
bool dos_device_path(const char* path);
// The attributes of the file at `path` (attr_read_only for one no save may
// replace, the suite's own among them), or -1 when there is no such file (a
// device or a directory is none). Asks no critical-error handler.
int dos_file_attributes(const char* path);
// Whether `path` names one of the suite's own files in the disk's list (a
// program, a picture sheet, the words file), there or not and whatever its
// attributes: a program that shows any file a teacher names tells its own
// art from theirs. `listed` (when given) gets the list's name of it,
// "PHRASE\PICTURES\CAT.IFF".
bool dos_suite_file(const char* path, char* listed = nullptr, size_t listed_size = 0);
// Whether the file open for reading on `handle` is a byte-for-byte copy of
// one of the suite's programs or pictures in the list (not of a file a
// teacher edits), wherever it lies; `listed` as above. Reads the file only
// when its size is a listed one's.
bool dos_suite_copy(int handle, char* listed = nullptr, size_t listed_size = 0);

// Directory search. Attribute bits as DOS has them.
enum file_attribute : uint8_t {
    attr_read_only = 0x01,
    attr_hidden = 0x02,
    attr_system = 0x04,
    attr_volume = 0x08,
    attr_directory = 0x10,
    attr_archive = 0x20,
};
struct find_record {
    char name[13] = {};  // "NAME.EXT", capitals
    uint8_t attribute = 0;
    uint32_t size = 0;
    uint16_t time = 0, date = 0;
    // Private to the search:
    int search_id = -1;
};
// First match of `pattern` (wildcards * and ?, DOS rules) among entries whose
// attributes fit `attributes` (normal files always; directories, hidden and
// system files only when asked for). 0 on success, -1 when nothing matches.
int dos_find_first(const char* pattern, int attributes, find_record& record);
int dos_find_next(find_record& record);

// ---- DOS: drives and directories ---------------------------------------------

int dos_get_drive();  // 0 = A
// Selects the drive when it is mounted; returns the number of drive letters.
int dos_set_drive(int drive);
// Current directory of `drive` (0 = current, 1 = A, ...) without drive letter
// and without the leading backslash ("" at the root). 0, or -1 for a bad drive.
int dos_get_directory(int drive, char* buffer, size_t size);
int dos_change_directory(const char* path);  // 0, or -1 with dos_last_error
// "C:\\TRACE": drive letter, colon, backslash and the path of the current
// directory of the current drive.
int dos_get_cwd(char* buffer, size_t size);

// ---- DOS: memory ------------------------------------------------------------

// Blocks of up to 64 KB from the bounded arena (--memory). Null when there is
// not enough left; never an abort. Blocks are zero-filled.
void* dos_alloc(uint32_t bytes);
void dos_free(void* block);
uint32_t dos_free_memory();  // bytes still free in the arena

// ---- DOS: processes ---------------------------------------------------------

// Ends the running program with `status` (unwinds to the machine, which resumes
// the parent or stops).
[[noreturn]] void dos_exit(int status);
// Starts the program file at `path` (a stub "PLAYDISK PROGRAM <name>") in wait
// mode with fresh state, and returns its exit status; -1 with dos_last_error
// when the file is missing or cannot be started.
int dos_exec(const char* path);

// ---- State of a library linked into programs ------------------------------

// Each program carried its own copy of such a library (the graphics library),
// so its state lives in the running process's record: the entry under `key`
// (an address of the library's own), made by `make` on its first use in the
// process and ended by `drop` when the process ends. With no program running
// the machine's own record holds it; a new machine starts with none.
void* process_library_data(const void* key, void* (*make)(), void (*drop)(void*));

// ---- Path split and merge (fnsplit/fnmerge) ----------------------------------

struct path_parts {
    char drive[3] = {};       // "C:"
    char directory[66] = {};  // "\\TRACE\\"
    char name[9] = {};
    char extension[5] = {};  // ".PIC"
};
// Bits of the result: which parts were present.
enum {
    path_has_wildcards = 1,
    path_has_extension = 2,
    path_has_name = 4,
    path_has_directory = 8,
    path_has_drive = 16
};
int split_path(const char* path, path_parts& parts);
void merge_path(char* path, size_t size, const path_parts& parts);

}  // namespace pc
