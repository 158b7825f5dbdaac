/*
 * Turns the command line into the settings that the figures read, starting from the defaults in
 * BenchOptions. Arguments are taken from left to right, so a later one overrides an earlier one,
 * and a bad one throws.
 */
#include "bench_options.h"

#include <windows.h>

#include <stdexcept>
#include <string_view>

#include "win32kit/program_path.h"

namespace qxbench {
BenchOptions ParseOptions(int argc, char** argv) {
  BenchOptions options;
  options.client = win32kit::BesideThisProgram("quillomarex.exe");
  options.peer = win32kit::BesideThisProgram("qxbench_peer.exe");
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--quick") {
      options.lines = 5000;
      options.paneLines = 20000;
      options.fillSeconds = 60;
      options.idleSeconds = 5;
      options.repetitions = 3;
      continue;
    }
    if (option == "--pane-only") {
      options.paneOnly = true;
      continue;
    }
    // From here on an option needs a value, so the two flags above must be handled before this
    // check.
    if (i + 1 >= argc) throw std::runtime_error("missing value after " + std::string(option));
    const std::string value = argv[++i];
    if (option == "--lines") {
      options.lines = std::stoll(value);
    } else if (option == "--pane-lines") {
      options.paneLines = std::stoll(value);
    } else if (option == "--fill-seconds") {
      options.fillSeconds = std::stod(value);
    } else if (option == "--idle-seconds") {
      options.idleSeconds = std::stod(value);
    } else if (option == "--repetitions") {
      options.repetitions = std::stoi(value);
    } else if (option == "--stripped") {
      options.strippedClient = value;
    } else if (option == "--foreign-imports") {
      options.foreignImports = std::stoi(value);
    } else if (option == "--json") {
      options.json = value;
    } else {
      throw std::runtime_error("unknown option " + std::string(option));
    }
  }
  if (options.lines < 2000 || options.paneLines < 2000)
    throw std::runtime_error("--lines and --pane-lines must be at least 2000");
  return options;
}

}  // namespace qxbench
