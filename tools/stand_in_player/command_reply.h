// What the stand-in player says on its TCP control connection.
#pragma once

#include <string>
#include <string_view>

namespace stand_in {

// The first line a new connection receives.
std::string GreetingLine();

struct Reply {
  std::string line;
  bool close = false;  // end the connection after the line
};

// The answer to one received command line: the seek command reports the new
// position, "bye" says goodbye and ends the connection, anything else is named
// as unknown.
Reply ReplyTo(std::string_view command);

}  // namespace stand_in
