// SPDX-License-Identifier: GPL-3.0-or-later
// PHRASE, letters, words and sentences: its entry point for the machine.
#pragma once

namespace phrase {

int phrase_main();

}  // namespace phrase
