#include "run/line_reader.h"

#include <algorithm>

namespace tezora {

bool read_block(LineReader& reader) {
  reader.pos = 0;
  reader.end = std::fread(reader.block.data(), 1, reader.block.size(), reader.file);
  return !std::ferror(reader.file);
}

ReadStatus read_line(LineReader& reader, std::string& line) {
  line.clear();
  for (;;) {
    if (reader.pos == reader.end) {
      if (!read_block(reader)) return ReadStatus::failed;
      if (reader.end == 0) return line.empty() ? ReadStatus::end_of_file : ReadStatus::line;
    }
    const char* data = reader.block.data();
    const char* stop = data + reader.end;
    const char* hit =
        std::find_if(data + reader.pos, stop, [](char c) { return c == '\n' || c == '\r'; });
    line.append(data + reader.pos, hit);
    reader.pos = static_cast<std::size_t>(hit - data);
    if (hit == stop) continue;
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
