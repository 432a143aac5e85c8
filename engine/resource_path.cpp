/*
 * Locates data files from the running executable's own path: the folder derived from it is looked
 * up once and kept, and the working directory serves when there is none.
 */
#include "engine/resource_path.h"

#include <system_error>

#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

namespace tezora {

namespace {

std::filesystem::path executable_path() {
  std::error_code ec;
#ifdef __APPLE__
  char buffer[4096];
  uint32_t size = sizeof buffer;
  // A nonzero result means the path does not fit in the buffer.
  if (_NSGetExecutablePath(buffer, &size) == 0) return std::filesystem::canonical(buffer, ec);
  return {};
#else
  return std::filesystem::read_symlink("/proc/self/exe", ec);
#endif
}

}  // namespace

std::filesystem::path installed_data_directory() {
  // A failed lookup leaves this empty, which matches neither layout below.
  const std::filesystem::path exe_dir = executable_path().parent_path();
  // /usr/bin/x gives /usr/share/tezora-spellchecker.
  if (exe_dir.filename() == "bin") return exe_dir.parent_path() / "share" / "tezora-spellchecker";
  if (exe_dir.filename() == "MacOS" && exe_dir.parent_path().filename() == "Contents") {
    return exe_dir.parent_path() / "Resources";
  }
  return {};
}

std::filesystem::path resource_path(const std::filesystem::path& relative_path) {
  // Found once: the program does not move while it runs.
  static const std::filesystem::path installed = [] {
    const std::filesystem::path data = installed_data_directory();
    std::error_code ec;
    // With `ec`, a folder that cannot be examined counts as absent instead of throwing.
    return !data.empty() && std::filesystem::is_directory(data, ec) ? data : std::filesystem::path{};
  }();
  if (!installed.empty()) return installed / relative_path;
  std::error_code ec;
  // If this lookup fails, the result is `relative_path` unchanged.
  return std::filesystem::current_path(ec) / relative_path;
}

}  // namespace tezora
