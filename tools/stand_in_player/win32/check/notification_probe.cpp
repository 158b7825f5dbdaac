#include "stand_in_player/win32/check/notification_probe.h"

#include "player/player_contract.h"
#include "stand_in_player/check/grading_text.h"
#include "stand_in_player/check/session_clock.h"
#include "stand_in_player/window_failure.h"
#include "win32kit/bounded_send.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace stand_in::check {

namespace {

using namespace player;

// How long the check waits for a sent notification's answer; past the
// contract's limit, so that a slow answer is measured rather than cut off.
constexpr DWORD kAnswerWaitMs = 2 * kNotifyAnswerMs;
// How long the posted notifications may take to be handled.
constexpr auto kPostedLimit = std::chrono::milliseconds(kNotifyAnswerMs);
// How often the atom table is looked at meanwhile: nothing tells another
// process that an atom has gone.
constexpr auto kAtomLook = std::chrono::milliseconds(10);

// What became of a notification's atom.
enum class AtomFate { Deleted, Left, DeletedTwice };

// The atoms the check hands to the client. Each has a text that no atom held
// before, so that its references are known: one for the client to delete
// and, for the codes it knows, one that the check keeps, so that a second
// delete shows as an atom gone altogether.
class Atoms {
 public:
  struct Given {
    ATOM atom = 0;
    std::string text;
    bool kept = false;  // the check holds a reference too
  };

  Given Add(std::string text, bool keepOne) {
    const std::string base = text;
    for (int n = 2; GlobalFindAtomA(text.c_str()) != 0; ++n) text = base + " #" + std::to_string(n);
    Given given{GlobalAddAtomA(text.c_str()), text, keepOne};
    if (given.atom != 0 && keepOne) GlobalAddAtomA(text.c_str());
    if (given.atom != 0) given_.push_back(given);
    return given;
  }

  static bool There(const Given& given) { return GlobalFindAtomA(given.text.c_str()) != 0; }
  // True once the client has dropped its reference, as far as can be seen.
  static bool Dropped(const Given& given) { return given.kept ? false : !There(given); }

  // What the client did with the atom; the check's own reference goes.
  static AtomFate Settle(const Given& given) {
    if (!There(given)) return given.kept ? AtomFate::DeletedTwice : AtomFate::Deleted;
    if (given.kept) GlobalDeleteAtom(given.atom);
    return There(given) ? AtomFate::Left : AtomFate::Deleted;
  }

  // Deletes what is left, the check's references and the client's.
  ~Atoms() {
    for (const Given& given : given_) {
      while (const ATOM atom = GlobalFindAtomA(given.text.c_str())) {
        if (GlobalDeleteAtom(atom) != 0) break;
      }
    }
  }

