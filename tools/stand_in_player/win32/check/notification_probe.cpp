#include "stand_in_player/win32/check/notification_probe.h"

#include "player/player_contract.h"
#include "stand_in_player/check/client_link.h"
#include "stand_in_player/window_failure.h"
#include "win32kit/bounded_send.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace stand_in::check {

namespace {

using namespace player;

// How long the check waits for a sent notification's answer; past the
// contract's 1 s, so that a slow answer is measured rather than cut off.
constexpr DWORD kAnswerWaitMs = 2000;
// How long a posted notification's atom may stay.
constexpr auto kPostedAtomLimit = std::chrono::seconds(1);
// How often the atom table is looked at meanwhile: nothing tells another
// process that an atom has gone.
constexpr auto kAtomLook = std::chrono::milliseconds(10);

// One notification of each code, as the player sends it; `text` for the atom
// kinds, `number` for the others.
struct Example {
  std::int32_t code;
  std::int64_t number;
  const char* text;
};

constexpr Example kExamples[] = {
    {NOTIFY_PLAY_STATE, STATE_PLAYING, nullptr},
    {NOTIFY_TIMELINE, 0, "00:01:02"},
    {NOTIFY_OSD_SHOW, 0, "Hello"},
    {NOTIFY_OSD_REMOVED, 0, nullptr},
    {NOTIFY_MODE, MODE_MEDIA, nullptr},
    {NOTIFY_DVD_TITLE, 7, nullptr},
    {NOTIFY_DVD_UNIQUE_STRING, 123456, nullptr},
    {NOTIFY_DVD_CHAPTER, -2, nullptr},
    {NOTIFY_DVD_AUDIO, 0, "English"},
    {NOTIFY_DVD_SUBTITLE, 0, "Off"},
    {NOTIFY_NEW_MEDIA_FILE, 0, "C:\\Media\\clip.avi"},
    {NOTIFY_PLAYLIST_TRACK, 0, "3"},
    {NOTIFY_VIDEO_RESOLUTION, 0, "640x480"},
    {NOTIFY_VIDEO_FPS, 0, "25"},
    {NOTIFY_ASPECT_RATIO, 0, "16:9"},
};

// Each atom the check adds, by its text: an atom of that text that is still
// there is one the client left.
class Atoms {
 public:
  // A fresh atom: a text that no atom holds yet, so that its atom has one
  // reference, the one the client is to delete.
  ATOM Add(std::string text) {
    const std::string base = text;
    for (int n = 2; GlobalFindAtomA(text.c_str()) != 0; ++n) text = base + " #" + std::to_string(n);
    const ATOM atom = GlobalAddAtomA(text.c_str());
    if (atom != 0) texts_.push_back(text);
    return atom;
  }
  const std::string& LastText() const { return texts_.back(); }
  static bool There(const std::string& text) { return GlobalFindAtomA(text.c_str()) != 0; }
  // Deletes what is left.
  ~Atoms() {
    for (const std::string& text : texts_) {
      if (const ATOM atom = GlobalFindAtomA(text.c_str())) GlobalDeleteAtom(atom);
    }
  }

