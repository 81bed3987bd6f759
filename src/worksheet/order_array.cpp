#include "worksheet/order_array.h"

Int32Array OrderArray;
