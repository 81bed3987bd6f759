// A fixture for tests of the sheet and the order: each test starts from the
// empty OrderArray and ends with the generator's real tick and number sources.
#pragma once
#include <gtest/gtest.h>

#include "common/random.h"
#include "worksheet/order_array.h"

class WithFreshOrder : public testing::Test {
 protected:
  void SetUp() override { OrderArray = Int32Array::Empty(); }
  void TearDown() override {
    SetTickSourceForTesting(nullptr);
    SetNumberSourceForTesting(nullptr);
    OrderArray.Release();
  }
};
