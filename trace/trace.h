// SPDX-License-Identifier: GPL-3.0-or-later
// The robot drawing program, as a program of the machine ("trace").
//
// Its files stand in floors, and a file calls only files below it:
//   main_loop          start-up, the first screen, the command loop, the error branch
//   commands           the command table; Colour, Fill, Pen, Robot, Speed, the
//                      moves and turns, Clear, Quit
//   macro_commands     Edit macro, Record, Play macro, Previous and Next
//   macro_editor,      the mechanisms: the step editor; the picture and macro
//   files, macros,     files (and the Files command); the steps, recording and
//   dialogs, selector, playing; the questions and the colour box; the file
//   robot              selector; the robot and its trail
//   panel              the command panel: its table, choosing, the highlight,
//                      the macro name box, running one command
//   pointer, screen    the pointer; layout, viewports, images, text, step list
//   base, macro_table, the running instance, blocks, data files, fatal errors
//   state              and the refusal beep; the macro bytes; the per-run state
#pragma once

namespace trace {

// Runs TRACE from start-up to the end; the exit status is always 0.
int trace_main();

}  // namespace trace
