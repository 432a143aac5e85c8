// Where the program's data files are.
#pragma once

#include <filesystem>

namespace tezora {

// Where an installed layout keeps the data files of the running program:
// share/tezora-spellchecker/ beside its bin/ folder, or Contents/Resources in a
// macOS bundle; empty when the program sits in neither. The folder may not exist.
std::filesystem::path installed_data_directory();

// `relative_path` joined to the data directory: installed_data_directory()
// when that folder exists, otherwise the absolute current working directory
// at the time of the call.
std::filesystem::path resource_path(const std::filesystem::path& relative_path);

}  // namespace tezora
