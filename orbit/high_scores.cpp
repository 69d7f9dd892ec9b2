// The table of the eight best scores, its file "qzhigh.dat", and the title
// and high-score screen at the end of every game.
#include "orbit/high_scores.h"

#include "orbit/base.h"

void read_high_scores() {}

void write_high_scores() {}

void high_score_screen() {}
