/*
 * Turns a line's findings into text by looking up each key index, so `tables` must be those the
 * line was corrected with.
 */
#include "tests/data/finding_names.h"

namespace tezora::test {

std::string finding_names(const CorrectedLine& out, const Tables& tables) {
  std::string list;
  for (Category c : kPassOrder)
    for (std::uint32_t key : out.found[index_of(c)])
      list.append(" ")
          .append(category_name(c))
          .append(":'")
          .append(tables[index_of(c)].keys[key])
          .append("'");
  return list;
}

}  // namespace tezora::test