 private:
  std::vector<Given> given_;
};

// Why a message did not reach the client's window. A window that is gone is
// named so whatever the error number: Windows reports 1400, Wine 8 was seen
// to report 5 for a window of the sender's own process.
std::string Failure(HWND client, DWORD error) {
  return WindowFailure(IsWindow(client) ? error : ERROR_INVALID_WINDOW_HANDLE);
}

struct Sent {
  std::string failure;
  bool timedOut = false;
  double ms = 0;
  LRESULT result = 0;
};

Sent Send(HWND client, WPARAM wParam, LPARAM lParam) {
  const Clock::time_point start = Clock::now();
  const win32kit::BoundedSendResult result =
      win32kit::TrySendBounded(client, WM_PLAYER_NOTIFY, wParam, lParam, kAnswerWaitMs);
  Sent sent;
  sent.ms = MsSince(start);
  if (result.result) {
    sent.result = *result.result;
  } else {
    sent.failure = Failure(client, result.error);
    // "Abort if hung" fails without an error number.
    sent.timedOut = result.error == ERROR_TIMEOUT || result.error == 0;
  }
  return sent;
}

void Record(Notification& notification, AtomFate fate) {
  notification.atomLeft = fate == AtomFate::Left;
  notification.atomDeletedTwice = fate == AtomFate::DeletedTwice;
}

// Sends each code, until the window fails to answer one.
void SendCodes(HWND client, Atoms& atoms, NotificationFacts& facts) {
  std::vector<Notification>& out = facts.codes;
  std::string stopped;  // once the window failed to answer, nothing more is sent
  for (const player::Notification& example : kNotifications) {
    Notification notification;
    notification.code = example.code;
    notification.atom = example.kind == ArgumentKind::Atom;
    if (!stopped.empty()) {
      notification.failure = stopped;
      out.push_back(notification);
      continue;
    }
    Atoms::Given given;
    LPARAM lParam = example.exampleNumber;
    if (notification.atom) {
      given = atoms.Add(std::string(example.exampleText) + " (sent)", true);
      lParam = given.atom;
    }
    const Sent sent = Send(client, static_cast<WPARAM>(example.code), lParam);
    notification.failure = sent.failure;
    notification.timedOut = sent.timedOut;
    notification.answerMs = sent.ms;
    notification.result = sent.result;
    if (notification.atom && sent.failure.empty()) Record(notification, Atoms::Settle(given));
    if (!sent.failure.empty()) {
      stopped = "not sent: the window had not answered code " + std::to_string(example.code);
      facts.stoppedAt = example.code;
    }
    out.push_back(notification);
  }
}

void PostCodes(HWND client, Atoms& atoms, std::vector<Notification>& out) {
  std::vector<std::pair<std::size_t, Atoms::Given>> waiting;  // notification, its atom
  for (const player::Notification& example : kNotifications) {
    Notification notification;
    notification.code = example.code;
    notification.posted = true;
    notification.atom = example.kind == ArgumentKind::Atom;
    Atoms::Given given;
    LPARAM lParam = example.exampleNumber;
    if (notification.atom) {
      given = atoms.Add(std::string(example.exampleText) + " (posted)", true);
      lParam = given.atom;
    }
    if (PostMessageA(client, WM_PLAYER_NOTIFY, static_cast<WPARAM>(example.code), lParam) == 0) {
      notification.failure = Failure(client, GetLastError());
    } else if (notification.atom) {
      waiting.emplace_back(out.size(), given);
    }
    out.push_back(notification);
  }
  // The window takes posted messages in their order: once the atom of one
  // more, whose only reference is the client's, has gone, the client has
  // handled them all.
  const player::Notification& last =
      *std::find_if(kNotifications.rbegin(), kNotifications.rend(),
                    [](const player::Notification& n) { return n.kind == ArgumentKind::Atom; });
  const Atoms::Given marker = atoms.Add("the last one posted", false);
  if (marker.atom != 0 &&
      PostMessageA(client, WM_PLAYER_NOTIFY, static_cast<WPARAM>(last.code), marker.atom) != 0) {
    const Clock::time_point deadline = Clock::now() + kPostedLimit;
    while (!Atoms::Dropped(marker) && Clock::now() < deadline)
      std::this_thread::sleep_for(kAtomLook);
  }
  for (const auto& [index, given] : waiting) Record(out[index], Atoms::Settle(given));
}

struct Odd {
  std::string what;
  WPARAM wParam;
  LPARAM lParam;
  bool atom = false;  // lParam: a fresh atom instead
};

std::vector<Probe> SendProbes(HWND client, Atoms& atoms) {
  // A number that names no string atom, now or later: Windows keeps 1 to
  // 0xBFFF for integer atoms, which the table never holds. A number of a
  // string atom just freed could be another program's atom by the time the
  // client deletes it.
  constexpr LPARAM kNoStringAtom = 0xBFFF;
  const auto atomCode = static_cast<WPARAM>(NOTIFY_NEW_MEDIA_FILE);
  const Odd odds[] = {
      {"unknown code 999 with a fresh atom", 999, 0, true},
      {"unknown code 2300", 2300, 0},
      {"code 0", 0, 0},
      {"wParam 0xFFFFFFFF", 0xFFFFFFFF, 0},
      {"wParam 0x103E8 (code 1000 with bit 16 set)", 0x103E8, STATE_PLAYING},
      {"wParam " + wording::Hex(0x10000 | atomCode) + " (code " + std::to_string(atomCode) +
           " with bit 16 set) with a fresh atom",
       0x10000 | atomCode, 0, true},
      {"wParam " + wording::Hex(0x80000000 | atomCode) + " (code " + std::to_string(atomCode) +
           " with bit 31 set) with a fresh atom",
       0x80000000 | atomCode, 0, true},
      {"code 1100 with atom 0", NOTIFY_TIMELINE, 0},
      {"code " + std::to_string(atomCode) + " with integer atom 0xBFFF, which no string atom has",
       atomCode, kNoStringAtom},
      {"code 1201 after them all", NOTIFY_OSD_REMOVED, 0},
  };
  std::vector<Probe> probes;
  for (const Odd& odd : odds) {
    Atoms::Given given;
    LPARAM lParam = odd.lParam;
    if (odd.atom) {
      given = atoms.Add("not for the client", false);
      lParam = given.atom;
    }
    Probe probe{odd.what, Send(client, odd.wParam, lParam).failure};
    probe.carriesAtom = odd.atom;
    probe.atomDeleted = odd.atom && probe.failure.empty() && !Atoms::There(given);
    probes.push_back(probe);
    if (!probe.failure.empty()) break;
  }
  return probes;
}

}  // namespace

NotificationFacts ProbeNotifications(HWND client) {
  NotificationFacts facts;
  Atoms atoms;
  SendCodes(client, atoms, facts);
  // A window that stopped answering is sent nothing more.
  if (!facts.stoppedAt) {
    PostCodes(client, atoms, facts.codes);
    facts.probes = SendProbes(client, atoms);
  }
  return facts;
}

}  // namespace stand_in::check
