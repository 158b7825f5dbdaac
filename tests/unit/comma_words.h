// A word-break procedure that takes commas for the only delimiters: a word
// begins after each comma.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "logpane/row_wrap.h"

inline std::size_t CommaWords(std::string_view text, std::size_t at,
                              logpane::WordBreakQuestion question) {
  using logpane::WordBreakQuestion;
  if (question == WordBreakQuestion::IsDelimiter) return at < text.size() && text[at] == ',';
  std::size_t to = std::min(at, text.size());
  if (question == WordBreakQuestion::Left) {
    if (to > 0) --to;
    while (to > 0 && text[to - 1] != ',') --to;
    return to;
  }
  while (to < text.size() && text[to] != ',') ++to;
  while (to < text.size() && text[to] == ',') ++to;
  return to;
}
