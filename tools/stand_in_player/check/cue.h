// The cues of a client check: what the kit asks the client's user to do, one
// line each on standard output, so that a person or a script answers them.
#pragma once

#include <string_view>

namespace stand_in::check {

enum class Cue {
  Register,
  RegisterAgain,
  Connect,
  TypeCommand,
  MoveSeekBar,
  Disconnect,
  ConnectAgain,
};

// Every cue line begins with this.
inline constexpr std::string_view kCuePrefix = "ACTION: ";

// What the cue asks the user to type.
inline constexpr std::string_view kTypedCommand = "5000 7";

// The cue's line without its prefix, e.g. "click your register button".
std::string_view CueText(Cue cue);

}  // namespace stand_in::check
