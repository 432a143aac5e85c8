// Errors of the files a run opens, with the system's reason.
#pragma once

#include <string>
#include <string_view>

#include "engine/error.h"

namespace tezora {

// `what` followed by the description of errno: "cannot be opened: No such file or directory".
Error file_error(const std::string& file, std::string_view what);

}  // namespace tezora
