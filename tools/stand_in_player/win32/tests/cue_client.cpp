// A client of the player that takes the client check's cues from its
// standard input, as a person reading the check's output would, and acts on
// each at once (the client double, keeping every rule). Everything it reads
// it passes on to its standard output, so the check's report can be read
// after it:
//   stand_in_player --check-client | cue_client
#include "stand_in_player/check/cue.h"
#include "stand_in_player/script_input.h"
#include "stand_in_player/win32/tests/client_double.h"

#include <windows.h>

#include <cstdio>
#include <exception>

int main() {
  try {
    stand_in_testing::ClientDouble client(stand_in_testing::Fault::None);
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    stand_in::ReadLines(
        [input](char* buffer, std::size_t size) -> std::size_t {
          DWORD count = 0;
          if (!ReadFile(input, buffer, static_cast<DWORD>(size), &count, nullptr)) return 0;
          return count;
        },
        [&](std::string line) {
          if (line.ends_with('\r')) line.pop_back();
          std::fputs((line + "\n").c_str(), stdout);
          std::fflush(stdout);
          if (const auto cue = stand_in::check::CueOfLine(line)) client.Act(*cue);
        });
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cue_client: %s\n", error.what());
    return 1;
  }
  return 0;
}
