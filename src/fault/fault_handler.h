// The program's fault handler: installed once at start-up, it turns every
// fatal run-time error into the one diagnostic report.
#pragma once
#include <cstdint>

class Text;

void InstallFaultHandler();
int32_t FaultHandlerAdapter(int32_t code, const Text& errorText);
