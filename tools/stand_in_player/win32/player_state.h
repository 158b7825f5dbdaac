// What the threads of the stand-in player share: the registered client's
// window, whether a TCP client is connected, the steps still to run, and the
// requests to quit and to stop. Every wait here ends early when the player
// stops, or when a quit read live waits behind it.
#pragma once

#include "stand_in_player/script_step.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace stand_in {

// How a wait ended.
enum class WaitEnd {
  Met,       // what was waited for happened (or the time passed)
  CutShort,  // a quit read live waits behind the step
  Stopped,   // the player stops
};

class PlayerState {
 public:
  void SetTarget(HWND window);
  HWND Target() const;
  void SetConnected(bool connected);

  // Until the window of the latest registration exists: a client that
  // registered and ended leaves a window that is gone.
  WaitEnd WaitForTarget();
  WaitEnd WaitForConnection();
  WaitEnd Pause(std::chrono::milliseconds time);

  void PushStep(Step step);
  // A step read from live input: a quit there is meant now, so every sleep,
  // timeline and wait ahead of it ends at once.
  void PushLiveStep(Step step);
  void EndSteps();
  // The next step, waiting for one; nothing once the steps have ended or the
  // player stops.
  std::optional<Step> NextStep();

  void Stop();

 private:
  // Under the lock, after a wait for what `met` says.
  WaitEnd Ended(bool met) const;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  HWND target_ = nullptr;
  bool connected_ = false;
  std::deque<Step> steps_;
  bool stepsEnded_ = false;
  bool quitAhead_ = false;
  bool stopping_ = false;
};

}  // namespace stand_in
