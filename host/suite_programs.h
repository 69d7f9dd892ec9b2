// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's programs this build has, registered with the machine under
// their names. A header, as each front end's executable (the command, the web
// page) says with PLAYDISK_HAVE_<NAME> which programs it is built with.
//
// Who calls this: host/main.cpp and host/web/web_main.cpp, once at start.
#pragma once

#include "pc/machine.h"

#ifdef PLAYDISK_HAVE_MENU
#include "menu/menu.h"
#endif
#ifdef PLAYDISK_HAVE_TRACE
#include "trace/trace.h"
#endif
#ifdef PLAYDISK_HAVE_ORBIT
#include "orbit/orbit.h"
#endif
#ifdef PLAYDISK_HAVE_INKPOT
#include "inkpot/inkpot.h"
#endif
#ifdef PLAYDISK_HAVE_COMPASS
#include "compass/compass.h"
#endif
#ifdef PLAYDISK_HAVE_LEDGER
#include "ledger/ledger.h"
#endif
#ifdef PLAYDISK_HAVE_PHRASE
#include "phrase/phrase.h"
#endif
#ifdef PLAYDISK_HAVE_WHO
#include "who/who.h"
#endif

namespace host {

inline void register_suite_programs() {
#ifdef PLAYDISK_HAVE_MENU
    pc::register_program("menu", menu::menu_main);
#endif
#ifdef PLAYDISK_HAVE_TRACE
    pc::register_program("trace", trace::trace_main);
#endif
#ifdef PLAYDISK_HAVE_ORBIT
    pc::register_program("orbit", orbit::orbit_main);
#endif
#ifdef PLAYDISK_HAVE_INKPOT
    pc::register_program("inkpot", inkpot::inkpot_main);
#endif
#ifdef PLAYDISK_HAVE_COMPASS
    pc::register_program("compass", compass::compass_main);
#endif
#ifdef PLAYDISK_HAVE_LEDGER
    pc::register_program("ledger", ledger::ledger_main);
#endif
#ifdef PLAYDISK_HAVE_PHRASE
    pc::register_program("phrase", phrase::phrase_main);
#endif
#ifdef PLAYDISK_HAVE_WHO
    pc::register_program("who", who::who_main);
    pc::register_program("names", who::names_main);
#endif
}

}  // namespace host
