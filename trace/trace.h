// The robot drawing program, as a program of the machine ("trace").
#pragma once

// Runs TRACE from start-up to the end; the exit status is always 0.
int trace_main();
