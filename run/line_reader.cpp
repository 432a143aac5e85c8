#include "run/line_reader.h"

#include <cstring>
#include <string_view>

#include "engine/utf8.h"

namespace tezora {

namespace {

// The first LF or CR in [from, stop), or stop. Two memchr calls, each fast
// over a whole line, rather than a test of every byte for both.
const char* first_line_end(const char* from, const char* stop) {
  const auto* lf = static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(stop - from)));
  const char* end = lf != nullptr ? lf : stop;
  const auto* cr = static_cast<const char*>(std::memchr(from, '\r', static_cast<std::size_t>(end - from)));
  return cr != nullptr ? cr : end;
}

// Checks `line` from `checked` (where a character begins) to `until`; on
// success `checked` moves there.
bool check_utf8(std::string_view line, std::size_t& checked, std::size_t until) {
  const std::string_view part = line.substr(checked, until - checked);
  if (first_invalid_utf8(part) != part.size()) return false;
  checked = until;
  return true;
}

// Where the last character of a line that goes on in the next block begins:
// up to three continuation bytes at the end may belong to a character that
// the next block finishes. (Four or more make a fault the check finds before.)
std::size_t last_character_start(std::string_view line) {
  std::size_t start = line.size();
  for (int back = 0; back < 3 && start > 0 && (static_cast<unsigned char>(line[start - 1]) & 0xC0) == 0x80; ++back) {
    --start;
  }
  return start > 0 && sequence_length(static_cast<unsigned char>(line[start - 1])) > 1 ? start - 1 : start;
}

}  // namespace

bool read_block(LineReader& reader) {
  reader.pos = 0;
  reader.end = std::fread(reader.block.data(), 1, reader.block.size(), reader.file);
  return !std::ferror(reader.file);
}

ReadStatus read_line(LineReader& reader, std::string& line) {
  line.clear();
  std::size_t checked = 0;  // the bytes of `line` known to be UTF-8
  for (;;) {
    if (reader.pos == reader.end) {
      if (!read_block(reader)) return ReadStatus::failed;
      if (reader.end == 0) {
        if (line.empty()) return ReadStatus::end_of_file;
        return check_utf8(line, checked, line.size()) ? ReadStatus::line : ReadStatus::invalid_utf8;
      }
    }
    const char* data = reader.block.data();
    const char* stop = data + reader.end;
    const char* hit = first_line_end(data + reader.pos, stop);
    line.append(data + reader.pos, hit);
    reader.pos = static_cast<std::size_t>(hit - data);
    if (hit == stop) {
      if (!check_utf8(line, checked, last_character_start(line))) return ReadStatus::invalid_utf8;
      continue;
    }
    if (!check_utf8(line, checked, line.size())) return ReadStatus::invalid_utf8;
    line.push_back('\n');
    ++reader.pos;
    if (*hit == '\r') {
      // The LF of a CR LF may be the first byte of the next block.
      if (reader.pos == reader.end && !read_block(reader)) return ReadStatus::failed;
      if (reader.pos < reader.end && reader.block[reader.pos] == '\n') ++reader.pos;
    }
    return ReadStatus::line;
  }
}

}  // namespace tezora
