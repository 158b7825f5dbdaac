/*
 * Builds a path from the running executable's own, whatever the current directory is.
 */
#include "win32kit/program_path.h"

#include <windows.h>

namespace win32kit {

std::string BesideThisProgram(const char* fileName) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string program(path, length);
  // Without a separator, npos + 1 wraps to 0 and fileName stands alone.
  return program.substr(0, program.find_last_of("\\/") + 1) + fileName;
}

}  // namespace win32kit
