/*
 * Takes a client's registrations in a window and hands them to the thread that runs the check. The
 * constructor starts a thread and waits until Run has made the window or failed; Run's message
 * loop then drives HandleMessage, which passes each registration to Record. The list and the
 * target are shared under mutex_, and changed_ wakes whoever waits for them. The destructor posts
 * WM_CLOSE, which ends the loop, and joins the thread.
 */
#include "stand_in_player/win32/check/check_window.h"

#include "player/player_contract.h"
#include "stand_in_player/window_failure.h"
#include "win32kit/base_window.h"
#include "win32kit/bounded_send.h"
#include "winmsg/win32/atom_text.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace stand_in::check {

namespace {

// A client that registers without end is graded on its first ones.
constexpr std::size_t kKeptRegistrations = 16;

// A class brush given as a system colour must be the colour's index plus one.
constexpr win32kit::WindowClassLook kLook{"StandInCheckWindow",
                                          reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)};

// The code of a notification that carries nothing, which costs the client no
// atom: the one the player sends while a registration waits.
constexpr player::NotifyCode PlainCode() {
  for (const player::Notification& notification : player::kNotifications) {
    if (notification.kind == player::ArgumentKind::None) return notification.code;
  }
  // Used when no notification has the kind None; the table must not be empty.
  return player::kNotifications.front().code;
}

Arrival HowItArrived() {
  // Tells of the message being handled at this moment, so it has to be called from within the
  // handler. A posted message has none of these flags.
  const DWORD how = InSendMessageEx(nullptr);
  if ((how & (ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0) return Arrival::SentWithoutWaiting;
  return (how & ISMEX_SEND) != 0 ? Arrival::Sent : Arrival::Posted;
}

}  // namespace

class CheckWindow::RegistrationWindow
    : public win32kit::BaseWindow<CheckWindow::RegistrationWindow> {
 public:
  // Must run on the thread that runs the message loop, since a window's messages go to the thread
  // that created it.
  explicit RegistrationWindow(CheckWindow& check) : check_(check) {
    if (CreateBaseWindow(kLook, 0, player::PLAYER_WINDOW_TITLE, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                         CW_USEDEFAULT, 480, 120) == nullptr) {
      throw std::runtime_error("cannot create the player window: error " +
                               std::to_string(GetLastError()));
    }
    ShowWindow(Window(), SW_SHOWNORMAL);
  }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case player::WM_PLAYER_REGISTER:
        OnRegister(wParam, lParam);
        return 0;
      case WM_DESTROY:
        // Makes GetMessageA return 0 in Run, so that the thread ends and the destructor's join
        // returns.
        PostQuitMessage(0);
        return 0;
    }
    return DefaultHandling(message, wParam, lParam);
  }

  LRESULT HandleFailure(UINT message, std::exception_ptr) noexcept {
    // FALSE for WM_NCCREATE makes the creation fail, which the constructor then reports.
    return message == WM_NCCREATE ? FALSE : 0;
  }

 private:
  void OnRegister(WPARAM wParam, LPARAM lParam) {
    Registration registration;
    registration.arrival = HowItArrived();
    registration.wParam = wParam;
    registration.lParam = lParam;
    // The registration atom is the player's to delete once read.
    registration.caption = winmsg::ReadAtomText(LOWORD(wParam));
    // An empty title would match any untitled window.
    HWND named =
        registration.caption.empty() ? nullptr : FindWindowA(nullptr, registration.caption.c_str());
    // A caption equal to the player's own title finds this very window, which must become neither
    // the target nor the receiver of a notification.
    if (named == Window()) {
      registration.window = CaptionWindow::Player;
      named = nullptr;
    } else if (named != nullptr) {
      registration.window = CaptionWindow::Found;
    }
    // The player may notify before it returns from a registration; the
    // client still waits in its send then.
    if (named != nullptr && registration.arrival == Arrival::Sent) {
      const win32kit::BoundedSendResult sent = win32kit::TrySendBounded(
          named, player::WM_PLAYER_NOTIFY, PlainCode(), 0, player::kNotifyAnswerMs);
      // An empty text means that the notification went through.
      registration.meanwhile = sent.result ? "" : WindowFailure(sent.error);
    }
    // Recorded after the send above, so the check wakes up when that notification is over.
    check_.Record(std::move(registration), named);
  }

  CheckWindow& check_;
};

CheckWindow::CheckWindow() {
  // Has to come before the thread starts, or it could find this object's own window.
  if (FindWindowA(nullptr, player::PLAYER_WINDOW_TITLE) != nullptr) {
    throw std::runtime_error(std::string("a window titled \"") + player::PLAYER_WINDOW_TITLE +
                             "\" exists already, most likely a stand-in left running or the "
                             "player; close it (under Wine: wineserver -k with its WINEPREFIX) "
                             "and start again");
  }
  thread_ = std::thread([this] { Run(); });
  std::unique_lock lock(mutex_);
  // The condition also covers a thread that was ready before this wait began.
  changed_.wait(lock, [this] { return started_; });
  if (window_ == nullptr) {
    lock.unlock();
    // The destructor does not run when a constructor throws, and destroying a thread not yet
    // joined would end the program.
    thread_.join();
    throw std::runtime_error(failure_);
  }
}

CheckWindow::~CheckWindow() {
  // Posted because a window can be destroyed only by the thread that created it.
  PostMessageA(window_, WM_CLOSE, 0, 0);
  thread_.join();
}

void CheckWindow::Run() {
  std::unique_ptr<RegistrationWindow> window;
  try {
    window = std::make_unique<RegistrationWindow>(*this);
  } catch (const std::exception& error) {
    // Written without the lock: the constructor reads it after it has seen started_ under the
    // mutex.
    failure_ = error.what();
  }
  {
    std::lock_guard lock(mutex_);
    window_ = window ? window->Window() : nullptr;
    started_ = true;
  }
  changed_.notify_all();
  // Without a window nothing would post the quit message, and the loop would wait forever.
  if (!window) return;
  MSG message;
  // 0 means quit and -1 an error; both end the loop.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void CheckWindow::Record(Registration registration, HWND named) {
  {
    std::lock_guard lock(mutex_);
    if (registrations_.size() < kKeptRegistrations) {
      registrations_.push_back(std::move(registration));
    }
    // Updated even when the list is full, so the target stays the latest window named.
    if (named != nullptr) target_ = named;
  }
  changed_.notify_all();
}

// The list stops at kKeptRegistrations, so a larger `count` would just wait for the deadline.
bool CheckWindow::WaitForRegistrations(std::size_t count, Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  return changed_.wait_until(lock, deadline, [&] { return registrations_.size() >= count; });
}

std::vector<Registration> CheckWindow::Registrations() const {
  std::lock_guard lock(mutex_);
  return registrations_;
}

HWND CheckWindow::Target() const {
  std::lock_guard lock(mutex_);
  return target_;
}

}  // namespace stand_in::check
