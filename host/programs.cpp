// SPDX-License-Identifier: GPL-3.0-or-later
// Program names to stubs on the disk, by the disk's layout.
#include "host/programs.h"

#include <cctype>

#include "pc/pc.h"

namespace host {

const art::program_place* suite_program(const std::string& name) {
    std::string lower;
    // The table's names must be in lower case to match, since only `name` is folded. The result
    // points into the table, so nobody frees it.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const art::program_place& p : art::suite_programs)
        if (lower == p.name) return &p;
    return nullptr;
}

std::string program_names() {
    std::string out;
    for (const art::program_place& p : art::suite_programs)
        if (pc::find_program(p.name)) out += (out.empty() ? "" : ", ") + std::string(p.name);
    return out;
}

std::string start_program(pc::machine& machine, const std::string& program) {
    const art::program_place* place = suite_program(program);
    if (!place) return program;
    std::string stub = std::string(1, char('A' + machine.config().start_drive)) + ":\\";
    for (const char* c = place->stub; *c; ++c)
        stub += *c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    // For a stub in the root, "C:\X.COM", the last backslash is at 2 and the directory keeps it:
    // "C:\" is the root, whereas "C:" names only a drive.
    const size_t cut = stub.rfind('\\');
    const std::string dir = stub.substr(0, cut == 2 ? 3 : cut);
    pc::machine* previous = pc::current();
    // The dos_ calls take no machine and work on the current one, so this one is made current and
    // the previous one put back whether or not the stub is found.
    pc::set_current(&machine);
    std::string run = program;
    if (pc::dos_change_directory(dir.c_str()) == 0) {
        const int handle = pc::dos_open(stub.c_str(), pc::open_read);
        if (handle >= 0) {
            pc::dos_close(handle);
            run = stub;
        }
    }
    pc::set_current(previous);
    return run;
}

}  // namespace host
