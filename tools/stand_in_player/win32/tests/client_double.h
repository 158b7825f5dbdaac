// A client of the player for the client check's own tests, in the test's
// process: a top-level window that registers and takes notifications, and a
// TCP link with a reader, each acting at once on the check's cues. It keeps
// every rule of the contract but for one fault at a time, each shown through
// one of the seams named in the class below.
#pragma once

#include "stand_in_player/check/cue.h"
#include "win32kit/owners.h"

#include <windows.h>

#include <memory>
#include <string>
#include <thread>

namespace stand_in_testing {

enum class Fault {
  None,
  PostedRegistration,     // RegisterMessage: posts
  WrongRegisterArgument,  // RegisterMessage: lParam 100
  BlockingRegistration,   // RegisterMessage: SMTO_BLOCK, so nothing sent to it meanwhile is taken
  KeepsAtomsOf1800,       // DropAtom: never for a new media file
  DeletesAtomsTwice,      // DropAtom: twice
  DeletesUnknownAtoms,    // CodeOf: an unknown code's lParam is deleted as an atom too
  ComparesLow16Bits,      // CodeOf: only bits 0-15 of wParam
  ReturnsOne,             // NotifyResult: 1
  LfOnlyLines,            // LineEnd: LF alone
  SendsTypedTwice,        // Act: Enter sends the text twice
  StopsReading,           // Link: its reader stops once 64 KB have come
  StopsReadingLate,       // Link: its reader stops once 1 MB has come, its buffers grown
  ClosesWithUnreadData,   // Link: a disconnect closes at once, what has come unread (a reset)
  NoCloseAfterPlayer,     // Link: reads the player's close and keeps its side open
  SeekPast300,            // Act: the seek bar sends "5000 301"
  // Beyond the contract's rules, what the check must live through:
  WindowHangs,    // its window stops taking messages at the first code of the table
  WindowDies,     // its window is destroyed by that code after the second registration
  FloodsOneLine,  // a megabyte without a line end as soon as it connects
};

class ClientDouble {
 public:
  explicit ClientDouble(Fault fault);
  ~ClientDouble();
  ClientDouble(const ClientDouble&) = delete;
  ClientDouble& operator=(const ClientDouble&) = delete;

  // What the client's user does for the cue; returns once it is under way.
  void Act(stand_in::check::Cue cue);

 private:
  class MainWindow;
  class Link;

  // The seams through which a fault shows.
  // The notification code that wParam carries, or nothing for one to ignore.
  std::int64_t CodeOf(WPARAM wParam) const;
  void DropAtom(std::int64_t code, LPARAM lParam) const;
  LRESULT NotifyResult() const;
  void RegisterMessage(HWND player, WPARAM atom) const;
  std::string LineEnd() const;

  // On the window's thread.
  LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
  void Register();
  void SendCommand(const std::string& text);

  Fault fault_;
  // Set at the end: a window that hangs goes on then.
  win32kit::Handle ending_;
  std::thread windowThread_;
  HWND window_ = nullptr;
  int registrations_ = 0;  // on the window's thread
  std::unique_ptr<Link> link_;
  std::thread disconnecting_;  // ends the link that a disconnect left
};

}  // namespace stand_in_testing
