// A failure to report to the user: which file, what went wrong, and where.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tezora {

struct Error {
  std::string file;                 // the path as given
  std::string reason;               // e.g. "not valid UTF-8"
  std::optional<std::size_t> line;  // 1-based, where the fault has a line
};

// One sentence for a message: "FILE: line N: REASON" (without the line part when there is none).
std::string describe(const Error& error);

}  // namespace tezora
