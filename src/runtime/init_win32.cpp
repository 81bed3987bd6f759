#include <ole2.h>
#include <windows.h>

#include "runtime/exit.h"
#include "runtime/fatal.h"
#include "runtime/init.h"
#include "runtime/program_path.h"
#include "runtime/text.h"

namespace {
void ReleaseOle() { OleUninitialize(); }

void TakeProgramPath() {
  char path[4096];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  path[n < sizeof path ? n : sizeof path - 1] = '\0';  // XP leaves a cut path unterminated
  SetProgramPath(path);
  // With the backslash kept, a program in a drive's root makes "C:\" current, not C:'s last directory.
  Text directory = GetProgramDirectory();
  Text withSlash = ConcatTexts({directory.c_str(), "\\"});
  SetCurrentDirectoryA(withSlash.c_str());
}
}  // namespace

void InitRuntime(const WindowTemplate* const* templates, int32_t templateCount,
                 const DllCommandTable& commands) {
  if (SUCCEEDED(OleInitialize(nullptr))) AddRuntimeTeardown({ReleaseOle});
  TakeProgramPath();
  InstallDllCommands(commands);
  if (!templates || templateCount <= 0) RuntimeFatalError("载入窗口模板数据段出错!", 0, 0, 0);
  RegisterWindowTemplates(templates, templateCount);
}
