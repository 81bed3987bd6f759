// Bounded waits, paths of the build tree and child processes.
#include <cstdlib>

#include "harness.h"

namespace harness {

bool PollUntil(const std::function<bool()>& cond, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (cond()) return true;
    const DWORD spent = GetTickCount() - start;
    if (spent >= timeoutMs) return cond();
    // Wake on any message for this thread, or at least every 20 ms to test again.
    DWORD slice = timeoutMs - spent;
    if (slice > 20) slice = 20;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, slice, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

std::string WindowsPath(const std::string& path) {
  std::string out = path;
  if (!out.empty() && out[0] == '/') out = "Z:" + out;  // Wine maps / to Z:
  for (char& c : out)
    if (c == '/') c = '\\';
  while (out.size() > 3 && out.back() == '\\') out.pop_back();
  return out;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {
std::string Env(const char* name) {
  const char* v = getenv(name);
  return v ? v : "";
}

std::string Parent(const std::string& path) {
  size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string BuildDir() {
  std::string dir = Env("KS_BUILD_DIR");
  if (!dir.empty()) return WindowsPath(dir);
  // Run by hand: the tree is the nearest folder above this test with a CMake cache.
  char self[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
  for (std::string d = Parent(std::string(self, n)); !d.empty(); d = Parent(d))
    if (FileExists(d + "\\CMakeCache.txt")) return d;
  return ".";
}

// The build tree is small apart from these: Wine prefixes, GoogleTest, CMake's own.
bool Skipped(const char* name) {
  static const char* const kSkip[] = {".", "..", "wine", "googletest", "CMakeFiles", "artifacts", "Testing"};
  for (const char* s : kSkip)
    if (lstrcmpiA(name, s) == 0) return true;
  return false;
}

std::string FindBelow(const std::string& dir, const std::string& fileName, int depth) {
  if (FileExists(dir + "\\" + fileName)) return dir + "\\" + fileName;
  if (depth == 0) return "";
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return "";
  std::string hit;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !Skipped(found.cFileName))
      hit = FindBelow(dir + "\\" + found.cFileName, fileName, depth - 1);
  } while (hit.empty() && FindNextFileA(h, &found));
  FindClose(h);
  return hit;
}
}  // namespace

std::string BuiltProgram(const std::string& fileName) {
  const std::string root = BuildDir();
  std::string hit = FindBelow(root, fileName, 4);
  return hit.empty() ? root + "\\" + fileName : hit;
}

std::string ArtifactPath(const std::string& fileName) {
  std::string dir = Env("KS_ARTIFACTS");
  if (dir.empty()) return fileName;
  dir = WindowsPath(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir + "\\" + fileName;
}

namespace {
// One job for every child: when the test process ends, however it ends, the
// system closes the job and ends the children with it.
HANDLE ChildJob() {
  static HANDLE job = [] {
    HANDLE j = CreateJobObjectA(nullptr, nullptr);
    if (j) {
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION info = {};
      info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
      SetInformationJobObject(j, JobObjectExtendedLimitInformation, &info, sizeof info);
    }
    return j;
  }();
  return job;
}
}  // namespace

Child::Child(Child&& other) noexcept
    : process_(other.process_), pid_(other.pid_), error_(std::move(other.error_)) {
  other.process_ = nullptr;
  other.pid_ = 0;
}

Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    Close();
    process_ = other.process_;
    pid_ = other.pid_;
    error_ = std::move(other.error_);
    other.process_ = nullptr;
    other.pid_ = 0;
  }
  return *this;
}

Child::~Child() { Close(); }

void Child::Close() {
  if (!process_) return;
  if (Running()) {
    TerminateProcess(process_, 0xDEAD);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
  process_ = nullptr;
  pid_ = 0;
}

bool Child::Start(const std::string& exe, const std::string& args, const std::string& workDir) {
  if (process_) {
    error_ = "a child is already started";
    return false;
  }
  std::string commandLine = "\"" + exe + "\"";
  if (!args.empty()) commandLine += " " + args;
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      workDir.empty() ? nullptr : workDir.c_str(), &si, &pi)) {
    error_ = "CreateProcess(" + commandLine + ") failed with error " + std::to_string(GetLastError());
    return false;
  }
  if (HANDLE job = ChildJob()) AssignProcessToJobObject(job, pi.hProcess);
  ResumeThread(pi.hThread);
  CloseHandle(pi.hThread);
  process_ = pi.hProcess;
  pid_ = pi.dwProcessId;
  error_.clear();
  return true;
}

bool Child::WaitForExit(DWORD timeoutMs, DWORD* code) {
  if (!process_) return false;
  if (!PollUntil([this] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, timeoutMs))
    return false;
  DWORD exitCode = 0;
  GetExitCodeProcess(process_, &exitCode);
  if (code) *code = exitCode;
  return true;
}

bool Child::Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

}  // namespace harness
