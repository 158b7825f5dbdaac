// The figures of one run: printed as they are measured, one line each beside
// the baseline and the target, and written as one JSON object so that runs
// can be compared.
#pragma once

#include <string>
#include <vector>

namespace qxbench {

struct Figure {
  std::string name;
  double value = 0;
  // 0 when the figure has no baseline; the ratio is then left out.
  double baseline = 0;
  std::string unit;
  // The bound the figure is held to, e.g. "ratio <= 2" or "value <= 1 %".
  std::string target;
  // How the baseline was taken, for the printed line only.
  std::string baselineNote;

  double Ratio() const { return baseline > 0 ? value / baseline : 0; }
};

class Report {
 public:
  void Add(Figure figure);
  // A remark that belongs to the run, not to one figure (printed, not stored).
  void Note(const std::string& text);
  void PrintTable() const;
  bool WriteJson(const std::string& path) const;

 private:
  std::vector<Figure> figures_;
};

}  // namespace qxbench
