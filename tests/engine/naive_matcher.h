// The table pass done the obvious way, to check the prepared matcher against.
#pragma once

#include <string_view>

#include "engine/correction_table.h"
#include "engine/table_pass.h"

namespace tezora {

// Tries every key at every character position; the lowest table index wins.
PassResult naive_pass(std::string_view text, const CorrectionTable& table);

}  // namespace tezora
