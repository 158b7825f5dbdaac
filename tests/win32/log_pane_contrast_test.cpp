// The log under a contrast theme. Windows' contrast themes guarantee only
// matching pairs of colours (window with window text, button face with button
// text; "About high contrast", Microsoft's documentation), so the log paints
// its text in the window's pair while one is on, and follows a change of
// theme without a restart. Wine 8 does not implement contrast themes
// (SPI_SETHIGHCONTRAST), so the theme is made here in the program's imports:
// the setting and the system colours.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "import_patch.h"
#include "log_pane_fixture.h"

namespace {

using logpane_test::PaneFixture;

// A theme that a user may pick: button face in the window text's colour, legal
// since only the pairs are guaranteed. Text of the window's pair on the button
// face would not show.
constexpr COLORREF kWindow = RGB(0, 0, 0);
constexpr COLORREF kWindowText = RGB(255, 255, 0);
constexpr COLORREF kButtonFace = RGB(255, 255, 0);

bool themeOn = false;
const win32test::ImportPatch* settingPatch = nullptr;
const win32test::ImportPatch* colourPatch = nullptr;
const win32test::ImportPatch* brushPatch = nullptr;

BOOL WINAPI ThemeSetting(UINT action, UINT parameter, void* data, UINT update) {
  if (action == SPI_GETHIGHCONTRAST && themeOn) {
    static_cast<HIGHCONTRASTA*>(data)->dwFlags = HCF_HIGHCONTRASTON | HCF_AVAILABLE;
    return TRUE;
  }
  return settingPatch->Original<decltype(&SystemParametersInfoA)>()(action, parameter, data,
                                                                    update);
}

DWORD WINAPI ThemeColour(int index) {
  if (themeOn && index == COLOR_WINDOW) return kWindow;
  if (themeOn && (index == COLOR_WINDOWTEXT || index == COLOR_BTNFACE)) return kWindowText;
  return colourPatch->Original<decltype(&GetSysColor)>()(index);
}

HBRUSH WINAPI ThemeBrush(int index) {
  static const win32kit::GdiObject<HBRUSH> window(CreateSolidBrush(kWindow));
  static const win32kit::GdiObject<HBRUSH> face(CreateSolidBrush(kButtonFace));
  if (themeOn && index == COLOR_WINDOW) return window.Get();
  if (themeOn && index == COLOR_BTNFACE) return face.Get();
  return brushPatch->Original<decltype(&GetSysColorBrush)>()(index);
}

// The colours of the pane's first row, painted anew.
std::set<COLORREF> FirstRowColours(HWND pane) {
  RECT client{};
  GetClientRect(pane, &client);
  RECT format{};
  SendMessageA(pane, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const win32kit::WindowDc screen(pane);
  const win32kit::SelectedObject font(
      screen.Get(), reinterpret_cast<HGDIOBJ>(SendMessageA(pane, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(screen.Get(), &metrics);
  const std::vector<COLORREF> pixels = logpane_test::Pixels(pane, false);
  return {pixels.begin() + format.top * client.right,
          pixels.begin() + (format.top + metrics.tmHeight) * client.right};
}

TEST(LogPaneContrast, TextTakesTheWindowsPairAndFollowsTheTheme) {
  const win32test::ImportPatch setting("user32.dll", "SystemParametersInfoA",
                                       reinterpret_cast<void*>(&ThemeSetting));
  const win32test::ImportPatch colour("user32.dll", "GetSysColor",
                                      reinterpret_cast<void*>(&ThemeColour));
  const win32test::ImportPatch brush("user32.dll", "GetSysColorBrush",
                                     reinterpret_cast<void*>(&ThemeBrush));
  settingPatch = &setting;
  colourPatch = &colour;
  brushPatch = &brush;
  PaneFixture log;
  logpane::AppendLine(log.Pane(), "WWWW MMMM");

  themeOn = true;
  SendMessageA(log.Pane(), WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(FirstRowColours(log.Pane()), (std::set<COLORREF>{kWindow, kWindowText}));

  // Off again: the design's button face, under the window text.
  themeOn = false;
  SendMessageA(log.Pane(), WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(FirstRowColours(log.Pane()),
            (std::set<COLORREF>{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT)}));
}

}  // namespace
