/*
 * Passes steps and news between the player's threads under one mutex. Other threads queue steps
 * and record registrations and connections; the step thread takes the steps with NextStep and
 * waits for the rest. One condition variable serves every wait, so each change notifies all
 * waiters and each waiter checks its own condition again.
 */
#include "stand_in_player/win32/player_state.h"

namespace stand_in {

namespace {

// How often a wait for a registration looks whether the registered window
// still exists: nothing tells another process that a window has gone.
constexpr std::chrono::milliseconds kWindowLook{100};

}  // namespace

void PlayerState::SetTarget(HWND window) {
  {
    std::lock_guard lock(mutex_);
    target_ = window;
  }
  changed_.notify_all();
}

HWND PlayerState::Target() const {
  std::lock_guard lock(mutex_);
  return target_;
}

void PlayerState::SetConnected(bool connected) {
  {
    std::lock_guard lock(mutex_);
    connected_ = connected;
  }
  changed_.notify_all();
}

// Stopping outranks a condition met at the same moment, while a registration or connection that is
// there outranks a waiting quit.
WaitEnd PlayerState::Ended(bool met) const {
  if (stopping_) return WaitEnd::Stopped;
  return met ? WaitEnd::Met : WaitEnd::CutShort;
}

WaitEnd PlayerState::WaitForTarget() {
  std::unique_lock lock(mutex_);
  const auto met = [this] { return target_ != nullptr && IsWindow(target_); };
  while (!stopping_ && !quitAhead_ && !met()) changed_.wait_for(lock, kWindowLook);
  return Ended(met());
}

WaitEnd PlayerState::WaitForConnection() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopping_ || quitAhead_ || connected_; });
  return Ended(connected_);
}

WaitEnd PlayerState::Pause(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, time, [this] { return stopping_ || quitAhead_; });
  // quitAhead_ is never cleared, so once a live quit is queued every later pause ends at once too.
  return Ended(!quitAhead_);
}

void PlayerState::PushStep(Step step) {
  {
    std::lock_guard lock(mutex_);
    steps_.push_back(std::move(step));
  }
  changed_.notify_all();
}

void PlayerState::PushLiveStep(Step step) {
  {
    std::lock_guard lock(mutex_);
    // Set under the same lock as the push, so a wait cut short finds the quit already queued.
    if (step.kind == StepKind::Quit) quitAhead_ = true;
    steps_.push_back(std::move(step));
  }
  changed_.notify_all();
}

void PlayerState::EndSteps() {
  {
    std::lock_guard lock(mutex_);
    stepsEnded_ = true;
  }
  changed_.notify_all();
}

std::optional<Step> PlayerState::NextStep() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopping_ || stepsEnded_ || !steps_.empty(); });
  // Stopping drops the steps still queued, while EndSteps lets them run out first.
  if (stopping_ || steps_.empty()) {
    return std::nullopt;
  }
  Step step = std::move(steps_.front());
  steps_.pop_front();
  return step;
}

void PlayerState::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
}

}  // namespace stand_in
