// The global atom table, read whole: what a test compares before and after.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace e2e {

// Every string atom in the table, by number.
std::map<ATOM, std::string> StringAtoms();

}  // namespace e2e
