// The program's fault handler: installed once at start-up, it turns every
// fatal run-time error into the one diagnostic report.
#pragma once
#include <cstdint>

class Text;

void InstallFaultHandler();
// The handler InstallFaultHandler installs. Public for the report drills, whose
// own handlers look at the fault first and then pass it on to this one.
int32_t FaultHandlerAdapter(int32_t code, const Text& errorText);
