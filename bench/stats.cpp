/*
 * Reduces samples to one number; the median is the percentile at 0.5.
 */
#include "stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qxbench {

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  // For 200 samples, 0.95 gives rank 190, index 189. Four samples have their median at index 1:
  // the lower middle one, not an average.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * samples.size()));
  const std::size_t index = rank == 0 ? 0 : rank - 1;
  std::nth_element(samples.begin(), samples.begin() + index, samples.end());
  return samples[index];
}

double Median(std::vector<double> samples) { return Percentile(std::move(samples), 0.5); }

double Mean(const std::vector<double>& samples) {
  if (samples.empty()) return 0;
  return std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
}

}  // namespace qxbench
