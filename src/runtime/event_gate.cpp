#include "runtime/event_gate.h"

namespace {
int g_holds = 0;
bool g_stopped = false;
}  // namespace

void HoldEvents(bool held) { g_holds += held ? 1 : (g_holds > 0 ? -1 : 0); }
void StopEvents() { g_stopped = true; }
bool EventsFlow() { return g_holds == 0 && !g_stopped; }
