// Which input names are checked, and what the two output files are called.
#pragma once

#include <string>
#include <string_view>

namespace tezora {

// True when the last path component's extension is exactly ".txt" (case-sensitive).
// Full stops at the start of the component start no extension: ".txt" and
// "..txt" are refused, "archive.tar.txt" is accepted.
bool is_accepted_name(std::string_view path);

struct OutputPaths {
  std::string corrected;  // the stem followed by "_spellchecked.txt"
  std::string report;     // the stem followed by "_errorList.txt"
};

// For an accepted path: its stem (the path without ".txt") with the two suffixes.
OutputPaths output_paths(std::string_view accepted_path);

}  // namespace tezora
