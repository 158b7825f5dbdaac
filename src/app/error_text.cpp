#include "app/error_text.h"

namespace app {

std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  // Looking at the last byte is enough for double-byte code pages too: lead
  // and trail bytes of every such code page lie above '.', so the answer is
  // the same as for the character's first byte.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace app
