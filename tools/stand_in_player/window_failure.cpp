#include "stand_in_player/window_failure.h"

#include <string_view>

namespace stand_in {

namespace {

struct Explained {
  std::uint32_t error;
  std::string_view text;
};

// The system's error numbers, spelled out here: the core includes no system
// header.
constexpr Explained kExplained[] = {
    // SendMessageTimeout with "abort if hung" fails without an error number.
    {0, "hung: the client's window has not taken its messages for a while"},
    {5, "access denied: the client runs with higher rights, for example as administrator"},
    {87, "invalid parameter"},
    {1400, "window gone: the registered window no longer exists; the client must register again"},
    {1460, "timed out: the client's window did not answer in time; it is busy or hung"},
    {1816, "queue full: the client's thread does not take its messages"},
};

}  // namespace

std::string WindowFailure(std::uint32_t error) {
  std::string text = "error " + std::to_string(error);
  for (const Explained& explained : kExplained) {
    if (explained.error == error) text += " (" + std::string(explained.text) + ")";
  }
  return text;
}

}  // namespace stand_in
