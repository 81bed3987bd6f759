#include "fault/bitness.h"
#include "fault/os_version.h"
#include "fault/report.h"
#include "runtime/message_box.h"
#include "runtime/program_path.h"

namespace {
constexpr int32_t kStopIcon = 0x10;  // MB_ICONERROR; with no owner the box becomes task-modal

const ReportSources kSystem = {GetProgramDirectory, GetProgramFileName, DetectOsBitness, GetOsName, GetOsIndex};
}  // namespace

int32_t ReportFault(int32_t code, const Text& note) {
  Text report = BuildReport(code, note, kSystem);
  ShowMessageBox(report.get(), kStopIcon, ReportTitle);
  return 1;
}
