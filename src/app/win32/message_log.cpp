#include "app/win32/message_log.h"

#include <string>

#include "app/log_append.h"

namespace app {

void AddLogLine(HWND log, std::string_view text) {
  // The last line alone tells where the text ends and whether it ends with a
  // line break, so an append never reads or copies the whole log.
  const LRESULT lineCount = SendMessageA(log, EM_GETLINECOUNT, 0, 0);
  const LRESULT lastLineStart = SendMessageA(log, EM_LINEINDEX, lineCount - 1, 0);
  const LRESULT lastLineLength = SendMessageA(log, EM_LINELENGTH, lastLineStart, 0);
  const LRESULT end = lastLineStart + lastLineLength;

  const std::string insertion = LogInsertion(lastLineLength == 0, text);
  SendMessageA(log, EM_SETSEL, end, end);
  SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(insertion.c_str()));
  SendMessageA(log, EM_SCROLLCARET, 0, 0);
}

}  // namespace app
