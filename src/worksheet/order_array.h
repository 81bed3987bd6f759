// OrderArray: the last drawn order of the 100 problems, the program's one
// global. Empty from start-up until the first mixed sheet.
#pragma once
#include "common/array.h"

extern Int32Array OrderArray;
