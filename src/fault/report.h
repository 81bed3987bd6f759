// The fault report: the diagnostic text a fatal run-time error shows (code,
// note with the failing site, program path, Windows name and index, X64 or
// X86, support line) and the box that shows it.
#pragma once
#include <cstdint>

#include "runtime/text.h"

extern const char PositionCaption[];
extern const char ShortPositionCaption[];
extern const char SupportLine[];
extern const char ReportTitle[];

// Where the report's facts come from, asked in the order of the report's
// lines; ReportFault passes the real probes, tests their stand-ins.
struct ReportSources {
  Text (*programDirectory)();
  Text (*programFileName)();
  bool (*detectOsBitness)();
  Text (*osName)();
  int32_t (*osIndex)();
};

// The report's text; each fact is released as soon as it has been appended.
Text BuildReport(int32_t code, const Text& note, const ReportSources& from);

// Shows the report for the error in a task-modal stop box; always answers 1.
int32_t ReportFault(int32_t code, const Text& note);
