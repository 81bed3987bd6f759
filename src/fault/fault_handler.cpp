#include "fault/fault_handler.h"

#include "fault/report.h"
#include "runtime/fatal.h"
#include "runtime/text.h"

void InstallFaultHandler() { SetFaultHandler(FaultHandlerAdapter); }

int32_t FaultHandlerAdapter(int32_t code, const Text& errorText) {
  // The report works on a copy of its own; the runtime's text stays as it is.
  Text copy = CopyText(errorText);
  int32_t answer = ReportFault(code, copy);
  copy.Reset();
  return answer;
}
