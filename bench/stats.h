// Summaries of repeated measurements. The machines are shared and noisy, so
// figures are medians (or percentiles), never single samples.
#pragma once

#include <vector>

namespace qxbench {

// `fraction` in [0, 1]; 0.5 is the median. Nearest rank; 0 for no samples.
double Percentile(std::vector<double> samples, double fraction);
double Median(std::vector<double> samples);
double Mean(const std::vector<double>& samples);

}  // namespace qxbench
