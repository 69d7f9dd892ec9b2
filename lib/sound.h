// The library's warning beep on the PC speaker.
#pragma once

void beep();  // 300 Hz for 100 ms
