// The line corrector: seven table passes and five clean-ups on one line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/category.h"
#include "engine/correction_table.h"
#include "engine/table_pass.h"

namespace tezora {

struct CorrectedLine {
  std::string text;                                  // always ends in exactly one LF
  std::array<FindingList, kCategoryCount> found;     // indexed by index_of(Category)
};

// Runs the passes in pass order, each on the output of the one before, then:
// removes trailing white space (the LF included); replaces each pair of
// spaces by one, once, left to right (three spaces become two); turns “ before
// U+09F7, '?' or '!' into that mark followed by ”; appends one LF.
// `line` is one input line, its terminator (if any) normalised to LF.
// Besides the line, a line of any length takes about two texts of its length
// and a fixed amount more.
CorrectedLine correct_line(std::string_view line, const Tables& tables);

// The same, reusing the buffers of `out` (its previous contents are replaced).
void correct_line(std::string_view line, const Tables& tables, CorrectedLine& out);

}  // namespace tezora
