/*
 * Formats figures for reading and for comparison between runs. Add prints a figure at once and
 * then stores it; PrintTable and WriteJson later go through the stored figures in the order they
 * were added. A baseline of 0 or less counts as none in all three outputs, which then omit it,
 * show a dash or write null.
 */
#include "report.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace qxbench {
namespace {

// From 100 up, "%.3g" would turn 1234 into 1.23e+03, so whole numbers are printed there: 1234
// stays 1234, while 0.01234 becomes 0.0123.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, std::fabs(value) >= 100 ? "%.0f" : "%.3g", value);
  return text;
}

std::string Line(const Figure& figure) {
  std::string line = figure.name + ": " + Number(figure.value) + " " + figure.unit;
  if (figure.baseline > 0) {
    line += "  baseline " + Number(figure.baseline) + " " + figure.unit;
    if (!figure.baselineNote.empty()) line += " (" + figure.baselineNote + ")";
    line += "  ratio " + Number(figure.Ratio()) + "x";
  }
  return line + "  target " + figure.target;
}

// Escapes quotes and backslashes only; names, units and targets must therefore hold no control
// characters such as line breaks.
std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// JSON has no notation for infinity or NaN, so these become null. Six digits are kept, against
// three in the printed text.
std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

void Report::Add(Figure figure) {
  std::printf("%s\n", Line(figure).c_str());
  // Flushed so that the line appears while the run goes on, even when the output is a pipe or a
  // file.
  std::fflush(stdout);
  figures_.push_back(std::move(figure));
}

void Report::Note(const std::string& text) {
  std::printf("  (%s)\n", text.c_str());
  std::fflush(stdout);
}

void Report::PrintTable() const {
  std::printf("\n%-52s %12s %12s %8s  %s\n", "figure", "value", "baseline", "ratio", "target");
  for (const Figure& figure : figures_) {
    const std::string value = Number(figure.value) + " " + figure.unit;
    const std::string baseline =
        figure.baseline > 0 ? Number(figure.baseline) + " " + figure.unit : "-";
    const std::string ratio = figure.baseline > 0 ? Number(figure.Ratio()) + "x" : "-";
    std::printf("%-52s %12s %12s %8s  %s\n", figure.name.c_str(), value.c_str(), baseline.c_str(),
                ratio.c_str(), figure.target.c_str());
  }
  std::fflush(stdout);
}

bool Report::WriteJson(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  out << "{\n";
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    const Figure& figure = figures_[i];
    const bool hasBaseline = figure.baseline > 0;
    // The name is the object's key, so every figure of a run needs its own; measurements that are
    // repeated tell theirs apart by a label.
    out << "  " << JsonString(figure.name) << ": {\"value\": " << JsonNumber(figure.value)
        << ", \"baseline\": " << (hasBaseline ? JsonNumber(figure.baseline) : "null")
        << ", \"ratio\": " << (hasBaseline ? JsonNumber(figure.Ratio()) : "null")
        << ", \"target\": " << JsonString(figure.target)
        << ", \"unit\": " << JsonString(figure.unit) << "}"
        << (i + 1 < figures_.size() ? ",\n" : "\n");
  }
  out << "}\n";
  // A file that could not be opened leaves the stream failed from the start: the writes do nothing
  // and the result is false.
  return static_cast<bool>(out);
}

}  // namespace qxbench
