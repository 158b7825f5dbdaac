// Puts a function of the test's own in the place of one that this program
// imports from a system DLL, for as long as the patch lives: the program's
// code, linked into the test, then calls the test's function. It shows calls
// that leave no trace under Wine, and makes the system fail where a test
// needs it to.
#pragma once

namespace win32test {

class ImportPatch {
 public:
  // Throws std::runtime_error when this program does not import `function`
  // from `dll`.
  ImportPatch(const char* dll, const char* function, void* replacement);
  ~ImportPatch();
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;

  // The system's function, for the replacement to pass calls on to.
  template <typename Function>
  Function Original() const {
    return reinterpret_cast<Function>(original_);
  }

 private:
  void** slot_;
  void* original_;
};

}  // namespace win32test
