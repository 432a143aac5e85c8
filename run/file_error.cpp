#include "run/file_error.h"

#include <cerrno>
#include <cstring>

namespace tezora {

Error file_error(const std::string& file, std::string_view what) {
  std::string reason(what);
  if (errno != 0) reason += std::string(": ") + std::strerror(errno);
  return {file, reason, std::nullopt};
}

}  // namespace tezora
