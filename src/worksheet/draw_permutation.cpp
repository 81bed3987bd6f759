#include "worksheet/draw_permutation.h"

#include "common/fault_positions.h"
#include "common/random.h"
#include "worksheet/order_array.h"

void DrawPermutation(int32_t n) {
  Int32Array pool = Int32Array::Empty();
  // A negative n fails here, before OrderArray or the generator has changed.
  OrderArray.Redefine(n, pos::kRedefineOrder);
  pool.Redefine(n, pos::kRedefinePool);
  for (int32_t i = 1; i <= n; ++i) pool.At(i, pos::kFillPool) = i;

  SeedRandom();
  // The pool keeps the numbers not yet placed in ascending order; each draw
  // takes one position out of it, the last one (m = 1) without a number.
  for (int32_t k = 1; k <= n; ++k) {
    int32_t m = n + 1 - k;
    int32_t r = RandomInRange(1, m);
    int32_t& slot = OrderArray.At(k, pos::kTakeDraw);  // tested before the pool
    slot = pool.At(r, pos::kTakeDraw);
    pool.RemoveAt(r);
  }
}
