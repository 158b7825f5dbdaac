#include "tcplink/reader_thread.h"

#include <string>
#include <utility>

#include "tcplink/pause.h"

namespace tcplink {
namespace {

constexpr int kWaitSliceMs = 100;
constexpr int kPauseMs = 10;
constexpr char kReadError[] = "Read Error";

}  // namespace

TMyThread::TMyThread(TcpClient& client, LogHandoff& log) : client_(client), log_(log) {}

TMyThread::~TMyThread() { WaitFor(); }

void TMyThread::Resume() {
  // A reader runs once; resuming it again, also after its end, does nothing.
  if (started_) return;
  started_ = true;
  thread_ = std::thread([this] { Run(); });
}

void TMyThread::Terminate() { terminated_ = true; }

bool TMyThread::Terminated() const { return terminated_; }

void TMyThread::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

void TMyThread::Run() noexcept {
  try {
    Execute();
  } catch (...) {
    // Nothing may end the process from the reader's thread: a failure that
    // escaped the body ends the reader as a failed read does.
    try {
      EndAfterFailedRead();
    } catch (...) {
    }
  }
}

void TMyThread::Execute() {
  while (client_.Connected() && !Terminated()) {
    // The GUI thread may have closed the link since the loop test.
    if (client_.Connected()) {
      try {
        std::string line = client_.ReadLn(kWaitSliceMs);
        if (!line.empty()) log_.PostLogLine(std::move(line));
      } catch (...) {
        EndAfterFailedRead();
      }
    }
    // The pause keeps the log at a readable pace when the player floods it.
    Pause(kPauseMs);
  }
}

void TMyThread::EndAfterFailedRead() {
  // Every failure is reported alike; its own text is never shown.
  if (Terminated()) return;
  log_.PostLogLine(kReadError);
  client_.Disconnect();
}

}  // namespace tcplink
