// Reads a UTF-8 text file one line at a time, through a block buffer of fixed size.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace tezora {

struct LineReader {
  std::FILE* file;  // opened in binary mode, owned by the caller
  std::vector<char> block = std::vector<char>(64 * 1024);
  std::size_t pos = 0;  // next unread byte of `block`
  std::size_t end = 0;  // bytes of `block` that hold data
};

enum class ReadStatus { line, end_of_file, failed, invalid_utf8 };

// Refills the block from the file (empty at the end of the file); false when
// reading fails, with errno set.
bool read_block(LineReader& reader);

// The next line in `line`. LF, CR LF and a lone CR end a line and become one
// LF; no other byte does. The last line keeps no terminator when it has none,
// so "a\r\nb" gives "a\n" and then "b". The bytes are checked to be UTF-8 a
// block at a time, so reading stops in the block that holds the first bad
// byte, however long its line (invalid_utf8: `line` holds the line up to there).
ReadStatus read_line(LineReader& reader, std::string& line);

}  // namespace tezora
