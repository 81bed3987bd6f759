#include "runtime/event_gate.h"

namespace {
int g_holds = 0;
bool g_stopped = false;
}  // namespace

void HoldEvents() { ++g_holds; }
void ReleaseEvents() {
  if (g_holds > 0) --g_holds;
}
void StopEvents() { g_stopped = true; }
bool EventsFlow() { return g_holds == 0 && !g_stopped; }
