/*
 * Joins an Error's fields into one line of text.
 */
#include "engine/error.h"

namespace tezora {

std::string describe(const Error& error) {
  std::string text = error.file + ": ";
  if (error.line) text += "line " + std::to_string(*error.line) + ": ";
  return text + error.reason;
}

}  // namespace tezora
