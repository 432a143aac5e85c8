#include "engine/table_pass.h"

namespace tezora {

bool apply_table(std::string_view text, const CorrectionTable& table, std::string& out,
                 FindingList& found) {
  const Matcher& m = table.matcher;
  bool any = false;
  std::size_t copied = 0;
  // Stepping byte by byte is stepping by character: keys are valid UTF-8, so
  // none starts with a continuation byte.
  for (std::size_t pos = 0; pos < text.size();) {
    if (!m.can_start[static_cast<unsigned char>(text[pos])]) {
      ++pos;
      continue;
    }
    std::optional<Match> match = match_at(m, text, pos);
    if (!match) {
      ++pos;
      continue;
    }
    out.append(text, copied, pos - copied);
    out += table.replacements[match->key];
    found.push_back(match->key);
    any = true;
    pos += match->length;
    copied = pos;
  }
  if (any) out.append(text, copied);
  return any;
}

PassResult apply_table(std::string_view text, const CorrectionTable& table) {
  PassResult result;
  if (!apply_table(text, table, result.text, result.found)) result.text = text;
  return result;
}

PassResult replace_bibhokti(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_nottobidhi(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_juktakhyor(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_chandrabindu(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_protyay(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_wrong_words(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_punctuation(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}

}  // namespace tezora
