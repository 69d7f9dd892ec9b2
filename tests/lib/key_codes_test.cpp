// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' named keys are the codes the keyboard table gives.
#include "lib/key_codes.h"

#include <gtest/gtest.h>

#include "pc/key_names.h"

TEST(key_codes, every_named_key_is_what_the_keyboard_gives_for_it) {
    for (const lib::key::named_key& k : lib::key::all)
        EXPECT_EQ(pc::key_code_for_name(k.script_name), k.code) << k.script_name;
}
