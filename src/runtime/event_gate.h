// The gate in front of every event handler: events are held back while a
// window is built and during shutdown, and stopped for good after a fault.
#pragma once

void HoldEvents(bool held);
void StopEvents();
bool EventsFlow();
