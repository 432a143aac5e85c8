/*
 * Decides from the text of a path alone whether it is accepted, and derives both output names from
 * it.
 */
#include "run/file_names.h"

namespace tezora {

namespace {
constexpr std::string_view kExtension = ".txt";
}

bool is_accepted_name(std::string_view path) {
  // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the name.
  std::string_view name = path.substr(path.rfind('/') + 1);
  // A leading full stop marks a hidden file, not an extension.
  std::size_t first = name.find_first_not_of('.');
  if (first == std::string_view::npos) return false;
  std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && dot > first && name.substr(dot) == kExtension;
}

OutputPaths output_paths(std::string_view accepted_path) {
  std::string stem(accepted_path.substr(0, accepted_path.size() - kExtension.size()));
  return {stem + "_spellchecked.txt", stem + "_errorList.txt"};
}

}  // namespace tezora
