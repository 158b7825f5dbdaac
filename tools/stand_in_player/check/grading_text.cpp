/*
 * Builds verdicts and turns numbers, times, lists and cues into the text that the grading
 * functions put in their details.
 */
#include "stand_in_player/check/grading_text.h"

#include <cstdio>

namespace stand_in::check::wording {

CheckResult Pass(CheckId id, std::string detail) { return {id, Verdict::Pass, std::move(detail)}; }
CheckResult Fail(CheckId id, std::string detail) { return {id, Verdict::Fail, std::move(detail)}; }
CheckResult Skipped(CheckId id, std::string why) { return {id, Verdict::Skipped, std::move(why)}; }

std::string Grouped(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: in 2000 before the second digit,
    // with three left, and never at the front.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string Duration(double ms) {
  char text[32];
  if (ms < 10) {
    std::snprintf(text, sizeof text, "%.1f ms", ms);
  } else if (ms < 1000) {
    std::snprintf(text, sizeof text, "%.0f ms", ms);
  } else {
    std::snprintf(text, sizeof text, "%.1f s", ms / 1000);
  }
  return text;
}

namespace {

std::string Seconds(double seconds) {
  char text[32];
  // %g drops needless zeros: 30 gives "30 s", 2.5 gives "2.5 s".
  std::snprintf(text, sizeof text, "%g s", seconds);
  return text;
}

}  // namespace

std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The last item follows " and ", unless it is also the first.
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

std::string NothingCame(const SessionFacts& facts, std::string_view what, Cue cue) {
  // The caller's words carry the negation, as in "no connection" or "no command line".
  return std::string(what) + " came within " + Seconds(facts.waitSeconds) + " of the cue \"" +
         std::string(CueText(cue)) + "\"";
}

}  // namespace stand_in::check::wording
