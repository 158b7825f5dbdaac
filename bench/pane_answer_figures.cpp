#include "pane_answer_figures.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/win32/form_font.h"
#include "clock.h"
#include "log_like_pane.h"
#include "win32kit/owners.h"

namespace qxbench {
namespace {

constexpr long long kLinesAtATime = 1000;
constexpr int kWidthStep = 97;
// Narrower than half a line of 67 bytes in the log's font.
constexpr int kWrappingWidth = 150;

// The message and what it brings: its paint, its timers.
double TimedMs(const std::function<void()>& action) {
  const double start = NowMs();
  action();
  HandleWaitingMessages();
  return NowMs() - start;
}

LRESULT SendToPane(HWND pane, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(pane, message, wParam, lParam);
}

// Lines of 67 bytes with their CR LF, numbered from `first`.
std::string NumberedLines(long long first, long long count) {
  std::string text;
  char line[80];
  for (long long number = first; number < first + count; ++number) {
    std::snprintf(line, sizeof line,
                  "OSD: Bench line %07lld: a line as long as a player's typical one\r\n", number);
    text += line;
  }
  return text;
}

void ReplaceSelection(HWND pane, const std::string& text) {
  SendToPane(pane, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// The keys' state as this thread sees it, with Ctrl down or up.
void HoldControl(bool down) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

class PaneQuestions {
 public:
  PaneQuestions(Report& report, HWND pane, long long lines, int repetitions)
      : report_(report), pane_(pane), lines_(lines), repetitions_(repetitions) {}

  // The slowest of the samples that `sample` takes, one a repetition.
  void Add(const std::string& what, const std::function<double()>& sample) const {
    std::vector<double> samples;
    for (int i = 0; i < repetitions_; ++i) samples.push_back(sample());
    report_.Add({what + ", " + std::to_string(lines_) + " lines (slowest)",
                 *std::max_element(samples.begin(), samples.end()), 0, "ms", "value <= 100 ms",
                 ""});
  }
  double Time(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return TimedMs([&] { SendToPane(pane_, message, wParam, lParam); });
  }
  // The pane kWidthStep pixels wider, or one pixel less narrower, in turn:
  // each time a width it has not had, whose rows the pane has not kept.
  double ChangeWidth() {
    widened_ = !widened_;
    return SetWidth(Width() + (widened_ ? kWidthStep : 1 - kWidthStep));
  }
  int Width() const {
    RECT area{};
    GetWindowRect(pane_, &area);
    return area.right - area.left;
  }
  double SetWidth(int width) const {
    RECT area{};
    GetWindowRect(pane_, &area);
    return TimedMs([&] {
      SetWindowPos(pane_, nullptr, 0, 0, width, area.bottom - area.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
  }
  double TypeAtStart() const {
    SendToPane(pane_, EM_SETSEL, 0, 0);
    HandleWaitingMessages();
    return Time(WM_CHAR, 'x');
  }
  double AppendLines() {
    SendToPane(pane_, EM_SETSEL, static_cast<WPARAM>(-2), -1);
    const std::string text = NumberedLines(appended_, kLinesAtATime);
    appended_ += kLinesAtATime;
    return TimedMs([&] { ReplaceSelection(pane_, text); });
  }
  double FullRepaint() const {
    return TimedMs([&] {
      InvalidateRect(pane_, nullptr, FALSE);
      UpdateWindow(pane_);
    });
  }
  double ControlKey(WPARAM key) const {
    HoldControl(true);
    const double ms = Time(WM_KEYDOWN, key);
    HoldControl(false);
    return ms;
  }

 private:
  Report& report_;
  HWND pane_;
  long long lines_;
  int repetitions_;
  bool widened_ = false;
  long long appended_ = 0;
};

// The questions that count rows afresh after the width changes, and the
// change itself; `where` names the widths.
void AskAfterWidthChanges(PaneQuestions& questions, HWND pane, long long lines,
                          const std::string& where) {
  questions.Add("the pane 97 pixels wider or 96 narrower" + where,
                [&] { return questions.ChangeWidth(); });
  const auto afterWidthChange = [&](const std::string& what, const std::function<double()>& ask) {
    questions.Add(what + ", after a width change" + where, [&] {
      questions.ChangeWidth();
      return ask();
    });
  };
  afterWidthChange("EM_GETLINECOUNT", [&] { return questions.Time(EM_GETLINECOUNT); });
  afterWidthChange("EM_LINESCROLL by INT_MIN",
                   [&] { return questions.Time(EM_LINESCROLL, 0, INT_MIN); });
  afterWidthChange("EM_LINESCROLL by INT_MAX",
                   [&] { return questions.Time(EM_LINESCROLL, 0, INT_MAX); });
  afterWidthChange("EM_GETFIRSTVISIBLELINE at the end", [&] {
    SendToPane(pane, EM_LINESCROLL, 0, INT_MAX);
    return questions.Time(EM_GETFIRSTVISIBLELINE);
  });
  afterWidthChange("EM_LINEFROMCHAR of the caret at the end", [&] {
    SendToPane(pane, EM_SETSEL, static_cast<WPARAM>(-2), -1);
    return questions.Time(EM_LINEFROMCHAR, static_cast<WPARAM>(-1));
  });
  afterWidthChange("EM_LINEINDEX of a row in the middle",
                   [&] { return questions.Time(EM_LINEINDEX, static_cast<WPARAM>(lines / 2)); });
  afterWidthChange("EM_POSFROMCHAR of the last character", [&] {
    const auto length = static_cast<WPARAM>(SendToPane(pane, WM_GETTEXTLENGTH));
    return questions.Time(EM_POSFROMCHAR, length - 1);
  });
  afterWidthChange("a full repaint in the middle", [&] {
    SendToPane(pane, EM_LINESCROLL, 0, static_cast<LPARAM>(lines / 2));
    HandleWaitingMessages();
    return questions.FullRepaint();
  });
}

}  // namespace

void MeasurePaneAnswers(Report& report, long long lines, int repetitions) {
  LogLikePane log;
  const HWND pane = log.Pane();
  for (long long line = 0; line < lines; line += kLinesAtATime) {
    ReplaceSelection(pane, NumberedLines(line, std::min(kLinesAtATime, lines - line)));
    HandleWaitingMessages();
  }
  PaneQuestions questions(report, pane, lines, repetitions);
  // The first count after the fill, once; then each question after a change
  // that makes it count afresh.
  report.Add({"EM_GETLINECOUNT after the fill, " + std::to_string(lines) + " lines",
              questions.Time(EM_GETLINECOUNT), 0, "ms", "value <= 100 ms", ""});
  questions.Add("EM_GETLINECOUNT after 1,000 lines appended", [&] {
    questions.AppendLines();
    return questions.Time(EM_GETLINECOUNT);
  });
  questions.Add("a character typed at the start", [&] { return questions.TypeAtStart(); });
  questions.Add("EM_GETLINECOUNT after a character typed at the start", [&] {
    questions.TypeAtStart();
    return questions.Time(EM_GETLINECOUNT);
  });
  AskAfterWidthChanges(questions, pane, lines, "");
  questions.Add("EM_SETSEL to the end, with its paint", [&] {
    SendToPane(pane, EM_SETSEL, 0, 0);
    SendToPane(pane, EM_SCROLLCARET);
    HandleWaitingMessages();
    return questions.Time(EM_SETSEL, static_cast<WPARAM>(-2), -1);
  });
  questions.Add("Ctrl+End from the start, with its paint", [&] {
    questions.ControlKey(VK_HOME);
    return questions.ControlKey(VK_END);
  });
  questions.Add("Ctrl+Home from the end, with its paint", [&] {
    questions.ControlKey(VK_END);
    return questions.ControlKey(VK_HOME);
  });
  // The log's font and that of a screen of 120 dots an inch, in turn: every
  // line's width changes.
  const auto logFont = static_cast<WPARAM>(SendToPane(pane, WM_GETFONT));
  const win32kit::Font larger(app::CreateFormFont(120));
  WPARAM font = logFont;
  questions.Add("EM_GETLINECOUNT after a new font", [&] {
    font = font == logFont ? reinterpret_cast<WPARAM>(larger.Get()) : logFont;
    SendToPane(pane, WM_SETFONT, font, TRUE);
    HandleWaitingMessages();
    return questions.Time(EM_GETLINECOUNT);
  });
  SendToPane(pane, WM_SETFONT, logFont, TRUE);
  // A pane so narrow that every line wraps: each width is counted afresh
  // by wrapping every line.
  const int usualWidth = questions.Width();
  questions.SetWidth(kWrappingWidth);
  AskAfterWidthChanges(questions, pane, lines, ", every line wrapping");
  questions.SetWidth(usualWidth);
}

}  // namespace qxbench
