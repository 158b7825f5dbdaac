// Where this program's own files are: the programs that start one another
// (the tests, the benchmark) find them beside themselves.
#pragma once

#include <string>

namespace win32kit {

// The path of `fileName` in the folder of the running program.
std::string BesideThisProgram(const char* fileName);

}  // namespace win32kit
