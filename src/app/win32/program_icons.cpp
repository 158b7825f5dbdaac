/*
 * Loads one icon resource at two pixel sizes scaled for a density, and lends the handles to a
 * window while the caller's struct keeps them.
 */
#include "app/win32/program_icons.h"

#include "app/win32/resource_ids.h"
#include "app/win32/screen_dpi.h"

namespace app {
namespace {

Icon LoadIconSized(int widthMetric, int heightMetric, int dpi) {
  // LR_SHARED is not passed, so the handle is the program's own to release and Icon takes it; a
  // failed load gives null.
  return Icon(static_cast<HICON>(LoadImageA(
      GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_QUILLOMAREX), IMAGE_ICON,
      SystemMetric(widthMetric, dpi), SystemMetric(heightMetric, dpi), LR_DEFAULTCOLOR)));
}

}  // namespace

ProgramIcons LoadProgramIcons(int dpi) {
  return {LoadIconSized(SM_CXICON, SM_CYICON, dpi), LoadIconSized(SM_CXSMICON, SM_CYSMICON, dpi)};
}

void SetWindowIcons(HWND window, const ProgramIcons& icons) {
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.bigIcon.Get()));
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.smallIcon.Get()));
}

}  // namespace app
