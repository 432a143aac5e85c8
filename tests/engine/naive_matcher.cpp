/*
 * Walks the text from left to right, replacing the first key in table order that matches at each
 * position and copying one whole character where none does.
 */
#include "naive_matcher.h"

namespace tezora {

PassResult naive_pass(std::string_view text, const CorrectionTable& table) {
  PassResult result;
  std::size_t pos = 0;
  while (pos < text.size()) {
    bool matched = false;
    for (std::uint32_t k = 0; k < table.keys.size(); ++k) {
      const std::string& key = table.keys[k];
      // An empty key would match everywhere without moving pos on, and the loop would not end.
      if (!key.empty() && text.substr(pos, key.size()) == key) {
        result.text += replacement_at(table, k);
        result.found.push_back(k);
        pos += key.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    // Copy one whole character.
    std::size_t length = 1;
    while (pos + length < text.size() && (static_cast<unsigned char>(text[pos + length]) & 0xC0) == 0x80) {
      ++length;
    }
    result.text += text.substr(pos, length);
    pos += length;
  }
  return result;
}

}  // namespace tezora
