// Errors of the files a run opens, with the system's reason.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "engine/error.h"

namespace tezora {

// `what` followed by the description of errno: "cannot be opened: No such file or directory".
Error file_error(const std::string& file, std::string_view what);

// For a name that holds something other than a regular file, of type `mode`
// (from stat): "is a named pipe (FIFO), not a regular file" followed by `what`.
Error not_a_regular_file(const std::string& file, mode_t mode, std::string_view what);

}  // namespace tezora
