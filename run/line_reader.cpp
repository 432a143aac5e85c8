#include "run/line_reader.h"

#include <cstring>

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

}  // namespace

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
    const char* hit = first_line_end(data + reader.pos, stop);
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
