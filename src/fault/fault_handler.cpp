#include "fault/fault_handler.h"

// Until the report stands, no handler is installed and the runtime's own box shows faults.
void InstallFaultHandler() {}
int32_t FaultHandlerAdapter(int32_t, const Text&) { return 0; }
