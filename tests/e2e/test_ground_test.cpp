// The end-to-end ground itself: a program under test that disappears must
// fail the test that waits for it at once, saying so, never at a timeout.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>

#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/pump.h"

namespace {

e2e::ClientProcess* clientToKill = nullptr;
constexpr UINT kKilledExitCode = 77;

void CALLBACK KillClient(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  clientToKill->Kill(kKilledExitCode);
}

TEST(TestGround, AWaitFailsAtOnceNamingTheCauseWhenTheProgramDisappears) {
  e2e::ClientProcess client;
  clientToKill = &client;
  // Fires while the wait below pumps this thread's messages.
  SetTimer(nullptr, 0, 300, KillClient);

  const auto start = std::chrono::steady_clock::now();
  std::string failure;
  try {
    e2e::LogBecomes(client, "a line that never comes", 60000);
  } catch (const e2e::ProcessEnded& ended) {
    failure = ended.what();
  }
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(failure,
            "quillomarex.exe ended with exit code 0x0000004D while the test waited for it");
  EXPECT_LT(waited, std::chrono::seconds(10)) << "noticed only near the wait's limit";
}

}  // namespace
