#include "stand_in_player/win32/notifier.h"

#include "player/player_contract.h"
#include "stand_in_player/text_format.h"
#include "stand_in_player/window_failure.h"
#include "win32kit/bounded_send.h"
#include "win32kit/owners.h"

namespace stand_in {

namespace {

struct Outcome {
  bool delivered;
  std::string text;  // ends the message's log line
};

// A client that takes longer than the kit's send limit over one notification
// is reported as not answering; the script goes on.
Outcome Deliver(HWND target, Delivery delivery, std::int64_t code, LPARAM argument) {
  const auto wParam = static_cast<WPARAM>(code);
  if (delivery == Delivery::Post) {
    if (PostMessageA(target, player::WM_PLAYER_NOTIFY, wParam, argument) != 0) {
      return {true, "posted"};
    }
    return {false, "failed: " + WindowFailure(GetLastError())};
  }
  if (const auto result =
          win32kit::SendBounded(target, player::WM_PLAYER_NOTIFY, wParam, argument)) {
    return {true, "result=" + std::to_string(*result)};
  }
  return {false, "failed: " + WindowFailure(GetLastError())};
}

std::string Head(Delivery delivery, std::int64_t code) {
  return std::string(delivery == Delivery::Send ? "send" : "post") +
         " code=" + std::to_string(code);
}

bool HaveTarget(EventLog& log, HWND target, Delivery delivery, std::int64_t code) {
  if (target == nullptr) {
    log.Add(Head(delivery, code) + ": no client registered");
  }
  return target != nullptr;
}

}  // namespace

void NotifyNumber(EventLog& log, HWND target, Delivery delivery, std::int64_t code,
                  std::int64_t argument) {
  if (!HaveTarget(log, target, delivery, code)) {
    return;
  }
  const Outcome outcome = Deliver(target, delivery, code, static_cast<LPARAM>(argument));
  log.Add(Head(delivery, code) + " arg=" + std::to_string(argument) + " " + outcome.text);
}

void NotifyText(EventLog& log, HWND target, Delivery delivery, std::int64_t code,
                const std::string& text) {
  if (!HaveTarget(log, target, delivery, code)) {
    return;
  }
  win32kit::GlobalAtom atom(GlobalAddAtomA(text.c_str()));
  if (!atom) {
    log.Add(Head(delivery, code) + " text=" + Quoted(text) +
            ": cannot add the atom: " + WindowFailure(GetLastError()));
    return;
  }
  const ATOM number = atom.Get();
  const Outcome outcome = Deliver(target, delivery, code, number);
  // A send that timed out may still be handled later, so only a message that
  // could not reach an existing window gives its atom back; every other atom
  // is the client's to delete.
  const bool giveBack = !outcome.delivered && (delivery == Delivery::Post || !IsWindow(target));
  if (giveBack) {
    atom.Reset();
  } else {
    atom.Release();
  }
  log.Add(Head(delivery, code) + " atom=" + AtomNumber(number) + " text=" + Quoted(text) + " " +
          outcome.text + (giveBack ? " (atom deleted)" : ""));
}

}  // namespace stand_in
