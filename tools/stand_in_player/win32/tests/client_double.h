// A client of the player for the client check's own tests, in the test's
// process: a top-level window that registers and takes notifications, and a
// TCP link with a reader, each acting at once on the check's cues, with one
// fault at a time.
#pragma once

#include "net/socket.h"
#include "stand_in_player/check/cue.h"
#include "win32kit/owners.h"

#include <windows.h>

#include <memory>
#include <string>
#include <thread>

namespace stand_in_testing {

enum class Fault {
  None,
  PostedRegistration,
  WrongRegisterArgument,  // lParam 100
  KeepsAtomsOf1800,       // never deletes the atom of a new media file
  LfOnlyLines,
  StopsReading,        // its reader stops once 64 KB have come
  NoCloseAfterPlayer,  // reads the player's close and keeps its side open
  SeekPast300,         // the seek bar sends "5000 301"
  // Beyond the contract's rules, what the check must live through:
  WindowHangs,    // its window stops taking messages at the first notification
  WindowDies,     // its window is destroyed by the first notification after the second
                  // registration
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
  class Link;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnNotify(WPARAM code, LPARAM argument);
  void Register();
  void SendCommand(const std::string& text);

  Fault fault_;
  // Set at the end: a window that hangs goes on then.
  win32kit::Handle ending_;
  std::thread windowThread_;
  HWND window_ = nullptr;
  int registrations_ = 0;  // on the window's thread
  std::unique_ptr<Link> link_;
};

}  // namespace stand_in_testing
