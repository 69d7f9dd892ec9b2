// SPDX-License-Identifier: GPL-3.0-or-later
// The display adapter inside the machine: video memory, the adapter's ports,
// the modes the BIOS sets, retrace timing and the picture as shown.
//
// Who calls this: the machine (pc/machine.cpp routes ports 0x3B0..0x3DF and
// memory 0xA0000..0xBFFFF here; the video BIOS sets modes through set_mode) and
// the renderer. Programs reach it only through pc.h.
#pragma once

#include <memory>

#include "pc/video_adapter.h"

namespace pc {

// The adapter for a machine's configuration (none gives an adapter with no
// memory and no ports: the BIOS reports it and programs find no graphics).
std::unique_ptr<video_adapter> make_video_adapter(adapter_kind kind);

}  // namespace pc
