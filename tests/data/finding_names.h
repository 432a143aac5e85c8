// A line's findings written out, for the messages of the table tests.
#pragma once

#include <string>

#include "engine/correction_table.h"
#include "engine/line_corrector.h"

namespace tezora::test {

// " category:'key'" for each finding, in pass order; empty when there is none.
std::string finding_names(const CorrectedLine& out, const Tables& tables);

}  // namespace tezora::test
