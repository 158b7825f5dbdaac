/*
 * Turns the command line into an Options value and builds the help text. ParseOptions walks the
 * arguments once, filling fields and counting the sources of steps, and judges combinations only
 * after the walk, so options may come in any order. Bad input ends in a UsageError whose message
 * names what was wrong; steps are only collected here, not parsed. The help text takes the window
 * title, host, port and seek prefix from the player's contract and ends with the demo script
 * itself, so these cannot drift from what they describe.
 */
#include "stand_in_player/options.h"

#include "player/player_contract.h"

#include <charconv>

namespace stand_in {

namespace {

// The longest a cue may wait: a day, as a sleep step.
constexpr double kMaxWaitSeconds = 86400;

// Accepts what from_chars reads as a floating-point number, with no leading blank or plus sign:
// "2.5" gives 2.5 and "1e3" gives 1000.
double WaitSeconds(const std::string& text) {
  double seconds = 0;
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, seconds);
  // The end check refuses a number with something after it, such as "30s", where parsing stops at
  // the s. The test is written as !(seconds > 0) because from_chars also reads "nan", for which
  // every comparison is false: seconds <= 0 would let it through. "inf" is caught by the upper
  // bound.
  if (parsed.ec != std::errc() || parsed.ptr != end || !(seconds > 0) ||
      seconds > kMaxWaitSeconds) {
    throw UsageError("--wait takes SECONDS, more than 0 and at most 86400: " + text);
  }
  return seconds;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  int sources = 0;
  bool checkOptions = false;
  // Takes the argument after the option and moves the loop's own index onto it, so that the loop
  // does not read the value as an option or a step. The value is taken whatever it looks like:
  // "--json --demo" names a file "--demo".
  const auto value = [&](std::size_t& i, const char* what) -> const std::string& {
    // The index has not moved yet, so args[i] is still the option that lacks its value.
    if (i + 1 == args.size()) throw UsageError(args[i] + " needs " + what);
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--check-client") {
      options.checkClient = true;
      ++sources;
    } else if (arg == "--json") {
      options.jsonFile = value(i, "a FILE");
      checkOptions = true;
    } else if (arg == "--wait") {
      options.waitSeconds = WaitSeconds(value(i, "SECONDS"));
      checkOptions = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after a request for help, so a wrong argument later on the line still
      // throws.
      options.help = true;
    } else if (arg == "--demo") {
      options.demo = true;
      ++sources;
    } else if (arg == "--script") {
      options.scriptFile = value(i, "a FILE (or - for standard input)");
      ++sources;
    } else if (arg.starts_with("--")) {
      // Only two dashes mark an unknown option. Something like "-x" falls through to the steps
      // below.
      throw UsageError("unknown option " + arg);
    } else {
      // All steps together are one source, counted at the first of them: "wait-register" "quit"
      // makes sources 1, while "--demo" "quit" makes it 2 and is refused below.
      if (options.steps.empty()) {
        ++sources;
      }
      options.steps.push_back(arg);
    }
  }
  // No source at all is accepted and leaves the defaults. An option given twice counts twice, so
  // "--demo --demo" is refused too.
  if (sources > 1) {
    throw UsageError("give one of --demo, --script FILE, steps or --check-client");
  }
  // Tested after the loop because --check-client may follow the options that depend on it, as in
  // "--wait 5 --check-client".
  if (checkOptions && !options.checkClient) {
    throw UsageError("--json and --wait go with --check-client");
  }
  return options;
}

// The numbers in the option and step descriptions are typed in, not taken from the code: the 30 of
// --wait repeats the default of Options::waitSeconds, and the 255 of send-text stands beside
// player::kMaxAtomText, which ParseStep enforces. Change them together.
std::string UsageText() {
  const std::string seek = player::SEEK_COMMAND_PREFIX;
  // Starting from a std::string makes each + that follows join text; two bare string literals
  // cannot be added.
  return std::string(
             "Usage: stand_in_player [--demo | --script FILE | STEP...]\n"
             "       stand_in_player --check-client [--json FILE] [--wait SECONDS]\n"
             "\n"
             "Stands in for the media player: a window titled \"") +
         player::PLAYER_WINDOW_TITLE +
         "\", which takes\n"
         "registrations and sends notifications, and a TCP control listener on " +
         player::TCP_CONTROL_HOST + ":" + std::to_string(player::TCP_CONTROL_PORT) +
         ".\n"
         "Every event is printed as one line on standard output.\n"
         "\n"
         "  --demo         after the first registration: play state, new media file,\n"
         "                 mode, an OSD text, then a timeline every second\n"
         "  --script FILE  run the steps in FILE, one a line; FILE - reads standard\n"
         "                 input and runs each step as it arrives (there quit ends\n"
         "                 the waits ahead of it, and the end of input ends the\n"
         "                 player after the steps read)\n"
         "  STEP...        run the arguments as steps, one step per argument\n"
         "  --check-client play one session against the client that registers and\n"
         "                 connects, and grade it against the player's contract:\n"
         "                 each line \"ACTION: ...\" asks its user to act; then one\n"
         "                 line per check (PASS, FAIL or SKIPPED) and the counts;\n"
         "                 exit code 0 when every check passed, 1 when one failed\n"
         "                 or was skipped, 2 when it could not check\n"
         "  --json FILE    the check's report as JSON in FILE too\n"
         "  --wait SECONDS how long each ACTION waits (30); then the checks that\n"
         "                 need it are SKIPPED\n"
         "  --help         show this text\n"
         "\n"
         "Steps (blank lines and lines starting with # are skipped):\n"
         "  wait-register         until the latest registered window exists (at once if\n"
         "                        it does)\n"
         "  wait-connect          until a TCP client is connected (at once if one is)\n"
         "  send CODE [ARG]       send the notification CODE with the number ARG (0)\n"
         "  post CODE [ARG]       the same, posted instead of sent\n"
         "  send-text CODE TEXT   send CODE with TEXT (rest of line, at most 255\n"
         "                        characters) in a fresh atom\n"
         "  post-text CODE TEXT   the same, posted instead of sent\n"
         "  sleep MS              wait MS milliseconds\n"
         "  timeline [COUNT]      send timeline 00:00:01, 00:00:02, ... once a second,\n"
         "                        COUNT times or until the player closes\n"
         "  tcp-say [TEXT]        send TEXT (rest of line) as one line to the TCP client\n"
         "  tcp-close             close the TCP connection\n"
         "  quit                  close the window and exit\n"
         "Numbers are decimal (-12) or hexadecimal (0xC000).\n"
         "Without quit the player runs on after the last step until its window closes.\n"
         "\n"
         "TCP: a new connection is greeted; each received line is answered: \"" +
         seek +
         "N\"\nwith the new position, \"bye\" with Bye and a close, anything else as unknown\n"
         "(--check-client answers none).\n"
         "\n"
         "The demo script:\n" +
         kDemoScript;
}

}  // namespace stand_in
