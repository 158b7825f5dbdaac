// The stand-in's script syntax on arbitrary lines: every line is skipped,
// read as a step or refused with a StepError, and every step that is read
// keeps the promises below, among them that the step written out again in
// the script's syntax reads back as the same step.
//
// Input: the line itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "stand_in_player/script_step.h"

namespace {

using fuzz::Require;
using stand_in::Step;
using stand_in::StepKind;

std::string_view Keyword(StepKind kind) {
  switch (kind) {
    case StepKind::WaitRegister:
      return "wait-register";
    case StepKind::WaitConnect:
      return "wait-connect";
    case StepKind::Send:
      return "send";
    case StepKind::Post:
      return "post";
    case StepKind::SendText:
      return "send-text";
    case StepKind::PostText:
      return "post-text";
    case StepKind::Sleep:
      return "sleep";
    case StepKind::Timeline:
      return "timeline";
    case StepKind::TcpSay:
      return "tcp-say";
    case StepKind::TcpClose:
      return "tcp-close";
    case StepKind::Quit:
      return "quit";
  }
  return "";
}

// The step in the script's syntax, numbers in decimal.
std::string Written(const Step& step) {
  std::string line(Keyword(step.kind));
  switch (step.kind) {
    case StepKind::Send:
    case StepKind::Post:
      return line + " " + std::to_string(step.code) + " " + std::to_string(step.number);
    case StepKind::SendText:
    case StepKind::PostText:
      return line + " " + std::to_string(step.code) + " " + step.text;
    case StepKind::Sleep:
      return line + " " + std::to_string(step.number);
    case StepKind::Timeline:
      return step.number == 0 ? line : line + " " + std::to_string(step.number);
    case StepKind::TcpSay:
      return line + " " + step.text;
    default:
      return line;
  }
}

bool TakesCode(StepKind kind) {
  return kind == StepKind::Send || kind == StepKind::Post || kind == StepKind::SendText ||
         kind == StepKind::PostText;
}
bool TakesNumber(StepKind kind) {
  return kind == StepKind::Send || kind == StepKind::Post || kind == StepKind::Sleep ||
         kind == StepKind::Timeline;
}
bool TakesText(StepKind kind) {
  return kind == StepKind::SendText || kind == StepKind::PostText || kind == StepKind::TcpSay;
}

// Blank (spaces and tabs) or a comment, once one trailing CR is dropped.
bool Skipped(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  const std::size_t start = line.find_first_not_of(" \t");
  return start == std::string_view::npos || line[start] == '#';
}

void CheckNumber(std::string_view text) {
  const std::optional<std::int64_t> value = stand_in::ParseNumber(text);
  if (!value) return;
  Require(stand_in::ParseNumber(std::to_string(*value)) == value, "decimal reads back");
  std::string hex = "0x";
  for (int shift = 60; shift >= 0; shift -= 4) {
    hex += "0123456789abcdef"[(static_cast<std::uint64_t>(*value) >> shift) & 0xF];
  }
  Require(stand_in::ParseNumber(hex) == value, "the 64-bit hex pattern reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  CheckNumber(line);

  std::optional<Step> step;
  try {
    step = stand_in::ParseStep(line);
  } catch (const stand_in::StepError& error) {
    Require(!Skipped(line), "a blank line or a comment is never refused");
    Require(error.what()[0] != '\0', "a refusal says why");
    return 0;
  }
  Require(step.has_value() != Skipped(line), "nothing exactly for blank lines and comments");
  if (!step) return 0;

  Require(TakesCode(step->kind) || step->code == 0, "no code for a step without one");
  Require(TakesNumber(step->kind) || step->number == 0, "no number for a step without one");
  Require(TakesText(step->kind) || step->text.empty(), "no text for a step without one");
  Require(
      step->kind != StepKind::Sleep || (step->number >= 0 && step->number <= stand_in::kMaxSleepMs),
      "sleep is within its range");
  Require(step->kind != StepKind::Timeline || step->number >= 0, "timeline count is not negative");
  Require(step->kind == StepKind::TcpSay || !TakesText(step->kind) || !step->text.empty(),
          "an atom's text is not empty");
  // The line's one trailing CR is the end of the line, so a text that ends
  // with CR reads back only with one more.
  const std::string written = Written(*step) + "\r";
  Require(stand_in::ParseStep(written) == step, "the step written out reads back the same");
  if (!step->text.ends_with('\r')) {
    Require(stand_in::ParseStep(Written(*step)) == step, "also without the trailing CR");
  }
  return 0;
}
