/*
 * Turns a byte stream into lines, with the line under way and a waiting CR carried from one
 * receive to the next.
 */
#include "stand_in_player/check/command_lines.h"

#include <utility>

namespace stand_in::check {

void CommandLines::Finish(LineEnd end, std::vector<Command>& lines) {
  line_.end = end;
  // Leaves an empty line_ for the next line.
  lines.push_back(std::exchange(line_, Command{}));
}

std::vector<Command> CommandLines::Feed(std::string_view bytes) {
  std::vector<Command> lines;
  for (const char byte : bytes) {
    if (crWaiting_) {
      crWaiting_ = false;
      if (byte == '\n') {
        Finish(LineEnd::CrLf, lines);
        continue;
      }
      // The byte itself is still to be handled: "a", CR, CR, LF gives "a" ended by CR alone, then
      // an empty line ended by CR LF.
      Finish(LineEnd::CrAlone, lines);
    }
    if (byte == '\r') {
      crWaiting_ = true;
    } else if (byte == '\n') {
      Finish(LineEnd::LfAlone, lines);
    } else {
      if (line_.text.size() < kKeptCommandBytes) line_.text += byte;
      // Counts on past the 256 bytes kept.
      ++line_.length;
    }
  }
  return lines;
}

std::optional<Command> CommandLines::Quiet() {
  if (!crWaiting_) return std::nullopt;
  crWaiting_ = false;
  std::vector<Command> lines;
  Finish(LineEnd::CrAlone, lines);
  return lines.front();
}

std::optional<Command> CommandLines::End() {
  if (!Pending()) return std::nullopt;
  std::vector<Command> lines;
  Finish(crWaiting_ ? LineEnd::CrAlone : LineEnd::NoneBeforeClose, lines);
  crWaiting_ = false;
  return lines.front();
}

}  // namespace stand_in::check
