/*
 * Hands the start-up show command to RunApplication and returns its exit code.
 */
#include <windows.h>

#include "app/win32/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
  return app::RunApplication(showCommand);
}
