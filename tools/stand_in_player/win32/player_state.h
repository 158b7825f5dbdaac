// What the threads of the stand-in player share: the registered client's
// window, whether a TCP client is connected, the steps still to run, and the
// request to stop. Every wait here ends early when the player stops.
#pragma once

#include "stand_in_player/script_step.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace stand_in {

class PlayerState {
 public:
  void SetTarget(HWND window);
  HWND Target() const;
  void SetConnected(bool connected);

  // Each returns false when the player stops first.
  bool WaitForTarget();
  bool WaitForConnection();
  bool Pause(std::chrono::milliseconds time);

  void PushStep(Step step);
  void EndSteps();
  // The next step, waiting for one; nothing once the steps have ended or the
  // player stops.
  std::optional<Step> NextStep();

  void Stop();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  HWND target_ = nullptr;
  bool connected_ = false;
  std::deque<Step> steps_;
  bool stepsEnded_ = false;
  bool stopping_ = false;
};

}  // namespace stand_in
