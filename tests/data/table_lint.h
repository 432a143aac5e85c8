// The rules every line of a shipped correction table must keep.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tezora::test {

struct Breach {
  std::size_t line;  // 1-based
  std::string reason;
};

// Checks the contents of one table file, read with `separator`: no byte-order
// mark, CR or other line boundary than LF; no white space at either end of a
// line; a separator on every line; no empty, duplicate or shadowed key (an
// earlier key that is its prefix always wins); no key equal to, or part of, its
// replacement; ড় ঢ় য় in replacements only as single code points, and every key
// holding them present in both forms with that same replacement; no Bengali র
// in replacements, and every key holding ৰ followed by its all-র twin with
// the same replacement.
std::vector<Breach> lint_table(std::string_view contents, char separator);

}  // namespace tezora::test
