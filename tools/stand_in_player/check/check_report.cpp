/*
 * Turns the results of a client check into text lines, a JSON object and an exit code. Names and
 * keys come from the table in the header, looked up by check id, and one counting helper serves
 * the summary, the JSON totals and the exit code, so the three agree on the same results.
 */
#include "stand_in_player/check/check_report.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace stand_in::check {

namespace {

std::string_view VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Pass:
      return "PASS";
    case Verdict::Fail:
      return "FAIL";
    case Verdict::Skipped:
      return "SKIPPED";
  }
  return "";
}

std::size_t Count(const std::vector<CheckResult>& results, Verdict verdict) {
  return static_cast<std::size_t>(std::count_if(
      results.begin(), results.end(), [&](const CheckResult& r) { return r.verdict == verdict; }));
}

// A JSON string. The details quote the client's bytes as they came, so a
// byte above 0x7F is written as the character of that number, whatever the
// code page: the file stays valid UTF-8.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a byte above 0x7F is negative and would pass for a control character
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string ReportLine(const CheckResult& result) {
  std::string line(VerdictText(result.verdict));
  // Pads to the longest verdict, SKIPPED with 7 letters, plus two blanks, so the keys line up;
  // PASS gets five blanks.
  line.resize(9, ' ');
  const CheckInfo& info = Info(result.id);
  line += "[" + std::string(info.key) + "] " + std::string(info.name);
  if (!result.detail.empty()) line += ": " + result.detail;
  if (result.verdict == Verdict::Fail) {
    line += " (see docs/protocol.md, Rules for a client, " + std::string(info.key) + ")";
  }
  return line;
}

std::string SummaryLine(const std::vector<CheckResult>& results) {
  return std::to_string(Count(results, Verdict::Pass)) + " passed, " +
         std::to_string(Count(results, Verdict::Fail)) + " failed, " +
         std::to_string(Count(results, Verdict::Skipped)) + " skipped";
}

std::string ReportJson(const std::vector<CheckResult>& results) {
  std::string json = "{\n  \"checks\": [";
  for (std::size_t i = 0; i < results.size(); ++i) {
    const CheckResult& result = results[i];
    // The comma goes before each entry but the first, so none trails the last; an empty list still
    // gives a valid, empty array.
    json += i == 0 ? "\n" : ",\n";
    const CheckInfo& info = Info(result.id);
    json += "    {\"key\": " + JsonString(info.key) + ", \"name\": " + JsonString(info.name) +
            ", \"result\": " + JsonString(VerdictText(result.verdict)) +
            ", \"detail\": " + JsonString(result.detail) + "}";
  }
  json += "\n  ],\n";
  json += "  \"passed\": " + std::to_string(Count(results, Verdict::Pass)) + ",\n";
  json += "  \"failed\": " + std::to_string(Count(results, Verdict::Fail)) + ",\n";
  json += "  \"skipped\": " + std::to_string(Count(results, Verdict::Skipped)) + "\n}\n";
  return json;
}

int ExitCode(const std::vector<CheckResult>& results) {
  // The empty test is needed because 0 passes out of 0 results would otherwise count as success.
  // With 22 results, 21 passed and one skipped, the code is 1.
  return !results.empty() && Count(results, Verdict::Pass) == results.size() ? 0 : 1;
}

}  // namespace stand_in::check
