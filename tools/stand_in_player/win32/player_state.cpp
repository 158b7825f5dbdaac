#include "stand_in_player/win32/player_state.h"

namespace stand_in {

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

bool PlayerState::WaitForTarget() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopping_ || target_ != nullptr; });
  return !stopping_;
}

bool PlayerState::WaitForConnection() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopping_ || connected_; });
  return !stopping_;
}

bool PlayerState::Pause(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  return !changed_.wait_for(lock, time, [this] { return stopping_; });
}

void PlayerState::PushStep(Step step) {
  {
    std::lock_guard lock(mutex_);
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
