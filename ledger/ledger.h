// LEDGER, the shop and account book: its entry point for the machine.
#pragma once

namespace ledger {

int ledger_main();

}  // namespace ledger
