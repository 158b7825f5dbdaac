// Tells a script where a control of the client's window is on the screen, and
// what it says, so that the script can click and type there as a user would
// and then read the result:
//   window_probe point TITLE NAME   raises the window, prints the screen
//                                   position of the control's centre as "X Y"
//   window_probe text TITLE NAME    prints the control's text
// TITLE is the top-level window's exact title; NAME the control's field name
// in the client's control table ("InitButton", "MSGMemo"). Exit code 1 when
// the window or the control is not there.
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/win32/form_controls.h"
#include "win32kit/window_text.h"

namespace {

struct ChildSearch {
  int id;
  HWND found;
};

BOOL CALLBACK MatchId(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<ChildSearch*>(data);
  if (GetDlgCtrlID(child) != search->id) return TRUE;
  search->found = child;
  return FALSE;
}

HWND FindControl(HWND top, int id) {
  ChildSearch search{id, nullptr};
  EnumChildWindows(top, MatchId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void Raise(HWND top) {
  SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(top);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: window_probe point|text TITLE NAME\n", stderr);
    return 2;
  }
  const std::string command = argv[1];
  HWND top = FindWindowA(nullptr, argv[2]);
  const int id = app::ControlId(argv[3]);
  HWND control = top != nullptr && id != 0 ? FindControl(top, id) : nullptr;
  if (control == nullptr) {
    std::fprintf(stderr, "window_probe: no control %s in a window titled \"%s\"\n", argv[3],
                 argv[2]);
    return 1;
  }
  if (command == "point") {
    Raise(top);
    RECT place;
    GetWindowRect(control, &place);
    std::printf("%ld %ld\n", (place.left + place.right) / 2, (place.top + place.bottom) / 2);
    return 0;
  }
  if (command == "text") {
    std::fputs(win32kit::WindowText(control).c_str(), stdout);
    return 0;
  }
  std::fprintf(stderr, "window_probe: unknown command %s\n", command.c_str());
  return 2;
}
