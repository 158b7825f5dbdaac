#include "append_calls_figure.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/win32/form_font.h"
#include "clock.h"
#include "logpane/win32/log_pane.h"
#include "stats.h"
#include "win32kit/owners.h"

namespace qxbench {
namespace {

constexpr int kPrefilledLines = 5000;
constexpr int kBlock = 100;

void HandleWaitingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The log as the program makes it: same class, styles, font and size.
class LogLikePane {
 public:
  LogLikePane() {
    logpane::RegisterLogPaneClass(nullptr);
    frame_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 257, 187, 660, 400,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    edit_ = CreateWindowExA(WS_EX_CLIENTEDGE, logpane::kLogPaneClass, "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP, 2, 49, 648, 322, frame_, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    SendMessageA(edit_, EM_LIMITTEXT, 0, 0);
    SetFocus(edit_);
  }
  ~LogLikePane() { DestroyWindow(frame_); }
  HWND Edit() const { return edit_; }

 private:
  win32kit::Font font_{app::CreateFormFont(app::kDesignDpi)};
  HWND frame_ = nullptr;
  HWND edit_ = nullptr;
};

// The program's append, the pane's function, against its one message sent bare.
void OneMessageAppend(HWND pane, const std::string& text) {
  SendMessageA(pane, logpane::LPM_APPENDLINE, text.size(), reinterpret_cast<LPARAM>(text.data()));
}

}  // namespace

void MeasureAppendCalls(Report& report, int repetitions) {
  LogLikePane log;
  std::string prefill;
  for (int i = 0; i < kPrefilledLines; ++i) prefill += "OSD: Bench line prefilled text\r\n";
  SetWindowTextA(log.Edit(), prefill.c_str());
  HandleWaitingMessages();

  std::vector<double> ours, fewest;
  int line = 0;
  auto timed = [&](auto append, std::vector<double>& samples) {
    char text[40];
    std::snprintf(text, sizeof text, "OSD: Bench line %07d text", ++line);
    const double start = NowMs();
    append(log.Edit(), text);
    // The repaint that follows is part of the cost.
    HandleWaitingMessages();
    samples.push_back(NowMs() - start);
  };
  for (int round = 0; round < 2 * repetitions; ++round) {
    for (int i = 0; i < kBlock; ++i) timed(logpane::AppendLine, ours);
    for (int i = 0; i < kBlock; ++i) timed(OneMessageAppend, fewest);
  }
  report.Add({"the program's append calls (5,000 lines logged)", Median(ours), Median(fewest), "ms",
              "ratio <= 1.15", "fewest calls, same control"});
}

}  // namespace qxbench
