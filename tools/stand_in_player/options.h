// The stand-in player's command line.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace stand_in {

struct Options {
  bool help = false;
  bool demo = false;
  std::string scriptFile;          // "-" reads steps from standard input as they come
  std::vector<std::string> steps;  // one step per argument
  // --check-client: grade the client that registers and connects.
  bool checkClient = false;
  std::string jsonFile;     // where the check's report goes as JSON, if anywhere
  double waitSeconds = 30;  // how long each of the check's cues waits
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program name. At most one source of steps: --demo,
// --script FILE, or steps as arguments; or --check-client, with --json FILE
// and --wait SECONDS only there.
Options ParseOptions(const std::vector<std::string>& args);

// What --help prints.
std::string UsageText();

// The script that --demo runs.
inline constexpr char kDemoScript[] =
    "wait-register\n"
    "send 1000 3\n"
    "post-text 1800 C:\\Media\\Stand-in demo.avi\n"
    "send 1300 1\n"
    "send-text 1200 Stand-in player demo\n"
    "timeline\n";

}  // namespace stand_in
