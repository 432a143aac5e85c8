#include "run/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "run/file_error.h"

namespace tezora {

namespace {

constexpr const char* kNotWritten = ", so it is not written";

// Why the name `path` cannot be given to a new file, if it cannot.
std::optional<Error> refusal(const std::string& path) {
  struct stat held{};
  errno = 0;
  if (::lstat(path.c_str(), &held) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return file_error(path, "cannot be created");
  }
  if (S_ISLNK(held.st_mode)) return std::nullopt;  // the link is replaced, not followed
  if (!S_ISREG(held.st_mode)) return not_a_regular_file(path, held.st_mode, kNotWritten);
  // A file that could not be written over is not replaced either.
  if (::access(path.c_str(), W_OK) != 0) return file_error(path, "cannot be created");
  return std::nullopt;
}

// A new empty file in the folder of `path`, under a short name of its own,
// so that it can take the place of `path` by a rename.
struct NewFile {
  std::string path;
  Descriptor fd;
};

std::variant<NewFile, Error> create_beside(const std::string& path) {
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  for (unsigned attempt = 0;; ++attempt) {
    NewFile file{folder + ".tezora-new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt), Descriptor()};
    // O_EXCL: only a name that held nothing, never one that something links through.
    file.fd = Descriptor(::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.fd.get() >= 0) return file;
    if (errno != EEXIST) return file_error(path, "cannot be created");
  }
}

}  // namespace

std::variant<Descriptor, Error> create_outputs(const OutputPaths& paths) {
  for (const std::string* path : {&paths.corrected, &paths.report}) {
    if (std::optional<Error> error = refusal(*path)) return *error;
  }
  auto corrected = create_beside(paths.corrected);
  if (Error* error = std::get_if<Error>(&corrected)) return *error;
  NewFile& corrected_file = std::get<NewFile>(corrected);
  auto report = create_beside(paths.report);
  if (Error* error = std::get_if<Error>(&report)) {
    ::unlink(corrected_file.path.c_str());
    return *error;
  }
  NewFile& report_file = std::get<NewFile>(report);

  errno = 0;
  if (::rename(corrected_file.path.c_str(), paths.corrected.c_str()) != 0) {
    Error error = file_error(paths.corrected, "cannot be created");
    ::unlink(corrected_file.path.c_str());
    ::unlink(report_file.path.c_str());
    return error;
  }
  if (::rename(report_file.path.c_str(), paths.report.c_str()) != 0) {
    Error error = file_error(paths.report, "cannot be created");
    ::unlink(report_file.path.c_str());
    return error;
  }
  if (::close(report_file.fd.release()) != 0) return file_error(paths.report, "cannot be created");
  return std::move(corrected_file.fd);
}

}  // namespace tezora
