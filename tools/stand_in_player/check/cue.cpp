/*
 * Maps each cue to its wording and a printed line back to its cue, both through CueText, so the
 * two directions cannot drift apart.
 */
#include "stand_in_player/check/cue.h"

namespace stand_in::check {

std::string_view CueText(Cue cue) {
  switch (cue) {
    case Cue::Register:
      return "click your register button";
    case Cue::RegisterAgain:
      return "click your register button again";
    case Cue::Connect:
      return "connect by TCP";
    case Cue::TypeCommand:
      return "type 5000 7 and press Enter";
    case Cue::MoveSeekBar:
      return "move the seek bar";
    case Cue::Disconnect:
      return "disconnect";
    case Cue::ConnectAgain:
      return "connect by TCP again";
  }
  return "";
}

std::optional<Cue> CueOfLine(std::string_view line) {
  // LF goes before CR, since in CR LF the LF is last.
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (!line.starts_with(kCuePrefix)) return std::nullopt;
  line.remove_prefix(kCuePrefix.size());
  for (const Cue cue : {Cue::Register, Cue::RegisterAgain, Cue::Connect, Cue::TypeCommand,
                        Cue::MoveSeekBar, Cue::Disconnect, Cue::ConnectAgain}) {
    // Compares the whole text: "click your register button" also begins the cue that adds "again".
    if (CueText(cue) == line) return cue;
  }
  return std::nullopt;
}

}  // namespace stand_in::check
