// SPDX-License-Identifier: GPL-3.0-or-later
// The children's progress as one HTML page: stars, scores, pictures, pages.
#include "host/report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "host/children.h"
#include "host/picture_export.h"
#include "host/settings.h"
#include "host/snapshot.h"
#include "host/user_dirs.h"
#include "lib/stars.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Turns what the suite's programs saved in each child's folder into one HTML string, then prints
// it or puts it in a file. report_command gathers the copies, by child_copies_in for a named
// folder or child_copies_here for this computer, and passes them to report_html, which joins the
// stars, orbit and work sections of each child. The sections read the saved files afresh and share
// no state; a missing or unreadable file becomes a dash or a short sentence, so one bad file does
// not stop the page. File names are compared in small letters throughout, because the PC ignores
// case and the host's disk may not.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Text made fit for HTML, both between tags and inside a quoted attribute, which is why the two
// quote marks are replaced as well. A<B becomes A&lt;B. Apply it once to raw text: a second pass
// would turn the & of &lt; into &amp;. The loop takes unsigned bytes so that the high half is not
// negative and mistaken for control bytes.
std::string escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default:
                // Control bytes and the high half (CP437 from the PC, or a
                // name's UTF-8) are shown as they can be: UTF-8 passes.
                if (c < 0x20 && c != '\n') out += ' ';
                else out += char(c);
        }
    }
    return out;
}

