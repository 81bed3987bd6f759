// DrawPermutation: a fresh random order of 1 to n, left in OrderArray. Each
// call seeds the generator from the tick count first, so the order depends on
// that seed alone and not on the draws that came before.
#pragma once
#include <cstdint>

void DrawPermutation(int32_t n);
