// The notice that closes itself: a message box through the declared
// MessageBoxTimeoutA, with the defaults of the program's notices (the
// information icon, the title "提示", 5,000 ms, no owner).
#pragma once
#include <cstdint>

#include "runtime/text.h"

// Each option comes with its given-flag; an option not given takes its
// default (a given 0 is a value like any other). An omitted title stores the
// constant default in the caller's variable, releasing what it held. The
// owner passes as it is. Returns the box's answer minus 1.
int32_t ShowTimedNotice(const Text& message, int32_t style, bool styleGiven, Text& title, bool titleGiven,
                        uintptr_t owner, bool ownerGiven, int32_t timeoutMs, bool timeoutGiven);
