/*
 * Converts lengths between screen densities in integer arithmetic, with rectangles scaled field by
 * field.
 */
#include "app/dpi_scale.h"

#include <cstdint>

namespace app {

int Rescaled(int pixels, int fromDpi, int toDpi) {
  // Widened to 64 bits so that the product cannot overflow.
  const std::int64_t product = static_cast<std::int64_t>(pixels) * toDpi;
  const std::int64_t half = fromDpi / 2;
  // Division truncates toward zero, so negatives are rounded by magnitude: from 96 to 120 dpi, 10
  // becomes 13 and -10 becomes -13.
  return static_cast<int>(product >= 0 ? (product + half) / fromDpi
                                       : -((-product + half) / fromDpi));
}

Rect Scaled(const Rect& design, int dpi) {
  return {Scaled(design.left, dpi), Scaled(design.top, dpi), Scaled(design.width, dpi),
          Scaled(design.height, dpi)};
}

}  // namespace app
