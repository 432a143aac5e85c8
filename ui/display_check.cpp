/*
 * Decides from environment variables alone, before any toolkit object exists, taking an unset
 * variable as empty and searching the platform name for "xcb" or "wayland" instead of comparing it
 * whole.
 */
#include "ui/display_check.h"

#include <cstdlib>
#include <string_view>

namespace tezora {

namespace {

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool has_display() {
#if defined(__APPLE__) || defined(_WIN32)
  return true;
#else
  const std::string_view platform = variable("QT_QPA_PLATFORM");
  if (!platform.empty() && platform.find("xcb") == std::string_view::npos &&
      platform.find("wayland") == std::string_view::npos) {
    return true;
  }
  return !variable("DISPLAY").empty() || !variable("WAYLAND_DISPLAY").empty();
#endif
}

}  // namespace tezora
