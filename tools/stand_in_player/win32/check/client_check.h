// A client check: one session of the player's side against whatever client
// registers and connects, with cues for the client's user, gathering the
// facts that the grading judges. Every wait has a limit: a cue's wait, or
// one of the contract's.
#pragma once

#include "player/player_contract.h"
#include "stand_in_player/check/client_link.h"
#include "stand_in_player/check/cue.h"
#include "stand_in_player/check/session_facts.h"
#include "stand_in_player/win32/check/check_window.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace stand_in::check {

struct CheckSettings {
  // How long each cue waits for what it asks.
  std::chrono::milliseconds wait{30000};
  std::uint16_t port = player::TCP_CONTROL_PORT;
};

// What the session tells its user, as it goes.
struct CheckEvents {
  std::function<void(Cue)> cue;
  std::function<void(const std::string&)> note;  // what came
};

class ClientCheck {
 public:
  // Takes the player's port, then its window, as the stand-in does; throws
  // std::runtime_error saying why when either cannot be had.
  explicit ClientCheck(const CheckSettings& settings);

  SessionFacts Run(const CheckEvents& events);

 private:
  void RunWindowSide(SessionFacts& facts);
  void RunTcpSide(SessionFacts& facts);
  // The steps on the first connection: the typed command, the seek bar, the
  // burst and the user's disconnect.
  void RunFirstConnection(ClientConnection& connection, SessionFacts& facts);
  void RunSecondConnection(ClientConnection& connection, SessionFacts& facts);
  // The client's lines from `from` on, as notes.
  void NoteLines(const ClientConnection& connection, std::size_t from);
  Clock::time_point WaitEnd() const { return Clock::now() + settings_.wait; }

  CheckSettings settings_;
  ClientListener listener_;
  CheckWindow window_;
  const CheckEvents* events_ = nullptr;
};

}  // namespace stand_in::check
