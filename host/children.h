// SPDX-License-Identifier: GPL-3.0-or-later
// The children a parent or teacher lists: each child's own copy of the suite
// in XDG_DATA_HOME/playdisk-children/<Name>, made and kept up to date as the
// single copy is, the "Who is playing?" screen's disk, the child chosen for
// this run, and starting a child afresh.
//
// Who calls this: host/suite.cpp (the choice before the program), host/main.cpp
// (--reset) and host/report.cpp (the copies a report covers).
#pragma once

#include <string>
#include <vector>

namespace host {

// The most children listed (one animal each, none shared) and the longest name.
constexpr size_t max_children = 10;
constexpr size_t max_child_name = 9;

// The names of a "children" line's value, split at commas and trimmed. False
// with `why` said for a name that does not fit, a name given twice (in any
// case) or too many.
bool child_names_from(const std::string& value, std::vector<std::string>& names, std::string& why);

// The folder that holds every child's copy ("" when there is no home).
std::string children_folder();
// A child's own copy ("" when there is no home): the folder there whose name
// is `name` in any capitals (its own spelling kept), else `name`'s.
std::string child_folder(const std::string& name);

// The suite's disk as shipped: the built disk in the build tree, the
// installed one otherwise ("" when neither is found).
std::string shipped_disk();

// The animals, by place: the number of the picture on the picture sheet,
// and its word.
int child_animal(size_t place);
const char* child_animal_word(size_t place);

// Each listed child's animal (a place for child_animal): the one they had
// before, kept in the children's folder; for a name put back, its old one
// only when no child listed last time holds it; else the first that no
// listed child has. So a child keeps their animal while listed.
std::vector<size_t> animals_for(const std::vector<std::string>& names);

// Lays out the "Who is playing?" screen's own small disk (the list and the
// animals' pictures) in the children's folder; its path, or "" with `error`.
std::string who_disk(const std::vector<std::string>& names, const std::string& shipped,
                     std::string& error);

// Makes or brings up to date `name`'s copy from `shipped`; its path, or ""
// when it cannot be made. `note` gets a line for standard error when
// something could not be copied.
std::string child_copy_ready(const std::string& name, const std::string& shipped,
                             std::string& note);

// The child of this run ("" before one is chosen, or with no names listed).
const std::string& chosen_child();
void choose_child(const std::string& name);

// The children the settings file lists with the folder of each copy that
// exists, in the list's order.
struct listed_child {
    std::string name;
    std::string folder;
};
std::vector<listed_child> listed_children(const std::vector<std::string>& names);

// Starts `name` afresh: with `everything`, their whole copy goes (the next
// run makes it anew); otherwise only their stars files (stars.dat in any
// folder of the copy). Only a name of the list, and only inside that child's
// own folder: nothing is followed out of it. False with `error` said, also
// when the child has no folder (nothing to remove).
bool reset_child(const std::vector<std::string>& names, const std::string& name, bool everything,
                 std::string& error, int& removed);

}  // namespace host
