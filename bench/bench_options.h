// How much the bench measures. The full run stays within ten minutes; the
// quick run is for a first look.
#pragma once

#include <string>

namespace qxbench {

struct BenchOptions {
  // Lines logged by notifications before the last 1,000 are timed.
  long long lines = 101000;
  // Lines appended to the pane alone before its last 1,000 are timed.
  long long paneLines = 1000000;
  // Filling stops after this many seconds, and the figures say how far it got.
  double fillSeconds = 240;
  double idleSeconds = 30;
  int repetitions = 5;
  // The log pane's own figures only, without the program.
  bool paneOnly = false;
  std::string client;
  std::string peer;
  std::string strippedClient;
  int foreignImports = -1;
  std::string json;
};

// --quick, --pane-only, --lines N, --pane-lines N, --fill-seconds S, --idle-seconds S,
// --repetitions N,
// --stripped PATH, --foreign-imports N, --json PATH. The programs are found
// beside the bench.
BenchOptions ParseOptions(int argc, char** argv);

}  // namespace qxbench
