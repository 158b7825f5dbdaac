/*
 * Finds, in the import tables of the running executable's loaded image, the pointer through which
 * it calls a DLL's function, and swaps it. The constructor looks the slot up, keeps the pointer it
 * held and writes the replacement; the destructor writes the kept pointer back. Two patches of one
 * function must therefore end in the reverse order of their making.
 */
#include "import_patch.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace win32test {
namespace {

// The headers give places as offsets from the module's load address.
template <typename T>
T* At(std::uintptr_t base, DWORD offset) {
  return reinterpret_cast<T*>(base + offset);
}

void Write(void** slot, void* value) {
  DWORD protection = 0;
  // The page may be read-only once the program is loaded, and the store would then fault.
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
  *slot = value;
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

// The slot in the program's own module (the test, with the program's code
// linked in) through which it calls `function`.
void** ImportSlot(const char* dll, const char* function) {
  const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
  const auto* dos = At<IMAGE_DOS_HEADER>(base, 0);
  const auto* nt = At<IMAGE_NT_HEADERS>(base, static_cast<DWORD>(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(base, imports.VirtualAddress); entry->Name != 0;
       ++entry) {
    if (lstrcmpiA(At<char>(base, entry->Name), dll) != 0) continue;
    // Two parallel arrays: the first still leads to the names, the second holds the addresses the
    // loader filled in, so both advance together.
    auto* names = At<IMAGE_THUNK_DATA>(base, entry->OriginalFirstThunk);
    auto* addresses = At<IMAGE_THUNK_DATA>(base, entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
      // An import by ordinal has no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          At<IMAGE_IMPORT_BY_NAME>(base, static_cast<DWORD>(names->u1.AddressOfData));
      if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), function) == 0)
        return reinterpret_cast<void**>(&addresses->u1.Function);
    }
  }
  throw std::runtime_error(std::string("the program does not import ") + function + " from " + dll);
}

}  // namespace

// `slot_` is declared before `original_`, so it is set when `*slot_` is read.
ImportPatch::ImportPatch(const char* dll, const char* function, void* replacement)
    : slot_(ImportSlot(dll, function)), original_(*slot_) {
  Write(slot_, replacement);
}

ImportPatch::~ImportPatch() { Write(slot_, original_); }

}  // namespace win32test
