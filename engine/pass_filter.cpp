#include "engine/pass_filter.h"

#include <array>
#include <cstdint>
#include <utility>

namespace tezora {

namespace {

// A set of tables, told apart by their matchers' serials and whether their
// filters may use vector instructions (tables never prepared have serial 0
// and no keys).
using Made = std::array<std::pair<std::uint64_t, bool>, kCategoryCount>;

Made made_of(const Tables& tables) {
  Made made;
  for (std::size_t pass = 0; pass < kPassOrder.size(); ++pass) {
    const Matcher& matcher = tables[index_of(kPassOrder[pass])].matcher;
    made[pass] = {matcher.serial, matcher.filter.by_vectors};
  }
  return made;
}

// This thread's filter and the tables it is for (`combined` starts empty,
// letting nothing through).
struct Kept {
  Made made{};
  CharacterFilter combined;
};
thread_local Kept kept;

void keep(const Tables& tables, CharacterFilter combined) {
  for (const CorrectionTable& table : tables) {
    combined.by_vectors = combined.by_vectors && table.matcher.filter.by_vectors;
  }
  kept = {made_of(tables), std::move(combined)};
}

}  // namespace

CharacterFilter combine_keys(const Tables& tables) {
  std::size_t keys = 0;
  for (const CorrectionTable& table : tables) keys += table.keys.size();
  CharacterFilter combined = make_filter(keys);
  for (std::size_t pass = 0; pass < kPassOrder.size(); ++pass) {
    add_keys(combined, tables[index_of(kPassOrder[pass])].keys, static_cast<unsigned>(pass));
  }
  return combined;
}

const CharacterFilter& pass_filter(const Tables& tables) {
  if (made_of(tables) != kept.made) keep(tables, combine_keys(tables));
  return kept.combined;
}

void adopt_pass_filter(const Tables& tables, CharacterFilter combined) { keep(tables, std::move(combined)); }

}  // namespace tezora
