// Splits what a client sends into its command lines for grading. The player
// ends a line only at CR LF; here an LF alone and a CR alone end a line too,
// so that a client that ends its lines so is told so, and its commands are
// still graded one by one instead of as one endless line.
#pragma once

#include "stand_in_player/check/session_facts.h"

#include <optional>
#include <string_view>
#include <vector>

namespace stand_in::check {

class CommandLines {
 public:
  // Adds received bytes; returns the lines they completed. A CR is judged by
  // the byte after it, also when that byte comes in a later receive.
  std::vector<Command> Feed(std::string_view bytes);
  // The client has sent nothing for a while: a CR that waits for its LF is
  // taken as a CR alone (a client sends its CR LF in one piece).
  std::optional<Command> Quiet();
  // The connection has ended: a line under way ends there.
  std::optional<Command> End();
  // Bytes of a line under way, whose end has not come (a CR waiting for its
  // LF counts).
  bool Pending() const { return line_.length > 0 || crWaiting_; }

 private:
  void Finish(LineEnd end, std::vector<Command>& lines);

  Command line_;
  bool crWaiting_ = false;
};

}  // namespace stand_in::check
