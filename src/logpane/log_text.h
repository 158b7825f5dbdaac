// The log's text with an index of where its lines start. A line ends at CR LF;
// a lone CR or LF is a character of its line. Appending costs what the
// appended bytes cost, whatever the text already holds; an edit elsewhere
// shifts the index of the lines after it. An edit is all or nothing: when an
// allocation fails, text and index stay as they were.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace logpane {

class LogText {
 public:
  const std::string& Text() const { return text_; }
  std::size_t Size() const { return text_.size(); }

  std::size_t LineCount() const { return lineStarts_.size(); }
  std::size_t LineStart(std::size_t line) const { return lineStarts_[line]; }
  // Where the line's text ends, before its CR LF.
  std::size_t LineEnd(std::size_t line) const;
  // The line's text, without its CR LF.
  std::string_view Line(std::size_t line) const {
    return std::string_view(text_).substr(LineStart(line), LineEnd(line) - LineStart(line));
  }
  // The line that holds `offset` (an offset at the end belongs to the last).
  std::size_t LineOf(std::size_t offset) const;
  // True when the text is empty or ends with CR LF.
  bool EndsAtLineStart() const;

  // Replaces the bytes from `start` to `end` (offsets within the text).
  // Throws std::bad_alloc, having changed nothing, when memory runs out.
  void Replace(std::size_t start, std::size_t end, std::string_view insertion);

 private:
  std::string text_;
  std::vector<std::size_t> lineStarts_{0};
};

}  // namespace logpane
