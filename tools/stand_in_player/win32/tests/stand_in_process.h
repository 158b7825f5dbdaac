// The real stand_in_player.exe beside the test program, started as a child
// process with its standard input and output on pipes, so that a test feeds
// it steps and reads its event lines as its users do.
#pragma once

#include "net/socket.h"
#include "win32kit/owners.h"

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace stand_in_testing {

class StandInProcess {
 public:
  // Starts the player with these arguments, one argument each.
  explicit StandInProcess(const std::vector<std::string>& arguments);
  // Ends the player if it still runs: closes its window, or at last kills it.
  ~StandInProcess();
  StandInProcess(const StandInProcess&) = delete;
  StandInProcess& operator=(const StandInProcess&) = delete;

  void WriteInput(std::string_view bytes);
  // The end of the player's standard input.
  void CloseInput();
  // True once the output (standard output and error) holds `part`; false
  // when the time ran out. The default is long enough for the player's start
  // as the first program of a new Wine session on a busy machine (seen to
  // take more than 10 s).
  bool WaitForOutput(std::string_view part, DWORD timeoutMs = 30000);
  // True once `done` holds for the output; false when the time ran out.
  bool WaitForOutputWhere(const std::function<bool(const std::string&)>& done,
                          DWORD timeoutMs = 30000);
  // True once the output has not grown for `quietMs`: the player waits for
  // something. False when the time ran out first.
  bool WaitForQuietOutput(DWORD quietMs, DWORD timeoutMs = 30000);
  // Everything the player has written so far; once WaitForExit has seen it
  // end, everything it wrote.
  std::string Output() const;
  // The last bytes of the output, for a failure's message.
  std::string OutputTail() const;
  // The exit code, or nothing while the player still runs after `timeoutMs`.
  // Once the player has ended, Output() holds all it wrote.
  std::optional<DWORD> WaitForExit(DWORD timeoutMs);
  // The player's window, found by its title in this process.
  HWND Window() const;
  // A client of the player's control port, once the player says it listens;
  // an empty socket when it does not or the connect fails.
  net::Socket ConnectClient();

 private:
  bool Ended(DWORD timeoutMs) const;
  void ReadOutput();
  void MarkDrained();

  win32kit::Handle process_;
  DWORD processId_ = 0;
  win32kit::Handle input_;
  win32kit::Handle output_;
  win32kit::Handle stopReading_;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable grown_;
  std::string text_;
  // The reader has taken the pipe's last byte after the player ended, or has
  // stopped.
  bool drained_ = false;
};

// A file in the temporary folder that is deleted with this object.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string_view content);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace stand_in_testing