// Each three bytes make 24 bits, written as four digits of six bits. A last group of one or two
// bytes is filled with zero bits and marked with = signs: "Ma" is 4D 61, so n is 4D6100 hex, its
// digits are 19, 22 and 4, and the result is "TWE=". Empty input gives an empty string.
std::string base64(const std::string& bytes) {
    static const char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t comes first because a char may be signed: a byte such as FF would
        // otherwise widen to all ones and spoil the other two bytes of the group.
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 |
                           (i + 1 < bytes.size() ? uint32_t(uint8_t(bytes[i + 1])) << 8 : 0) |
                           (i + 2 < bytes.size() ? uint32_t(uint8_t(bytes[i + 2])) : 0);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// At most `limit` bytes of the file; false when it cannot be read or is larger.
bool read_small_file(const fs::path& path, size_t limit, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.clear();
    std::istreambuf_iterator<char> it(in), end;
    // Reading goes on to one byte past the limit, which is how a file that is too large is noticed
    // without asking for its size. With a limit of 144, a longer file stops at 145 bytes and gives
    // false; the bytes read so far stay in the string, so callers must look at the result first.
    for (; it != end && bytes.size() <= limit; ++it) bytes.push_back(*it);
    return bytes.size() <= limit;
}

// The entry of `dir` named `name` in any case, as the PC finds it.
fs::path entry_in(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    const std::string want = lower(name);
    // An unreadable or missing folder sets ec, so the loop does not run and the empty path is
    // returned. Where two entries differ only in case, the first one the directory gives is taken,
    // and that order is not fixed.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (lower(it->path().filename().string()) == want) return it->path();
    return {};
}

// A folder counts as a copy when it has a menu.exe in any case. The search for children and the
// report both rest on this one test.
bool is_suite_copy(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && !entry_in(folder, "menu.exe").empty();
}

std::string date_of(fs::file_time_type when) {
    // The file clock may count from another epoch than the system clock, so the time is carried
    // over as a distance from now: a file written 60 s before the file clock's now is placed 60 s
    // before the system clock's now. The two clocks are read a moment apart, which matters little
    // in a text that shows minutes.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        when - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::strftime(text, sizeof text, "%e %B %Y, %H:%M", &local);
    std::string out = text;
    // The %e of strftime pads a day of one digit with a blank, so " 5 May" loses its first
    // character here and "15 May" is kept whole.
    return out[0] == ' ' ? out.substr(1) : out;
}

// One program whose stars the report shows. The number of level titles is also the number of
// counts asked of the stars file and of rows in the table, so the titles must match the levels the
// program saves, in order.
struct program_levels {
    const char* program;   // its folder on the disk
    const char* title;     // as the menu shows it
    const char* file;      // its stars file
    const char* magic;
    std::vector<const char*> levels;
};

// The three programs use the same file name, each in its own folder, and the four letters tell one
// program's file from another's. A list of titles must not be longer than lib::stars_max_levels,
// the size of the array stars_section reads the counts into.
const program_levels star_programs[] = {
    {"compass", "COMPASS", "stars.dat", "CMPS",
     {"Follow the clues", "Three clues at a time", "Plan the route", "Eight points"}},
    {"ledger", "LEDGER", "stars.dat", "LDGR", {"Pay it", "Two things", "Change", "Pocket money"}},
    {"phrase", "PHRASE", "stars.dat", "PHRS",
     {"First letter", "Missing letter", "Spell it", "Make a sentence", "My page"}},
};

// The stars tables of one child, side by side: a row for each level.
std::string stars_section(const fs::path& copy) {
    std::string tables;
    for (const program_levels& p : star_programs) {
        std::string rows;
        uint16_t counts[lib::stars_max_levels] = {};
        const int16_t levels = int16_t(p.levels.size());
        const fs::path folder = entry_in(copy, p.program);
        const fs::path file = folder.empty() ? fs::path() : entry_in(folder, p.file);
        std::string bytes;
        // True only when the file was found, is within the size limit and was accepted by the
        // stars library. The order matters: each test needs what the one before it gave. When it
        // is false, each level shows a dash, while a level with no stars in an accepted file shows
        // 0.
        bool kept = !file.empty() && read_small_file(file, lib::stars_file_bytes, bytes) &&
                    lib::stars_from_bytes(reinterpret_cast<const uint8_t*>(bytes.data()),
                                          uint32_t(bytes.size()), p.magic, levels, counts);
        for (int16_t l = 0; l < levels; ++l)
            rows += "<tr><td>" + std::to_string(l + 1) + ". " + p.levels[size_t(l)] +
                    "</td><td class=\"n\">" + (kept ? std::to_string(counts[l]) : "&ndash;") +
                    "</td></tr>\n";
        tables += std::string("<table class=\"stars\"><caption>") + p.title + "</caption>\n" +
                  "<tr><th>Level</th><th>Stars</th></tr>\n" + rows + "</table>\n";
    }
    return "<h3>Stars</h3>\n" + tables +
           "<p class=\"none\">&ndash; : not played yet on this copy.</p>\n";
}

// ORBIT's table: eight scores, then eight names of 14 bytes.
std::string orbit_section(const fs::path& copy) {
    const fs::path folder = entry_in(copy, "orbit");
    const fs::path file = folder.empty() ? fs::path() : entry_in(folder, "qzhigh.dat");
    std::string bytes;
    std::string rows;
    // The table has one exact size, 8 scores of 4 bytes and 8 names of 14, which is 32 + 112 =
    // 144. A file of another size is treated like a missing one, so the offsets below stay inside
    // the string.
    if (!file.empty() && read_small_file(file, 144, bytes) && bytes.size() == 144) {
        for (int k = 0; k < 8; ++k) {
            int32_t score = 0;
            // The score is stored with its lowest byte first and is put together byte by byte, so
            // the host's own byte order does not matter: 2C 01 00 00 gives 300.
            for (int b = 0; b < 4; ++b) score |= int32_t(uint8_t(bytes[size_t(4 * k + b)])) << (8 * b);
            // The names start after the 32 bytes of scores; that of entry 2 is bytes 60 to 73. It
            // ends at its first zero byte, or fills all 14 when there is none.
            std::string name = bytes.substr(size_t(32 + 14 * k), 14);
            name = name.substr(0, name.find('\0'));
            // A score of zero or less is taken as an unused place and gets no row. When no rows
            // are left, the section says that there are no scores yet.
            if (score <= 0) continue;
            rows += "<tr><td class=\"n\">" + std::to_string(score) + "</td><td>" + escaped(name) +
                    "</td></tr>\n";
        }
    }
    if (rows.empty()) return "<h3>ORBIT</h3>\n<p class=\"none\">No scores yet.</p>\n";
    return "<h3>ORBIT</h3>\n<table class=\"orbit\"><caption>Best scores (the names typed in the "
           "game)</caption>\n<tr><th>Score</th><th>Name</th></tr>\n" +
           rows + "</table>\n";
}

// A page of PHRASE: at most six short lines (four rows, a stamp line).
bool phrase_page(const std::string& bytes, std::string& text) {
    // The size, the number of lines and their length are what tells a page from some other text
    // file in the child's folder; work_section leaves out a file that fails here without counting
    // it as damaged.
    if (bytes.empty() || bytes.size() > 4096) return false;
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // A last line without a newline still counts. An empty rest is not added, so a file ending in
    // a newline does not gain a line.
    if (!line.empty()) lines.push_back(line);
    if (lines.size() > 6) return false;
    text.clear();
    for (const std::string& l : lines) {
        // The stamp line is left out of the text before the length test, so it may be longer than
        // 16 characters. It has already been counted among the six lines.
        if (l.rfind("[PICTURE", 0) == 0) continue;
        if (l.size() > 16) return false;
        text += l + "\n";
    }
    return true;
}

// A finished figure with the time its file was last written, kept apart from the HTML so that the
// figures can be sorted before they are joined.
struct made_thing {
    fs::file_time_type when;
    std::string html;
};

// The names of the shipped disk's files, as paths below it in small letters.
std::set<std::string> shipped_names(const std::string& shipped) {
    // An empty set means that no files are taken for shipped ones, which is what happens when the
    // shipped disk is unknown. The names are built in the same way as in work_section, such as
    // "phrase/sample.txt", and must stay so for the two to match.
    std::set<std::string> names;
    std::error_code ec;
    if (shipped.empty() || !fs::is_directory(shipped, ec)) return names;
    for (fs::recursive_directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            names.insert(lower(it->path().lexically_relative(shipped).generic_string()));
    return names;
}

// Pictures and pages, newest first; at most `most` of them, and how many more.
std::string work_section(const fs::path& copy, const std::set<std::string>& shipped) {
    // The colours are looked up once for the whole copy, before the walk, and used for each
    // picture in it.
    const std::array<uint32_t, 16> trace_colours = trace_ega_colours(copy.string());
    std::vector<made_thing> made;
    int unreadable = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(copy, fs::directory_options::none, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // Entries directly in the copy have depth 0, so folders down to depth 6 are entered and
        // one at depth 7 is not. This bounds the walk in a deeply nested folder.
        if (it.depth() > 6) it.disable_recursion_pending();
        const std::string name = it->path().filename().string();
        // Names with a leading dot are passed over, and for a folder the walk must also be told
        // not to enter it: continue alone would skip the folder's own entry but still visit what
        // is inside.
        if (!name.empty() && name[0] == '.') {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        const std::string relative = lower(it->path().lexically_relative(copy).generic_string());
        // The test is by name and place, not by contents: a file under a shipped name is left out
        // of the child's work.
        if (shipped.count(relative)) continue;
        const std::string low = lower(name);
        const bool picture = is_childs_picture(low);
        const bool text = low.size() > 4 && low.compare(low.size() - 4, 4, ".txt") == 0;
        if (!picture && !text) continue;
        std::string bytes;
        // A file over 256 KB is passed over without being counted as unreadable, as is one that
        // cannot be opened. The count below is for pictures that were read but could not be
        // decoded or made into a PNG.
        if (!read_small_file(it->path(), 256 * 1024, bytes)) continue;
        std::string where = relative;
        // The path is shown in capitals, as the PC writes names: "trace/cat.pic" appears as
        // "TRACE/CAT.PIC".
        for (char& c : where) c = char(std::toupper(static_cast<unsigned char>(c)));
        const auto when = fs::last_write_time(it->path(), ec);
        const std::string caption = "<figcaption>" + escaped(where) + "<br>" + date_of(when) +
                                    "</figcaption>";
        if (picture) {
            childs_picture decoded;
            std::string why, png, error;
            if (!decode_childs_picture(std::vector<uint8_t>(bytes.begin(), bytes.end()), low,
                                       trace_colours, decoded, why) ||
                !indexed_png_bytes(square_pixels(decoded), png, error)) {
                ++unreadable;
                continue;
            }
            // The PNG goes into the page itself as base64, so the page can be moved or sent
            // without a folder of pictures beside it.
            made.push_back({when, "<figure><img alt=\"" + escaped(where) +
                                      "\" src=\"data:image/png;base64," + base64(png) + "\">" +
                                      caption + "</figure>\n"});
        } else {
            std::string page;
            if (!phrase_page(bytes, page)) continue;
            made.push_back({when, "<figure class=\"page\"><pre>" + escaped(page) + "</pre>" +
                                      caption + "</figure>\n"});
        }
    }
    // Newest first. Files with the same time keep the order in which the walk found them.
    std::stable_sort(made.begin(), made.end(),
                     [](const made_thing& a, const made_thing& b) { return a.when > b.when; });
    const std::string damaged =
        unreadable == 0 ? ""
                        : "<p class=\"none\">" + std::to_string(unreadable) +
                              (unreadable == 1 ? " picture file could not be read (damaged, or not one of the suite's)."
                                               : " picture files could not be read (damaged, or not the suite's).") +
                              "</p>\n";
    if (made.empty()) return "<p class=\"none\">No pictures or pages yet.</p>\n" + damaged;
    // The cap is on figures put into the page, since each picture is carried inside it. Of 60
    // things made, 48 are shown and the last line speaks of the 12 older ones.
    constexpr size_t most = 48;
    std::string out = "<h3>Pictures and pages, newest first</h3>\n<div class=\"made\">\n";
    for (size_t i = 0; i < made.size() && i < most; ++i) out += made[i].html;
    out += "</div>\n";
    // This 8 belongs with the print rule nth-child(n+9) in page_style, which hides figures from
    // the ninth on; change both together. With 10 figures the printed page says 8 and the screen
    // shows 10.
    if (made.size() > 8)
        out += "<p class=\"print-only none\">Printed: the newest 8; the page on the screen shows " +
               std::to_string(std::min(made.size(), most)) + ".</p>\n";
    if (made.size() > most)
        out += "<p class=\"none\">And " + std::to_string(made.size() - most) +
               " older ones, in the child's folder.</p>\n";
    return out + damaged;
}

// The style is part of the page so that it needs no second file. In print a figure takes 23% of
// the width, so four fit side by side on A4 and the eight printed ones fill two rows.
const char* page_style = R"(<style>
body { font-family: sans-serif; margin: 1.5em; color: #111; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { font-size: 1.4em; border-bottom: 2px solid #336; margin-top: 1.2em; }
h3 { font-size: 1.1em; }
.made { display: flex; flex-wrap: wrap; gap: 1em; }
figure { margin: 0; width: 15em; break-inside: avoid; }
figure img { width: 100%; image-rendering: pixelated; border: 1px solid #999; }
figure.page pre { font-size: 1.1em; border: 1px solid #999; padding: 0.5em; margin: 0; }
figcaption { font-size: 0.85em; color: #444; }
table { border-collapse: collapse; margin: 0.6em 2em 0.6em 0; display: inline-table;
        vertical-align: top; break-inside: avoid; }
caption { text-align: left; font-weight: bold; padding-bottom: 0.3em; }
th, td { border: 1px solid #999; padding: 0.2em 0.6em; text-align: left; }
td.n { text-align: right; }
.none { color: #555; }
h2, h3, caption { break-after: avoid; }
.print-only { display: none; }
@page { size: auto; margin: 12mm; }
@media print {
  body { margin: 0; font-size: 11pt; }
  h2 { margin-top: 0.8em; }
  figure { width: 23%; }
  .made figure:nth-child(n+9) { display: none; }
  .print-only { display: block; }
}
</style>
)";

}  // namespace

std::vector<child_copy> child_copies_in(const std::string& folder) {
    std::vector<child_copy> copies;
    std::error_code ec;
    // The folder itself is tried first, and when it is a copy its subfolders are not searched, as
    // those are the suite's own.
    if (is_suite_copy(folder)) {
        copies.push_back({fs::path(folder).lexically_normal().filename().string(), folder});
        return copies;
    }
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !it->is_directory(ec)) continue;
        // The folder itself comes before the place below a home folder, and the break takes the
        // first that fits, so a child is not listed twice.
        for (const fs::path& p : {it->path(), it->path() / ".local" / "share" / "playdisk"})
            if (is_suite_copy(p)) {
                copies.push_back({name, p.string()});
                break;
            }
    }
    // The order a directory gives is not fixed, so the list is sorted, with capitals and small
    // letters alike: "anna" comes before "Ben".
    std::sort(copies.begin(), copies.end(),
              [](const child_copy& a, const child_copy& b) { return lower(a.name) < lower(b.name); });
    return copies;
}

std::vector<child_copy> child_copies_here() {
    std::vector<child_copy> copies;
    // The children the settings file lists, each with the copy they played on.
    host::settings s;
    std::vector<std::string> warnings;
    // The warnings read_settings collects are not shown here. With no settings path, s keeps its
    // defaults.
    if (const std::string path = settings_path(); !path.empty()) read_settings(path, s, warnings);
    if (!s.children.empty()) {
        // A listed child without a copy yet is still named, so a teacher
        // tells "has not played" from "missing".
        const std::vector<listed_child> played = listed_children(s.children);
        for (const std::string& n : s.children) {
            std::string folder;
            // The folder is filled in only if it still holds a copy. Otherwise it stays empty,
            // which report_html shows as "Not played yet." and count_words counts as waiting.
            for (const listed_child& c : played)
                if (c.name == n && is_suite_copy(c.folder)) folder = c.folder;
            copies.push_back({n, folder});
        }
        return copies;
    }
    const std::string data = user_directory("XDG_DATA_HOME", ".local/share");
    if (data.empty()) return copies;
    const fs::path mine = fs::path(data) / "playdisk";
    // The empty name marks the one unnamed copy: report_html heads it "On this computer" and
    // count_words gives it its own wording.
    if (is_suite_copy(mine)) copies.push_back({"", mine.string()});
    return copies;
}

// "3 children, 2 of them not played yet", or "one copy of the suite".
static std::string count_words(const std::vector<child_copy>& children) {
    if (children.size() == 1 && children[0].name.empty()) return "the one copy of the suite here";
    // Three children with two waiting give "3 children, 2 of them not played yet"; with all three
    // waiting, "3 children, none of them played yet"; a single waiting child gives "1 child, not
    // played yet".
    size_t waiting = 0;
    for (const child_copy& c : children) waiting += c.folder.empty() ? 1 : 0;
    std::string words = std::to_string(children.size()) + (children.size() == 1 ? " child" : " children");
    if (waiting > 0)
        words += ", " + (waiting == children.size() ? std::string(waiting == 1 ? "not" : "none of them")
                                                    : std::to_string(waiting) + " of them not") +
                 " played yet";
    return words;
}

std::string report_html(const std::vector<child_copy>& children, std::time_t now,
                        const std::string& shipped) {
    std::tm local{};
    localtime_r(&now, &local);
    char made[64];
    std::strftime(made, sizeof made, "%e %B %Y, %H:%M", &local);
    // Read once and shared by all the children, since the shipped disk is the same for each.
    const std::set<std::string> suite_files = shipped_names(shipped);
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Playdisk: how the children are doing</title>\n" +
        std::string(page_style) + "</head>\n<body>\n<h1>Playdisk: how the children are doing</h1>\n" +
        "<p>Made " + escaped(made[0] == ' ' ? made + 1 : made) + ": " + count_words(children) +
        ".</p>\n";
    for (const child_copy& c : children) {
        // An empty folder must be tested before the sections are built: as a path it names no
        // copy, and the sections would search it in vain.
        const fs::path copy = c.folder;
        html += "<section class=\"child\">\n<h2>" +
                escaped(c.name.empty() ? "On this computer" : c.name) + "</h2>\n";
        if (c.folder.empty())
            html += "<p>Not played yet.</p>\n";
        else
            html += stars_section(copy) + orbit_section(copy) + work_section(copy, suite_files);
        html += "</section>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}

int report_command(const std::string& file, const std::string& folder) {
    std::error_code ec;
    // A wrong folder name gets its own message, apart from a folder that exists but holds no copy;
    // both end with status 2.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "playdisk: --report: no such folder: %s\n", folder.c_str());
        return 2;
    }
    const std::vector<child_copy> children =
        folder.empty() ? child_copies_here() : child_copies_in(folder);
    if (children.empty()) {
        std::fprintf(stderr, "playdisk: --report: no copy of the suite %s%s\n",
                     folder.empty() ? "on this computer yet" : "in ", folder.c_str());
        return 2;
    }
    const std::string shipped = shipped_disk_folder();
    const std::string html = report_html(children, std::time(nullptr), shipped);
    // The page goes to standard output and messages go to standard error, so a piped page holds
    // nothing else. The flush is checked because a full disk or a closed pipe may show only when
    // the buffer is written out.
    if (file == "-") {
        std::fwrite(html.data(), 1, html.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const std::string path = file.empty() ? "playdisk-report.html" : file;
    std::string why;
    // Asked before anything is created, so a refusal leaves the disk as it was. The empty source
    // says that the page is not made from one particular file.
    if (!may_write_over(path, "", why)) {
        std::fprintf(stderr, "playdisk: --report: %s\n", why.c_str());
        return 1;
    }
    // The page is written beside its final place and then renamed, so an older report stays whole
    // until the new one is complete. The same folder keeps both names on one file system, which
    // rename needs.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << html;
        // Closing comes before the test because the last buffered bytes are written then, and a
        // failure there shows in the stream's state. After a failed write the rename is not tried,
        // and the part file is removed.
        out.close();
        if (!out || std::rename(part.c_str(), path.c_str()) != 0) {
            std::remove(part.c_str());
            std::fprintf(stderr, "playdisk: --report: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "playdisk: the report of %zu %s is in %s\n", children.size(),
                 children.size() == 1 ? "child" : "children", path.c_str());
    return 0;
}

}  // namespace host
