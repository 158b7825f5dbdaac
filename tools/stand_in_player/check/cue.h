// The cues of a client check: what the kit asks the client's user to do, one
// line each on standard output, so that a person or a script answers them.
#pragma once

#include <optional>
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

// The cue that a line of the check's output gives (its line end, CR LF or
// LF, may still be on it); nothing for any other line.
std::optional<Cue> CueOfLine(std::string_view line);

}  // namespace stand_in::check
