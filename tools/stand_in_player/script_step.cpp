/*
 * Parses one script line into a Step, or throws a StepError that names the keyword and the part it
 * could not accept. ParseStep strips the line, takes the keyword, looks it up in a table and then
 * lets the step's kind decide how the rest is read. The helpers share one view, `rest`, which
 * TakeWord shortens with each word, so the order of the calls is the order of the arguments. What
 * is left at the end is either the step's text or an error.
 */
#include "stand_in_player/script_step.h"

#include "player/player_contract.h"

#include <algorithm>
#include <charconv>

namespace stand_in {

namespace {

struct Keyword {
  std::string_view name;
  StepKind kind;
};

// ParseStep compares whole words with these names, so "send" does not match "send-text" and the
// order of the entries does not matter. A new kind needs an entry here and a case in ParseStep's
// switch.
constexpr Keyword kKeywords[] = {
    {"wait-register", StepKind::WaitRegister},
    {"wait-connect", StepKind::WaitConnect},
    {"send", StepKind::Send},
    {"post", StepKind::Post},
    {"send-text", StepKind::SendText},
    {"post-text", StepKind::PostText},
    {"sleep", StepKind::Sleep},
    {"timeline", StepKind::Timeline},
    {"tcp-say", StepKind::TcpSay},
    {"tcp-close", StepKind::TcpClose},
    {"quit", StepKind::Quit},
};

// Splits off the next space-separated word; `rest` then starts right after the
// one space that ends it, so a text that follows keeps its own spaces.
std::string_view TakeWord(std::string_view& rest) {
  // find_first_not_of gives npos when nothing but spaces is left; the min turns that into the
  // whole size, since removing more than the view holds is undefined.
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  const std::size_t end = rest.find(' ');
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return word;
}

// An empty `text` means that the word was absent, because TakeWord returns an empty view at the
// end of the line; it gets a message of its own, apart from a malformed number.
std::int64_t NeedNumber(std::string_view keyword, std::string_view what, std::string_view text) {
  if (text.empty()) {
    throw StepError(std::string(keyword) + " needs " + std::string(what));
  }
  const std::optional<std::int64_t> value = ParseNumber(text);
  if (!value) {
    throw StepError(std::string(keyword) + ": " + std::string(what) + " '" + std::string(text) +
                    "' is not a number");
  }
  return *value;
}

void NeedEnd(std::string_view keyword, std::string_view rest) {
  if (!rest.empty()) {
    throw StepError(std::string(keyword) + ": unexpected '" + std::string(rest) + "'");
  }
}

}  // namespace

// The hex digits are read as unsigned so that all 64 bits fit: 0xFFFFFFFFFFFFFFFF becomes -1,
// where a signed parse would report overflow. A bare "0x" is too short to count as hex; the
// decimal parse stops at its x and it is refused.
std::optional<std::int64_t> ParseNumber(std::string_view text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  std::int64_t value = 0;
  std::from_chars_result result{};
  if (hex) {
    std::uint64_t bits = 0;
    result = std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
    value = static_cast<std::int64_t>(bits);
  } else {
    result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  }
  // from_chars succeeds on a valid start alone, so "12a" would pass as 12 without the check that
  // it reached the end.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<Step> ParseStep(std::string_view line) {
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  // Tabs are skipped only before the keyword. TakeWord splits at spaces, so a tab after the
  // keyword becomes part of the word.
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line[start] == '#') {
    return std::nullopt;
  }
  std::string_view rest = line.substr(start);
  const std::string_view keyword = TakeWord(rest);

  Step step;
  // A new Step already has the kind Quit, so the kind cannot show that the lookup failed. Without
  // this flag a misspelt keyword would be taken as quit.
  bool known = false;
  for (const Keyword& k : kKeywords) {
    if (k.name == keyword) {
      step.kind = k.kind;
      known = true;
    }
  }
  if (!known) {
    throw StepError("unknown step '" + std::string(keyword) + "'");
  }

  switch (step.kind) {
    case StepKind::Send:
    case StepKind::Post: {
      step.code = NeedNumber(keyword, "CODE", TakeWord(rest));
      const std::string_view argument = TakeWord(rest);
      // "send 1000" and "send 1000 0" give the same step.
      step.number = argument.empty() ? 0 : NeedNumber(keyword, "ARG", argument);
      NeedEnd(keyword, rest);
      break;
    }
    case StepKind::SendText:
    case StepKind::PostText:
      step.code = NeedNumber(keyword, "CODE", TakeWord(rest));
      // An atom cannot hold an empty text.
      if (rest.empty()) {
        throw StepError(std::string(keyword) + " needs TEXT");
      }
      if (rest.size() > player::kMaxAtomText) {
        throw StepError(std::string(keyword) + ": TEXT is " + std::to_string(rest.size()) +
                        " characters long; an atom holds at most " +
                        std::to_string(player::kMaxAtomText));
      }
      // The text is all that follows the one space after CODE, further spaces included, so there
      // is no NeedEnd here.
      step.text = rest;
      break;
    case StepKind::Sleep:
      step.number = NeedNumber(keyword, "MS", TakeWord(rest));
      if (step.number < 0) {
        throw StepError("sleep: MS must not be negative");
      }
      if (step.number > kMaxSleepMs) {
        throw StepError("sleep: MS must be at most " + std::to_string(kMaxSleepMs) + " (one day)");
      }
      NeedEnd(keyword, rest);
      break;
    case StepKind::Timeline: {
      const std::string_view count = TakeWord(rest);
      // Without COUNT the number stays 0, which stands for no end. A written 0 is therefore
      // refused below, not taken as "for ever".
      if (!count.empty()) {
        step.number = NeedNumber(keyword, "COUNT", count);
        if (step.number <= 0) {
          throw StepError("timeline: COUNT must be positive");
        }
      }
      NeedEnd(keyword, rest);
      break;
    }
    case StepKind::TcpSay:
      // An empty text is allowed, unlike in send-text: "tcp-say" alone asks for an empty line.
      step.text = rest;
      break;
    case StepKind::WaitRegister:
    case StepKind::WaitConnect:
    case StepKind::TcpClose:
    case StepKind::Quit:
      NeedEnd(keyword, rest);
      break;
  }
  return step;
}

}  // namespace stand_in
