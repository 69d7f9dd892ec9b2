// The library's warning beep on the PC speaker.
//
// Who calls this: TRACE's file selector (trace/selector.cpp).
#pragma once

void beep();  // 300 Hz for 100 ms
