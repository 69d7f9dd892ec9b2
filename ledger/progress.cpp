// The stars file, kept in memory until the suite's stars file is shared.
#include "ledger/progress.h"

#include "ledger/state.h"

namespace ledger {

void read_progress() {
    for (uint16_t& s : shop->stars) s = 0;
}

bool write_progress() { return true; }

}  // namespace ledger
