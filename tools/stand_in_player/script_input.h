// Steps from a stream that arrives over time, such as standard input fed by a
// test through a pipe: every line is handed on whole as soon as its line
// break arrives, however long it is and however the reads cut it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace stand_in {

// Reads with `readSome` (into the buffer, at most the size; 0 at the end of
// the stream) to the end; hands on each line without its LF, and a last line
// that has none.
void ReadLines(const std::function<std::size_t(char* buffer, std::size_t size)>& readSome,
               const std::function<void(const std::string&)>& takeLine);

}  // namespace stand_in
