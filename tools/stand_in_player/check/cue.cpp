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

}  // namespace stand_in::check
