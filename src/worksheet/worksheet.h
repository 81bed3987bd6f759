// GenerateWorksheet: the text of one sheet of 100 problems within 5, 50
// additions and 50 subtractions in two blocks under a header line, kept in
// their own blocks or dealt over both in a drawn order.
#pragma once
#include <cstdint>

#include "runtime/text.h"

enum class SheetOrder { Separate, Mixed };

// A raw mode: 0 keeps the blocks apart, any other deals them in a drawn order.
constexpr SheetOrder SheetOrderFromMode(int32_t mode) {
  return mode == 0 ? SheetOrder::Separate : SheetOrder::Mixed;
}

Text GenerateWorksheet(SheetOrder order);
