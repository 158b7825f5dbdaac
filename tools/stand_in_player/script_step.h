// The steps that drive the stand-in player, one per line of a script, of the
// command line or of standard input. Plain C++ so that the syntax is tested
// on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace stand_in {

enum class StepKind {
  WaitRegister,  // until a client has registered a window that exists
  WaitConnect,   // until a TCP client is connected
  Send,          // WM_PLAYER_NOTIFY code/number, synchronously
  Post,          // WM_PLAYER_NOTIFY code/number, queued
  SendText,      // code/text in a fresh atom, synchronously
  PostText,      // code/text in a fresh atom, queued
  Sleep,         // number milliseconds
  Timeline,      // a timeline atom once a second, number times (0: for ever)
  TcpSay,        // text as one line to the TCP client
  TcpClose,      // end the TCP connection
  Quit,          // close the player's window, which ends the program
};

struct Step {
  StepKind kind = StepKind::Quit;
  std::int64_t code = 0;
  std::int64_t number = 0;
  std::string text;

  bool operator==(const Step&) const = default;
};

// The longest sleep step, one day: longer waits are typing errors, and the
// clock's arithmetic must not overflow.
inline constexpr std::int64_t kMaxSleepMs = 86'400'000;

// A step that cannot be understood; the message says why.
class StepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decimal with an optional minus, or 0x followed by up to 16 hex digits (taken
// as the 64-bit pattern, so that any wParam or lParam can be written).
std::optional<std::int64_t> ParseNumber(std::string_view text);

// One line of a script: nothing for a blank line or a comment (first
// non-blank character '#'), a step, or StepError. A trailing CR is the end
// of the line, so that scripts saved with CR LF read the same.
std::optional<Step> ParseStep(std::string_view line);

}  // namespace stand_in
