/*
 * Runs a helper program whose standard output goes to a temporary file, and reads that file as it
 * grows. The constructor opens the file twice, once for the child to write and once for this side
 * to read, and returns only after the first line confirms that the peer is listening. NextReport
 * gathers bytes in pending_ and cuts one line off per call, so later lines wait there.
 */
#include "support/native_peer.h"

#include <stdexcept>

#include "support/pump.h"
#include "win32kit/program_path.h"

namespace e2e {

NativePeer::NativePeer(int rounds) {
  // Wine hands a Linux program the files among the standard handles, not
  // pipes: its output goes to a file, which the test reads as it grows.
  char folder[MAX_PATH];
  char path[MAX_PATH];
  if (GetTempPathA(MAX_PATH, folder) == 0 || GetTempFileNameA(folder, "qxp", 0, path) == 0)
    throw std::runtime_error("no file for the native peer's output");
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  const win32kit::Handle write(
      CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr));
  // Delete-on-close needs the write handle, already open, to share deletion, or this open fails.
  output_.Reset(CreateFileA(path, GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (write.Get() == INVALID_HANDLE_VALUE || output_.Get() == INVALID_HANDLE_VALUE)
    throw std::runtime_error("cannot open the native peer's output");

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write.Get();
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  const std::string program = win32kit::BesideThisProgram("orderly_end_peer");
  std::string commandLine = "\"" + program + "\" " + std::to_string(rounds);
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &started))
    throw std::runtime_error("cannot start the native peer: error " +
                             std::to_string(GetLastError()));
  // Wine gives none for a Linux program; closed should it ever give them.
  const win32kit::Handle process(started.hProcess);
  const win32kit::Handle thread(started.hThread);
  const std::string first = NextReport(10000);
  if (first != "listening") throw std::runtime_error("the native peer said: " + first);
}

std::string NativePeer::NextReport(DWORD timeoutMs) {
  PumpUntil(
      [&] {
        char bytes[4096];
        DWORD read = 0;
        // At the end of the file ReadFile succeeds with 0 bytes; the next poll reads on from the
        // same position.
        while (ReadFile(output_.Get(), bytes, sizeof bytes, &read, nullptr) && read > 0)
          pending_.append(bytes, read);
        return pending_.find('\n') != std::string::npos;
      },
      timeoutMs);
  // From "a\nb" this returns "a" and keeps "b". Without a newline `end` is npos, so the partial
  // text is returned and removed whole.
  const std::size_t end = pending_.find('\n');
  std::string line = pending_.substr(0, end);
  pending_.erase(0, end == std::string::npos ? end : end + 1);
  return line;
}

}  // namespace e2e
