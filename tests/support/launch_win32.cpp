// ks_launch.exe CODE_FILE PROGRAM [arguments...]: starts the program with its
// arguments exactly as given, waits for it and writes its exit code (decimal)
// to CODE_FILE, then ends with that code. Inside a Wine virtual desktop this is
// the only way to learn a program's exit code: the desktop's own tells nothing.
#include <windows.h>

#include <cstdio>

namespace {
// The rest of the command line after `count` arguments, as the CRT splits them.
const char* SkipArguments(const char* p, int count) {
  for (int i = 0; i < count; ++i) {
    while (*p == ' ' || *p == '\t') ++p;
    bool quoted = false;
    for (; *p && (quoted || (*p != ' ' && *p != '\t')); ++p)
      if (*p == '"') quoted = !quoted;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Written whole, then renamed: the runner never reads half a line.
void WriteCodeFile(const char* path, const char* line) {
  char temp[MAX_PATH + 8];
  snprintf(temp, sizeof temp, "%s.new", path);
  FILE* out = fopen(temp, "w");
  if (!out) return;
  fputs(line, out);
  fclose(out);
  MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: ks_launch CODE_FILE PROGRAM [arguments...]\n");
    return 2;
  }
  static char commandLine[32768];
  lstrcpynA(commandLine, SkipArguments(GetCommandLineA(), 2), sizeof commandLine);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    fprintf(stderr, "ks_launch: cannot start %s (error %lu)\n", commandLine, GetLastError());
    WriteCodeFile(argv[1], "none: the program could not be started\n");
    return 2;
  }
  CloseHandle(pi.hThread);
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  char line[32];
  snprintf(line, sizeof line, "%lu\n", code);
  WriteCodeFile(argv[1], line);
  return static_cast<int>(code);
}
