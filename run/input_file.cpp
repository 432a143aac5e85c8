#include "run/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "run/file_error.h"

namespace tezora {

namespace {
constexpr const char* kOnlyRegular = ": only regular files are checked";
}

std::variant<FileHandle, Error> open_input(const std::string& path) {
  // Looked at before it is opened, since opening a device can itself do
  // something; and looked at again once open, in case the name changed between.
  struct stat named{};
  if (::stat(path.c_str(), &named) != 0) return file_error(path, "cannot be opened");
  if (!S_ISREG(named.st_mode)) return not_a_regular_file(path, named.st_mode, kOnlyRegular);
  // Without O_NONBLOCK, opening a named pipe waits for a writer, for good;
  // on a regular file it changes nothing.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return file_error(path, "cannot be opened");
  struct stat opened{};
  if (::fstat(fd.get(), &opened) != 0) return file_error(path, "cannot be read");
  if (!S_ISREG(opened.st_mode)) return not_a_regular_file(path, opened.st_mode, kOnlyRegular);
  FileHandle file(::fdopen(fd.get(), "rb"));
  if (!file) return file_error(path, "cannot be opened");
  fd.release();
  return file;
}

}  // namespace tezora
