// The text that the error report shows for a failure's message.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Appends a full stop unless the message is empty or its last character sorts
// at or below '.' (a full stop, '!', ',', ')', a space, a line break, ...).
std::string ErrorReportText(std::string_view message);

}  // namespace app
