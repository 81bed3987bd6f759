// GenerateWorksheet: the text of one sheet of 100 problems within 5, 50
// additions and 50 subtractions in two blocks under a header line. Mode 0
// keeps them in their own blocks; any other mode deals them in a drawn order.
#pragma once
#include <cstdint>

#include "runtime/text.h"

Text GenerateWorksheet(int32_t mode);
