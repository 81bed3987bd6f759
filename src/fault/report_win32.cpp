#include <windows.h>

#include "fault/bitness.h"
#include "fault/os_version.h"
#include "fault/report.h"
#include "runtime/message_box.h"
#include "runtime/program_path.h"

namespace {
const ReportSources kSystem = {GetProgramDirectory, GetProgramFileName, DetectOsBitness, GetOsName,
                               GetOsIndex};
}  // namespace

int32_t ReportFault(int32_t code, const Text& note) {
  Text report = BuildReport(code, note, kSystem);
  // The stop icon and one OK button; with no owner the box becomes task-modal.
  ShowMessageBox(report.get(), MB_ICONERROR, ReportTitle);
  return 1;
}
