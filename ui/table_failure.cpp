/*
 * Extends the load error with the places searched, but only when the installed data folder is
 * missing. If that folder is there, the error alone is enough.
 */
#include "ui/table_failure.h"

#include <filesystem>
#include <system_error>

#include "engine/resource_path.h"

namespace tezora {

std::string table_failure_message(const Error& error) {
  std::string message = "cannot load the correction tables: " + describe(error);
  const std::filesystem::path installed = installed_data_directory();
  // With an error_code these filesystem queries report failure through `ec` instead of throwing,
  // so they can't replace the message being built with an exception.
  std::error_code ec;
  if (!installed.empty() && std::filesystem::is_directory(installed, ec)) return message;

  const std::string here = std::filesystem::current_path(ec).string();
  if (installed.empty()) {
    return message + "; they are looked for beside the program only when it sits in bin/ beside " +
           "share/tezora-spellchecker/, and otherwise in the current folder, " + here;
  }
  return message + "; they are looked for beside the program in " + installed.string() +
         ", which does not exist, and then in the current folder, " + here;
}

}  // namespace tezora
