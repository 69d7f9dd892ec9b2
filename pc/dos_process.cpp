// SPDX-License-Identifier: GPL-3.0-or-later
// Programs as DOS processes: the stubs that name a built-in program, exec in
// wait mode with fresh per-run state, exit, and what belongs to the running
// process: the run-time library's generator and the state of libraries linked
// into it.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "pc/dos_drives.h"

namespace pc {

namespace {

constexpr const char* stub_magic = "PLAYDISK PROGRAM ";

bool bare_name(const std::string& s) {
    return !s.empty() && s.find_first_of(":\\/.") == std::string::npos;
}

// The built-in program a stub file names, or null with last_error set.
program_entry program_of_file(machine_impl& m, const std::string& path, std::string& name) {
    int handle = dos_open(path.c_str(), open_read);
    if (handle < 0) return nullptr;
    char line[80] = {};
    int32_t n = dos_read(handle, line, sizeof line - 1);
    dos_close(handle);
    line[n > 0 ? n : 0] = 0;
    line[std::strcspn(line, "\r\n")] = 0;
    size_t magic = std::strlen(stub_magic);
    if (std::strncmp(line, stub_magic, magic) != 0) {
        m.last_error = dos_error_bad_format;
        return nullptr;
    }
    name = line + magic;
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    program_entry entry = find_program(name);
    if (!entry) m.last_error = dos_error_bad_format;
    return entry;
}

// The DOS path of `path` in full ("C:\\TRACE\\TRACE.EXE"), for messages.
std::string full_path(machine_impl& m, const std::string& path) {
    dos_location where;
    if (parse_dos_path(m, path.c_str(), where) != 0) return path;
    return std::string(1, char('A' + where.drive)) + ":\\" +
           join_parts(where.parts, where.parts.size());
}

}  // namespace

std::string exec_failure_text(int error) {
    switch (error) {
        case dos_error_file_not_found:
        case dos_error_path_not_found: return "there is no such file";
        case dos_error_bad_format: return "the file is not a program of this disk";
        case dos_error_no_memory: return "the memory is too small for the program";
        default: return "DOS error " + std::to_string(error);
    }
}

int machine_impl::run_program(const std::string& program) {
    int status = start_program(program);
    // A child that cannot start gives its parent only the error, as DOS does;
    // the cause is shown on the host's standard error so it is never silent.
    if (status < 0 && !processes.empty() && config.echo_output)
        std::fprintf(stderr, "playdisk: cannot start %s: %s\n", full_path(*this, program).c_str(),
                     exec_failure_text(last_error).c_str());
    return status;
}

int machine_impl::start_program(const std::string& program) {
    std::string name;
    program_entry entry = nullptr;
    if (bare_name(program)) {
        name = program;
        entry = find_program(program);
        if (!entry) last_error = dos_error_file_not_found;
    } else {
        entry = program_of_file(*this, program, name);
    }
    if (!entry) return -1;
    if (arena_total < arena_used + program_image_bytes) {
        last_error = dos_error_no_memory;
        return -1;
    }
    arena_used += program_image_bytes;
    processes.emplace_back();
    processes.back().name = name;
    int depth = static_cast<int>(processes.size());
    // As DOS does at exit: the program's files are closed, its memory freed.
    auto end_process = [&](bool commit_files) {
        close_files_of(depth, commit_files);
        voice_program_ended(*this);
        free_blocks_of(depth);
        processes.pop_back();
        arena_used -= program_image_bytes;
    };
    int status = 0;
    try {
        status = entry();
    } catch (const program_exit& e) {
        status = e.status;
    } catch (...) {
        // Switched off (or worse): what the program was writing is dropped.
        end_process(false);
        throw;
    }
    end_process(true);
    last_error = 0;
    unsaved_work = false;
    // A close asked this program to leave and it did, however long it took
    // to answer: the parent is asked next. One that answered "stay" said so
    // (note_leave_refused), and its parent is left alone.
    if (close_depth == static_cast<size_t>(depth)) {
        close_depth = processes.size();
        if (!processes.empty() && keys.size() < key_buffer_size) keys.push_back(leave_key);
    }
    return status & 0xFF;
}

int dos_exec(const char* path) {
    machine_impl& m = at_safe_point();
    if (!path || !*path) {
        m.last_error = dos_error_file_not_found;
        return -1;
    }
    return m.run_program(path);
}

void dos_exit(int status) { throw program_exit{status}; }

int rtl_rand() {
    machine_impl& m = at_safe_point();
    uint32_t& state = m.running_process().rand_state;
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

void* process_library_data(const void* key, void* (*make)(), void (*drop)(void*)) {
    process& p = cur().running_process();
    for (library_data& entry : p.libraries)
        if (entry.key == key) return entry.data.get();
    if (!make || !drop) return nullptr;
    p.libraries.push_back(library_data{key, {make(), drop}});
    return p.libraries.back().data.get();
}

}  // namespace pc
