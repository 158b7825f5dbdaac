#include "notifier.h"

#include "player/player_contract.h"
#include "text_format.h"

namespace stand_in {

namespace {

// A client that takes longer than this over one notification is reported as
// not answering; the script goes on.
constexpr UINT kSendTimeoutMs = 5000;

struct Outcome {
  bool delivered;
  std::string text;  // ends the message's log line
};

Outcome Deliver(HWND target, Delivery delivery, std::int64_t code, LPARAM argument) {
  const auto wparam = static_cast<WPARAM>(code);
  if (delivery == Delivery::Post) {
    if (PostMessageA(target, player::WM_PLAYER_NOTIFY, wparam, argument) != 0) {
      return {true, "posted"};
    }
    return {false, "failed: error " + std::to_string(GetLastError())};
  }
  DWORD_PTR result = 0;
  if (SendMessageTimeoutA(target, player::WM_PLAYER_NOTIFY, wparam, argument,
                          SMTO_NORMAL | SMTO_ABORTIFHUNG, kSendTimeoutMs, &result) != 0) {
    return {true, "result=" + std::to_string(static_cast<LRESULT>(result))};
  }
  return {false, "failed: error " + std::to_string(GetLastError())};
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
  const ATOM atom = GlobalAddAtomA(text.c_str());
  if (atom == 0) {
    log.Add(Head(delivery, code) + " text=" + Quoted(text) + ": cannot add the atom: error " +
            std::to_string(GetLastError()));
    return;
  }
  const Outcome outcome = Deliver(target, delivery, code, atom);
  // A send that timed out may still be handled later, so only a message that
  // could not reach an existing window gives its atom back.
  const bool give_back = !outcome.delivered && (delivery == Delivery::Post || !IsWindow(target));
  if (give_back) {
    GlobalDeleteAtom(atom);
  }
  log.Add(Head(delivery, code) + " atom=" + AtomText(atom) + " text=" + Quoted(text) + " " +
          outcome.text + (give_back ? " (atom deleted)" : ""));
}

}  // namespace stand_in
