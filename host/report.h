// SPDX-License-Identifier: GPL-3.0-or-later
// How the children are doing, on one page: for each child, the stars of each
// level of COMPASS, LEDGER and PHRASE, ORBIT's best scores, and the pictures
// and pages they made, newest first. One self-contained HTML file (pictures
// inside it), which any browser opens and prints on A4 or Letter.
//
// Who calls this: host/main.cpp (--report) and the web page's host.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace host {

// A child's copy of the suite: their name ("" when the computer has one
// copy, not named) and its folder.
struct child_copy {
    std::string name;
    std::string folder;
};

// The copies in `folder`: the folder itself when it is a copy of the suite,
// otherwise each folder in it that is one, or that holds one where a home
// folder keeps it (.local/share/playdisk), named for that folder; sorted by
// name.
std::vector<child_copy> child_copies_in(const std::string& folder);

// The copies of this computer: the children's (see host/children.h) when
// there are any (each listed child, with folder "" for one who has not
// played yet), else the one copy of the suite.
std::vector<child_copy> child_copies_here();

// The page for `children`, made at `now`. `shipped` is the folder of the
// suite's disk as shipped (its files are nobody's work), "" when unknown.
std::string report_html(const std::vector<child_copy>& children, std::time_t now,
                        const std::string& shipped);

// --report: writes the page to `file` ("" for playdisk-report.html, "-" for
// standard output) for the copies in `folder` ("" for this computer's).
// Returns the exit status: 0, 1 when it cannot be written, 2 when there is
// nothing to report.
int report_command(const std::string& file, const std::string& folder);

}  // namespace host
