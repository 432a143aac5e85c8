// The filters of the seven tables in one, for the line corrector: the table
// of each pass on the bit of its place in pass order, so that one look at
// each character serves all the passes. For the engine's own files.
#pragma once

#include "engine/character_filter.h"
#include "engine/correction_table.h"

namespace tezora {

// The combined filter of `tables`' keys, whatever their matchers.
CharacterFilter combine_keys(const Tables& tables);

// The combined filter of `tables`, made on first use for each set of tables
// on each thread, unless `adopt_pass_filter` was given it there first.
const CharacterFilter& pass_filter(const Tables& tables);

// Keeps `combined`, made by combine_keys from the same tables' keys, as this
// thread's filter for `tables`.
void adopt_pass_filter(const Tables& tables, CharacterFilter combined);

}  // namespace tezora
