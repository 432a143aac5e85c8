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
// Reads the first line, then creates both output files empty (see
// create_outputs), then writes each corrected line to the corrected file
// before the next line is read. The report is left empty.
// Fails, with the file, the reason and where there is one the line, when the
// input is not a regular file, cannot be read or is not valid UTF-8 (a UTF-16
// file is named as such), when an output cannot be created or written, or
// when a line is too long for the memory there is. An input that is missing,
// not a regular file, unreadable or not UTF-8 in its first line, or whose
// output is the input itself, leaves every file as it was.
std::variant<CheckResult, Error> check_file(const std::string& accepted_path, const Tables& tables);

}  // namespace tezora
