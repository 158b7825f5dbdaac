/*
 * Makes the texts for the control connection without touching a socket: a greeting, and for one
 * command line a reply that may ask to hang up.
 */
#include "stand_in_player/command_reply.h"

#include "player/player_contract.h"

#include <charconv>
#include <cstdint>

namespace stand_in {

std::string GreetingLine() {
  return std::string("Welcome to the ") + player::PLAYER_WINDOW_TITLE + " stand-in. Say \"" +
         player::SEEK_COMMAND_PREFIX + "N\" to seek to N, \"bye\" to hang up.";
}

Reply ReplyTo(std::string_view command) {
  const std::string_view prefix = player::SEEK_COMMAND_PREFIX;
  if (command.starts_with(prefix)) {
    const std::string_view argument = command.substr(prefix.size());
    std::uint32_t position = 0;
    const auto [end, error] =
        std::from_chars(argument.data(), argument.data() + argument.size(), position);
    // The whole argument must be a decimal number that fits 32 bits: "12x" stops before its end,
    // "-1" is no unsigned number and 4294967296 is out of range.
    if (argument.empty() || error != std::errc() || end != argument.data() + argument.size()) {
      return {"Bad seek position: " + std::string(argument)};
    }
    return {"Position: " + std::to_string(position)};
  }
  if (command == "bye") {
    return {"Bye", true};
  }
  if (command.empty()) {
    return {"Empty command"};
  }
  return {"Unknown command: " + std::string(command)};
}

}  // namespace stand_in