 private:
  std::vector<std::string> texts_;
};

// Why a message did not reach the client's window. A window that is gone is
// named so whatever the error number: Windows reports 1400, Wine 8 was seen
// to report 5 for a window of the sender's own process.
std::string Failure(HWND client, DWORD error) {
  return WindowFailure(IsWindow(client) ? error : ERROR_INVALID_WINDOW_HANDLE);
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Sent {
  std::string failure;
  bool timedOut = false;
  double ms = 0;
};

Sent Send(HWND client, WPARAM wParam, LPARAM lParam) {
  const Clock::time_point start = Clock::now();
  const win32kit::BoundedSendResult result =
      win32kit::TrySendBounded(client, WM_PLAYER_NOTIFY, wParam, lParam, kAnswerWaitMs);
  Sent sent;
  sent.ms = MsSince(start);
  if (!result.result) {
    sent.failure = Failure(client, result.error);
    // "Abort if hung" fails without an error number.
    sent.timedOut = result.error == ERROR_TIMEOUT || result.error == 0;
  }
  return sent;
}

void SendCodes(HWND client, Atoms& atoms, std::vector<Notification>& out) {
  std::string stopped;  // once the window failed to answer, nothing more is sent
  for (const Example& example : kExamples) {
    Notification notification;
    notification.code = example.code;
    notification.atom = example.text != nullptr;
    if (!stopped.empty()) {
      notification.failure = stopped;
      out.push_back(notification);
      continue;
    }
    LPARAM lParam = static_cast<LPARAM>(example.number);
    if (notification.atom) lParam = atoms.Add(std::string(example.text) + " (sent)");
    const Sent sent = Send(client, static_cast<WPARAM>(example.code), lParam);
    notification.failure = sent.failure;
    notification.timedOut = sent.timedOut;
    notification.answerMs = sent.ms;
    if (notification.atom && sent.failure.empty()) {
      notification.atomLeft = Atoms::There(atoms.LastText());
    }
    if (!sent.failure.empty()) {
      stopped = "not sent: the window had not answered code " + std::to_string(example.code);
    }
    out.push_back(notification);
  }
}

void PostCodes(HWND client, Atoms& atoms, std::vector<Notification>& out) {
  std::vector<std::pair<std::size_t, std::string>> waiting;  // notification, atom text
  for (const Example& example : kExamples) {
    Notification notification;
    notification.code = example.code;
    notification.posted = true;
    notification.atom = example.text != nullptr;
    LPARAM lParam = static_cast<LPARAM>(example.number);
    if (notification.atom) lParam = atoms.Add(std::string(example.text) + " (posted)");
    if (PostMessageA(client, WM_PLAYER_NOTIFY, static_cast<WPARAM>(example.code), lParam) == 0) {
      notification.failure = Failure(client, GetLastError());
    } else if (notification.atom) {
      waiting.emplace_back(out.size(), atoms.LastText());
    }
    out.push_back(notification);
  }
  const Clock::time_point deadline = Clock::now() + kPostedAtomLimit;
  for (;;) {
    std::erase_if(waiting, [](const auto& atom) { return !Atoms::There(atom.second); });
    if (waiting.empty() || Clock::now() >= deadline) break;
    std::this_thread::sleep_for(kAtomLook);
  }
  for (const auto& atom : waiting) out[atom.first].atomLeft = true;
}

std::vector<Probe> SendProbes(HWND client) {
  // A number that names no string atom, now or later: Windows keeps 1 to
  // 0xBFFF for integer atoms, which the table never holds. A number of a
  // string atom just freed could be another program's atom by the time the
  // client deletes it.
  constexpr LPARAM kNoStringAtom = 0xBFFF;
  struct Odd {
    const char* what;
    WPARAM wParam;
    LPARAM lParam;
  };
  const Odd odds[] = {
      {"unknown code 999", 999, 0},
      {"unknown code 2300", 2300, 0},
      {"code 0", 0, 0},
      {"wParam 0xFFFFFFFF", 0xFFFFFFFF, 0},
      {"wParam 0x103E8 (code 1000 with bit 16 set)", 0x103E8, STATE_PLAYING},
      {"wParam 0x800003E8 (code 1000 with bit 31 set)", 0x800003E8, STATE_PLAYING},
      {"code 1100 with atom 0", NOTIFY_TIMELINE, 0},
      {"code 1800 with integer atom 0xBFFF, which no string atom has", NOTIFY_NEW_MEDIA_FILE,
       kNoStringAtom},
      {"code 1201 after them all", NOTIFY_OSD_REMOVED, 0},
  };
  std::vector<Probe> probes;
  for (const Odd& odd : odds) {
    probes.push_back({odd.what, Send(client, odd.wParam, odd.lParam).failure});
    if (!probes.back().failure.empty()) break;
  }
  return probes;
}

}  // namespace

NotificationFacts ProbeNotifications(HWND client) {
  NotificationFacts facts;
  Atoms atoms;
  SendCodes(client, atoms, facts.codes);
  PostCodes(client, atoms, facts.codes);
  facts.probes = SendProbes(client);
  return facts;
}

}  // namespace stand_in::check
