// Where the program's data files are.
#pragma once

#include <filesystem>

namespace tezora {

// `relative_path` joined to the data directory: the installed layout's
// share/tezora-spellchecker/ beside bin/ (Contents/Resources in a macOS
// bundle) when the running program sits in such a layout, otherwise the
// absolute current working directory at the time of the call.
std::filesystem::path resource_path(const std::filesystem::path& relative_path);

}  // namespace tezora
