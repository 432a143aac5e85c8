// The check run: one input file becomes its corrected file and its findings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/category.h"
#include "engine/correction_table.h"
#include "engine/error.h"

namespace tezora {

// What one category's passes found over a whole file, kept in the form the
// report needs, so memory does not grow with the number of findings.
struct Findings {
  std::uint64_t total = 0;              // every finding, duplicates included
  std::vector<std::uint32_t> distinct;  // key indices, in order of first occurrence
};

struct CheckResult {
  std::string corrected_path;
  std::string report_path;
  std::array<Findings, kCategoryCount> findings;  // indexed by index_of(Category)
};

// Checks the file at `accepted_path` (see is_accepted_name) with `tables`.
// Creates both output files empty, then writes each corrected line to the
// corrected file before the next line is read. The report is left empty.
// Fails, with the file, the reason and for bad bytes the line, when the input
// cannot be read, is not valid UTF-8, or an output cannot be created or written;
// a missing input, or an output that is the input itself, creates no file.
std::variant<CheckResult, Error> check_file(const std::string& accepted_path, const Tables& tables);

}  // namespace tezora
