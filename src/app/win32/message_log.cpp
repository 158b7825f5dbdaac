#include "app/win32/message_log.h"

#include <string>

#include "logpane/log_append.h"
#include "logpane/win32/log_pane.h"

namespace app {

void AddLogLine(HWND log, std::string_view text) {
  // Neither question costs more as the log grows: the pane knows its end,
  // and it scrolls to the caret when it next paints.
  const bool atLineStart = SendMessageA(log, logpane::LPM_ATLINESTART, 0, 0) != FALSE;
  const std::string insertion = logpane::LogInsertion(atLineStart, text);
  SendMessageA(log, logpane::LPM_APPEND, insertion.size(),
               reinterpret_cast<LPARAM>(insertion.data()));
}

}  // namespace app
