// SPDX-License-Identifier: GPL-3.0-or-later
// The script language and its player.
#include "host/script.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/options.h"
#include "host/snapshot.h"
#include "host/terminal_text.h"
#include "pc/key_names.h"

namespace host {

namespace {

// How long a line may wait for the program to take its input before the
// player goes on (machine time), so a script never hangs a run for ever.
constexpr uint64_t key_hold_limit_us = 30'000'000;
// Besides the wait for a mouse line to be read, this limits how long on_wait holds a mouse line
// back for a program that has not reset its mouse driver.
constexpr uint64_t mouse_hold_limit_us = 2'000'000;
// After the last line the program may run this long to finish what it started.
constexpr uint64_t tail_us = 1'000'000;
// After the program has taken an input, the next line waits until the program
// asks for input again (a key or mouse poll) and at least this long, so that a
// snapshot shows the whole answer (not the middle of a beep's pause) and the next
// key reaches what the input opened (a dialog), not a poll on the way there.
// A `wait` line is not held: it counts from the input, for snapshots taken while
// the answer is still going on.
constexpr uint64_t settle_us = 30'000;
// A program that never asks for input again gets the next line after this long.
constexpr uint64_t answer_limit_us = 5'000'000;

// The commands that give the program something to answer. After one of these on_wait lets the
// answer settle before the next line; after snap, text, disk, close or wait it goes straight on.
bool is_input(command c) {
    return c == command::key || c == command::type || c == command::mouse || c == command::down ||
           c == command::up || c == command::click;
}

// The part of the input commands that on_wait holds back until the mouse driver has been reset. A
// new mouse command must be added here and in is_input.
bool is_mouse(command c) {
    return c == command::mouse || c == command::down || c == command::up || c == command::click;
}

std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

}  // namespace

// Turns the script into lines one by one and stops at the first mistake, with its line number in
// `error`; `lines` then holds what came before it and must not be taken for the whole script.
// Arguments are checked here so that the player can use them unchecked, such as the disk number as
// an index or the first key of a key line.
bool parse_script(const std::string& text, int floppies, std::vector<script_line>& lines,
                  std::string& error) {
    lines.clear();
    // A byte order mark some editors put at the start is no part of line 1.
    const bool bom = text.starts_with("\xEF\xBB\xBF");
    std::istringstream in(bom ? text.substr(3) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank lines and remarks are counted too, so the number in a message is the one an editor
        // shows.
        ++number;
        // The carriage return of a DOS line end must go from `raw` itself, because 'type' takes
        // its text from there and would otherwise try to type it.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = trim(raw);
        // A # starts a remark only as the first character that is not blank; later in a line it is
        // ordinary text, as in "type #1". Past this test the line has at least one word, so w[0]
        // exists.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> w = words(line);
        const std::string& verb = w[0];
        script_line out;
        out.number = number;
        // Gives false each time, so that a mistake can be reported and parsing ended in one return
        // statement.
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        auto position = [&](script_line& l) {
            long x, y;
            if (w.size() != 3) return bad("'" + verb + "' takes X and Y");
            if (!parse_number(w[1], 0, 639, x))
                return bad("X must be 0..639, not '" + shown(w[1]) + "'");
            if (!parse_number(w[2], 0, 199, y))
                return bad("Y must be 0..199, not '" + shown(w[2]) + "'");
            l.x = static_cast<int>(x);
            l.y = static_cast<int>(y);
            return true;
        };
        if (verb == "key") {
            out.what = command::key;
            if (w.size() < 2) return bad("'key' needs at least one key");
            for (size_t i = 1; i < w.size(); ++i) {
                // Code 0 means that the name gives no code. The second look-up then tells a key
                // that exists but sends no code of its own from a name that is unknown, so the
                // message fits the mistake.
                uint16_t code = pc::key_code_for_name(w[i]);
                std::vector<pc::key_event> events;
                if (!code && pc::key_events_for_name(w[i], events))
                    return bad("'" + shown(w[i]) + "' gives no key code on the PC keyboard");
                if (!code) return bad("unknown key '" + shown(w[i]) + "'");
                out.keys.push_back(code);
                // One shift state for each key, at the same index as its code. A type line stores
                // none, which press reads as no shifts held.
                out.shifts.push_back(pc::key_shifts_for_name(w[i]));
            }
        } else if (verb == "type") {
            out.what = command::type;
            // The rest of the line as it stands, after the one blank.
            size_t start = raw.find("type") + 4;
            std::string rest = start < raw.size() ? raw.substr(start + 1) : "";
            if (rest.empty()) return bad("'type' needs text");
            for (char c : rest) {
                uint16_t code = pc::key_code_for_char(c);
                if (!code) return bad("no key types '" + shown(std::string(1, c)) + "'");
                out.keys.push_back(code);
            }
        } else if (verb == "mouse" || verb == "click") {
            out.what = verb == "mouse" ? command::mouse : command::click;
            if (!position(out)) return false;
        } else if (verb == "down" || verb == "up") {
            out.what = verb == "down" ? command::down : command::up;
            if (w.size() > 2 || (w.size() == 2 && w[1] != "right" && w[1] != "left"))
                return bad("'" + verb + "' takes nothing or 'right'");
            // The buttons are bits, 1 for left and 2 for right, so that start_line can add one to
            // those already held or take it away.
            out.button = (w.size() == 2 && w[1] == "right") ? 2 : 1;
        } else if (verb == "wait") {
            long ms;
            // The upper limit is 24 hours. start_line multiplies the number by 1000, and
            // 86,400,000,000 microseconds fit easily in its 64 bits.
            if (w.size() != 2 || !parse_number(w[1], 0, 86'400'000, ms))
                return bad("'wait' takes a number of milliseconds");
            out.what = command::wait;
            out.ms = static_cast<uint64_t>(ms);
        } else if (verb == "snap" || verb == "text") {
            out.what = verb == "snap" ? command::snap : command::text;
            // The rest of the line is the name, so it may have blanks inside: "snap my page.png"
            // writes to "my page.png".
            out.file = trim(line.substr(verb.size()));
            if (out.file.empty()) return bad("'" + verb + "' needs a file name");
        } else if (verb == "close") {
            // The window's close button, outside the kiosk.
            if (w.size() != 1) return bad("'close' takes nothing");
            out.what = command::close;
        } else if (verb == "disk") {
            long n;
            if (floppies == 0) return bad("'disk' needs a --floppy set");
            const bool drive_named = w.size() == 3 && (w[2] == "a" || w[2] == "A" || w[2] == "b" || w[2] == "B");
            // The number is parsed only when the count of words is right, since w[1] may not exist
            // otherwise. "disk 2 b" gives disk 2 in drive 1, and "disk 2" gives drive 0.
            if ((w.size() != 2 && !drive_named) || !parse_number(w[1], 1, floppies, n))
                return bad("'disk' takes a disk number 1.." + std::to_string(floppies) + " and a drive, A (the default) or B");
            out.what = command::disk;
            out.disk = static_cast<int>(n);
            out.drive = drive_named && (w[2] == "b" || w[2] == "B") ? 1 : 0;
        } else {
            return bad("unknown command '" + shown(verb) + "'");
        }
        lines.push_back(std::move(out));
    }
    return true;
}

bool read_script_file(const std::string& path, int floppies, std::vector<script_line>& lines,
                      std::string& error) {
    std::error_code ec;
    // Only a regular file: opening a pipe that has no writer would wait for
    // ever, and a device never ends.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        // A path that does not exist is not refused here; it goes on to the open, which fails with
        // the message about reading.
        error = "the script " + path + " is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    // Read a bounded amount: an endless or huge file (a device, a pipe) is refused.
    std::string text;
    char buffer[65536];
    // The last block is usually short: read then fails, but gcount tells that bytes did arrive. A
    // file of 70,000 bytes comes as 65,536, then 4,464, then nothing, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Tested after each block, so at most one block more than the limit is held in memory.
        if (text.size() > script_size_limit) {
            error = "the script " + path + " is larger than " +
                    std::to_string(script_size_limit >> 20) + " MB";
            return false;
        }
    }
    if (in.bad()) {
        error = "cannot read the script " + path;
        return false;
    }
    if (!parse_script(text, floppies, lines, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// ---- the player ------------------------------------------------------------------

script_player::script_player(pc::machine& machine, std::vector<script_line> lines,
                             std::vector<std::string> floppies)
    : machine_(machine), lines_(std::move(lines)), floppies_(std::move(floppies)) {}

// The watchdog uses this object's members, so it is told to stop and waited for before they go; it
// may sleep for up to 100 ms first. Logs still open are closed without reporting errors, so a
// caller that wants to hear of them calls the close functions first.
script_player::~script_player() {
    watch_stop_ = true;
    if (watchdog_.joinable()) watchdog_.join();
    if (speaker_log_) std::fclose(speaker_log_);
    if (voice_log_) std::fclose(voice_log_);
}

// A thread of its own, measuring the host's time: the player runs only when on_wait is called, so
// it could not notice a program that has stopped calling. Zero or fewer seconds means no watch,
// and a second call does nothing while a watchdog exists.
void script_player::watch_for_hangs(int seconds) {
    if (seconds <= 0 || watchdog_.joinable()) return;
    watchdog_ = std::thread([this, seconds] {
        using clock = std::chrono::steady_clock;
        uint64_t seen = input_asks_;
        clock::time_point since = clock::now();
        while (!watch_stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const uint64_t now_seen = input_asks_;
            // The time starts again whenever the count of input requests has moved, and also once
            // the script is finished, because then a silent program keeps no lines waiting.
            if (now_seen != seen || lines_done_) {
                seen = now_seen;
                since = clock::now();
            } else if (clock::now() - since >= std::chrono::seconds(seconds)) {
                std::fprintf(stderr,
                             "playdisk: the program has not asked for input for %d s with script "
                             "lines left\n",
                             seconds);
                std::fflush(stderr);
                // Ends the process at once with status 124, without running destructors, since the
                // program may still be running on another thread. Standard error is flushed just
                // before, as this exit need not do it.
                std::_Exit(124);
            }
        }
    });
}

bool script_player::open_speaker_log(const std::string& path, std::string& error) {
    speaker_log_ = std::fopen(path.c_str(), "w");
    if (!speaker_log_) {
        error = "cannot write the speaker log " + path + ": " + std::strerror(errno);
        return false;
    }
    // Kept for the message of close_speaker_log, which may come long after the opening.
    speaker_log_path_ = path;
    return true;
}

void script_player::on_speaker(uint64_t machine_us, unsigned hz) {
    // After the first failed write nothing more is written, so the error kept is the one that
    // started the trouble.
    if (!speaker_log_ || speaker_log_errno_) return;
    int written;
    // One line for each change, in whole milliseconds of machine time: 440 Hz at 1,234,567 us is
    // written as "1234 440", and a frequency of 0 as "off".
    if (hz)
        written = std::fprintf(speaker_log_, "%llu %u\n",
                               static_cast<unsigned long long>(machine_us / 1000), hz);
    else
        written = std::fprintf(speaker_log_, "%llu off\n",
                               static_cast<unsigned long long>(machine_us / 1000));
    // Flushed after each line, so the log is complete up to that point even if the watchdog ends
    // the process. EIO stands in when errno was left at 0, because 0 here means no error.
    if (written < 0 || std::fflush(speaker_log_) != 0) speaker_log_errno_ = errno ? errno : EIO;
}

bool script_player::close_speaker_log(std::string& error) {
    if (!speaker_log_) return true;
    // Closing can fail too, but an error from an earlier write is kept in preference. The pointer
    // is cleared in either case, so the destructor does not close the file a second time.
    if (std::fclose(speaker_log_) != 0 && !speaker_log_errno_)
        speaker_log_errno_ = errno ? errno : EIO;
    speaker_log_ = nullptr;
    if (!speaker_log_errno_) return true;
    error = "cannot write the speaker log " + speaker_log_path_ + ": " +
            std::strerror(speaker_log_errno_);
    return false;
}

bool script_player::open_voice_log(const std::string& path, std::string& error) {
    voice_log_ = std::fopen(path.c_str(), "w");
    if (!voice_log_) {
        error = "cannot write the voice log " + path + ": " + std::strerror(errno);
        return false;
    }
    voice_log_path_ = path;
    return true;
}

void script_player::on_voice(uint64_t machine_us, const uint8_t*, size_t, unsigned,
                             const char* label) {
    // Only remembered here, as the log line also needs the end time and is written by
    // on_voice_end. One voice is kept at a time: another start before the end replaces it.
    voice_start_us_ = machine_us;
    // The dash keeps the third column filled when a voice has no label.
    voice_label_ = label && *label ? label : "-";
}

void script_player::on_voice_end(uint64_t machine_us) {
    if (!voice_log_ || voice_log_errno_) return;
    // Start, end and label on one line: a voice from 1,500,000 to 2,250,000 us labelled "cat"
    // gives "1500 2250 cat".
    const int written = std::fprintf(voice_log_, "%llu %llu %s\n",
                                     static_cast<unsigned long long>(voice_start_us_ / 1000),
                                     static_cast<unsigned long long>(machine_us / 1000),
                                     voice_label_.c_str());
    if (written < 0 || std::fflush(voice_log_) != 0) voice_log_errno_ = errno ? errno : EIO;
}

bool script_player::close_voice_log(std::string& error) {
    if (!voice_log_) return true;
    // Handled like the speaker log: an earlier error is kept, and the cleared pointer guards
    // against a second close.
    if (std::fclose(voice_log_) != 0 && !voice_log_errno_) voice_log_errno_ = errno ? errno : EIO;
    voice_log_ = nullptr;
    if (!voice_log_errno_) return true;
    error = "cannot write the voice log " + voice_log_path_ + ": " + std::strerror(voice_log_errno_);
    return false;
}

size_t script_player::lines_left() const {
    // index_ is the line being played, so it still counts as left. With 5 lines and index_ at 3,
    // two are left, or one when the active line's last key has been taken or its wait has run out.
    if (index_ >= lines_.size()) return 0;
    size_t left = lines_.size() - index_;
    // A line whose input the program took before it ended is done.
    const script_line& l = lines_[index_];
    bool taken = false;
    if (active_ && (l.what == command::key || l.what == command::type))
        taken = key_index_ + 1 == l.keys.size() && machine_.keys_waiting() == 0;
    if (active_ && l.what == command::wait) taken = machine_.time_us() >= target_us_;
    return taken ? left - 1 : left;
}

// The shifts are set before the key so that they are already held when it arrives, and setting
// them to 0 lets go of those of the key before.
void script_player::press(const script_line& l, size_t i) {
    machine_.hold_shifts(i < l.shifts.size() ? l.shifts[i] : 0);
    machine_.press_key(l.keys[i]);
}

// Does the first step of the line at index_ and sets the marks that line_done compares with. A key
// line presses just its first key here; the others follow from line_done as each is taken.
void script_player::start_line() {
    const script_line& l = lines_[index_];
    active_ = true;
    key_index_ = 0;
    phase_ = 0;
    started_us_ = machine_.time_us();
    // Noted before the mouse changes, so that only reads made after the change can count as having
    // seen it.
    reads_mark_ = machine_.mouse_reads();
    switch (l.what) {
        case command::key:
        case command::type: press(l, 0); break;
        case command::mouse: machine_.mouse_move(l.x, l.y); break;
        case command::click:
            machine_.mouse_move(l.x, l.y);
            // The left bit is added to what is already held, so a click between "down right" and
            // "up right" leaves the right button down.
            buttons_ |= 1;
            machine_.mouse_buttons(buttons_);
            break;
        case command::down:
            buttons_ |= l.button;
            machine_.mouse_buttons(buttons_);
            break;
        case command::up:
            buttons_ &= ~l.button;
            machine_.mouse_buttons(buttons_);
            break;
        // Counted in machine time from the start of this line, so it does not depend on how fast
        // the host runs.
        case command::wait: target_us_ = started_us_ + l.ms * 1000; break;
        case command::snap:
        case command::text: {
            std::string error;
            bool written = l.what == command::snap ? write_snapshot(machine_, l.file, error)
                                                   : write_text_dump(machine_, l.file, error);
            // A snapshot that cannot be written is reported with its line number, and the script
            // goes on.
            if (!written)
                std::fprintf(stderr, "playdisk: script line %d: cannot write %s: %s\n", l.number,
                             shown(l.file, 300).c_str(), error.c_str());
            break;
        }
        case command::disk:
            // Scripts count disks from 1 and the list from 0. parse_script has checked the number
            // against the count it was given, so floppies_ must hold at least that many.
            machine_.change_disk(l.drive, floppies_[static_cast<size_t>(l.disk - 1)]);
            break;
        case command::close:
            if (machine_.ask_to_leave()) machine_.power_off();
            break;
    }
}

// Tells whether the active line is finished, but also moves it along: it presses the next key of a
// line and lets go of the button of a click. It is called again at each on_wait until it gives
// true.
bool script_player::line_done() {
    const script_line& l = lines_[index_];
    uint64_t now = machine_.time_us();
    // Without a mouse driver there is nobody to read the mouse, so a mouse line counts as seen at
    // once; with one, it does after two seconds even if unread.
    bool mouse_seen = !machine_.mouse_driver_active() || now - started_us_ >= mouse_hold_limit_us;
    switch (l.what) {
        case command::key:
        case command::type:
            // An empty key buffer means that the last key was taken. Pressing one key at a time
            // keeps a long type line from overfilling the buffer.
            if (machine_.keys_waiting() == 0) {
                if (++key_index_ >= l.keys.size()) return true;
                press(l, key_index_);
                // The limit starts afresh for each key, so a long text may take more than 30 s in
                // all.
                started_us_ = now;
                return false;
            }
            if (now - started_us_ >= key_hold_limit_us) {
                std::fprintf(stderr, "playdisk: script line %d: the program did not take the key\n",
                             l.number);
                // Giving up ends the whole line: its remaining keys are not pressed, and the
                // script continues with the next line.
                return true;
            }
            return false;
        case command::mouse: return mouse_seen || machine_.mouse_reads() > reads_mark_;
        case command::down:
        case command::up: {
            bool down = l.what == command::down;
            // A read alone is not enough; it must also have shown the button in its new state. For
            // 'up', a read that still reports the button as held does not finish the line.
            bool seen = machine_.mouse_reads() > reads_mark_ &&
                        ((machine_.mouse_buttons_read() & l.button) != 0) == down;
            return mouse_seen || seen;
        }
        case command::click: {
            // A click has two halves, pressed in phase 0 and released in phase 1, and each must be
            // seen. Letting go before the press was read could hide the click from a program that
            // polls.
            bool wanted_down = phase_ == 0;
            bool seen = machine_.mouse_reads() > reads_mark_ &&
                        ((machine_.mouse_buttons_read() & 1) != 0) == wanted_down;
            if (!seen && !mouse_seen) return false;
            if (phase_ == 1) return true;
            phase_ = 1;
            buttons_ &= ~1;
            machine_.mouse_buttons(buttons_);
            // The mark and the clock start again for the release, so that the reads which saw the
            // press do not count for it.
            reads_mark_ = machine_.mouse_reads();
            started_us_ = now;
            return !machine_.mouse_driver_active();
        }
        case command::wait: return now >= target_us_;
        case command::close:
            // Done when the program has taken the request (its door's key).
            return machine_.keys_waiting() == 0 || machine_.powered_off() ||
                   now - started_us_ >= key_hold_limit_us;
        // The snap, text and disk commands did all their work in start_line.
        default: return true;
    }
}

// The machine time at which the player next has something to do: 0 for as soon as possible,
// UINT64_MAX for never. Lines waiting for the program to take an input give 0, as that can happen
// at any moment.
uint64_t script_player::next_action_us() const {
    if (stopped_ || log_only_) return UINT64_MAX;
    if (index_ >= lines_.size()) return tail_started_ ? tail_end_us_ : 0;
    if (active_) return lines_[index_].what == command::wait ? target_us_ : 0;
    if (answer_pending_ && lines_[index_].what != command::wait) return settle_until_us_;
    return 0;
}

// The player's engine, run whenever the program waits or polls. Each call finishes the active line
// if it can and starts those after it, until one must wait for the program or the clock; the state
// is kept in members between calls.
void script_player::on_wait(pc::wait_kind kind) {
    // Counted before the early returns, so the watchdog sees the request even when the player has
    // nothing to do. It needs just the number and no other data with it, hence the relaxed order.
    if (kind == pc::wait_kind::key_poll || kind == pc::wait_kind::key_read ||
        kind == pc::wait_kind::mouse_poll)
        input_asks_.fetch_add(1, std::memory_order_relaxed);
    // Should a machine call made from the loop below lead back here, the inner call returns at
    // once; otherwise it could move index_ while the outer one is using it.
    if (in_wait_ || stopped_ || log_only_) return;
    in_wait_ = true;
    // Clears in_wait_ on each way out of the function, of which the loop has several.
    struct reset {
        bool& f;
        ~reset() { f = false; }
    } guard{in_wait_};
    for (;;) {
        if (index_ >= lines_.size()) {
            lines_done_ = true;
            if (!tail_started_) {
                tail_started_ = true;
                tail_end_us_ = machine_.time_us() + tail_us;
            }
            // A program stuck in a key read after the last line would wait for ever, so the
            // machine is switched off at once; otherwise the program gets its last second.
            bool blocked = kind == pc::wait_kind::key_read && machine_.keys_waiting() == 0;
            if (blocked || machine_.time_us() >= tail_end_us_) {
                stopped_ = true;
                machine_.power_off();
            }
            return;
        }
        if (!active_) {
            uint64_t now = machine_.time_us();
            if (answer_pending_ && lines_[index_].what != command::wait) {
                const bool asks_for_input = kind == pc::wait_kind::key_poll ||
                                            kind == pc::wait_kind::key_read ||
                                            kind == pc::wait_kind::mouse_poll;
                // An input finished at 2,000,000 us holds the next line until 2,030,000. From then
                // the first request for input lets it start, and without one it starts at
                // 7,030,000.
                if (now < settle_until_us_) return;
                if (!asks_for_input && now < settle_until_us_ + answer_limit_us) return;
            }
            answer_pending_ = false;
            // The driver's reset puts the pointer in the middle: a mouse line
            // given before the program has reset its mouse would be undone.
            if (is_mouse(lines_[index_].what) && machine_.mouse_driver_active() &&
                !machine_.mouse_reset_seen()) {
                // One is added because 0 means that no wait has begun, and machine time may itself
                // be 0. The same one is added in the next line, so the difference is the plain
                // time waited.
                if (waiting_since_us_ == 0) waiting_since_us_ = now + 1;
                if (now + 1 - waiting_since_us_ < mouse_hold_limit_us) return;
            }
            waiting_since_us_ = 0;
            start_line();
        }
        // Asked directly after the start as well, so that snap, text and disk lines finish in the
        // same call and the loop moves on to the next.
        if (!line_done()) return;
        active_ = false;
        // Set even when the program did not take the input in time, so the next line is held back
        // in that case too.
        if (is_input(lines_[index_].what)) {
            settle_until_us_ = machine_.time_us() + settle_us;
            answer_pending_ = true;
        }
        ++index_;
    }
}

}  // namespace host
