// The gate in front of every event handler: events are held back while a
// window is built and during shutdown, and stopped for good after a fault.
#pragma once

// Holds nest: events flow again once every hold is released. The shutdown
// holds them and never releases its hold.
void HoldEvents();
void ReleaseEvents();
void StopEvents();
bool EventsFlow();
