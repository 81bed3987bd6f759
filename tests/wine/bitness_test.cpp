// The 32-bit or 64-bit probe against stand-ins for its six declared kernel32
// functions: the resolution of the real table is pointed at functions of this
// test, which log their calls and answer what each case sets.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/declared_functions.h"
#include "fault/bitness.h"

namespace {
struct Answers {
  const char* directory;  // what GetSystemDirectoryA writes (null: nothing)
  UINT directoryAnswer;
  uintptr_t byPath, byName;  // LoadLibraryA's module for the path and for "kernel32.dll"
  bool exportsIsWow64;
  BOOL isWow64Answer;
  BOOL wow64Flag;
};
Answers g_answers;
std::vector<std::string> g_calls;

std::string Hex(uintptr_t v) {
  char s[16];
  snprintf(s, sizeof s, "%X", static_cast<unsigned>(v));
  return s;
}

UINT WINAPI FakeGetSystemDirectoryA(char* buffer, UINT size) {
  g_calls.push_back("GetSystemDirectoryA(" + std::string(buffer) + "|" + std::to_string(size) + ")");
  if (g_answers.directory) memcpy(buffer, g_answers.directory, strlen(g_answers.directory) + 1);
  return g_answers.directoryAnswer;
}
HMODULE WINAPI FakeLoadLibraryA(const char* name) {
  g_calls.push_back("LoadLibraryA(" + std::string(name) + ")");
  return reinterpret_cast<HMODULE>(strcmp(name, "kernel32.dll") == 0 ? g_answers.byName : g_answers.byPath);
}
FARPROC WINAPI FakeGetProcAddress(HMODULE module, const char* name) {
  g_calls.push_back("GetProcAddress(" + Hex(reinterpret_cast<uintptr_t>(module)) + "," + name + ")");
  return g_answers.exportsIsWow64 ? reinterpret_cast<FARPROC>(1) : nullptr;
}
HANDLE WINAPI FakeGetCurrentProcess() {
  g_calls.push_back("GetCurrentProcess()");
  return reinterpret_cast<HANDLE>(0x1234);
}
BOOL WINAPI FakeIsWow64Process(HANDLE process, BOOL* flag) {
  g_calls.push_back("IsWow64Process(" + Hex(reinterpret_cast<uintptr_t>(process)) + ")");
  if (g_answers.isWow64Answer) *flag = g_answers.wow64Flag;
  return g_answers.isWow64Answer;
}
BOOL WINAPI FakeFreeLibrary(HMODULE module) {
  g_calls.push_back("FreeLibrary(" + Hex(reinterpret_cast<uintptr_t>(module)) + ")");
  return TRUE;
}

// Every declared library "loads" as this module; its exports are the fakes.
void* const kModule = reinterpret_cast<void*>(0x7A000000);
void* FakeLoad(const char*) { return kModule; }
void* FakeFind(void*, const char* name) {
  struct Export {
    const char* name;
    void* address;
  } exports[] = {
      {"GetSystemDirectoryA", reinterpret_cast<void*>(FakeGetSystemDirectoryA)},
      {"LoadLibraryA", reinterpret_cast<void*>(FakeLoadLibraryA)},
      {"GetProcAddress", reinterpret_cast<void*>(FakeGetProcAddress)},
      {"GetCurrentProcess", reinterpret_cast<void*>(FakeGetCurrentProcess)},
      {"IsWow64Process", reinterpret_cast<void*>(FakeIsWow64Process)},
      {"FreeLibrary", reinterpret_cast<void*>(FakeFreeLibrary)},
  };
  for (const Export& e : exports)
    if (strcmp(e.name, name) == 0) return e.address;
  return nullptr;
}
void FakeRelease(void*) {}
}  // namespace

TEST(Bitness, AsksOnlyWhatItCanAndAnswersFalseWhenItCannot) {
  const std::string blanks(256, ' ');
  const std::string longDirectory = "C:\\" + std::string(250, 'd');  // 253 bytes: the buffer holds it
  struct Case {
    const char* what;
    Answers answers;
    bool expected;
    std::vector<std::string> calls;
  } cases[] = {
      {"64-bit Windows",
       {"C:\\windows\\system32", 19, 0xB1, 0xB2, true, TRUE, TRUE},
       true,
       {"GetSystemDirectoryA(" + blanks + "|256)", "LoadLibraryA(C:\\windows\\system32\\kernel32.dll)",
        "GetProcAddress(B1,IsWow64Process)", "GetCurrentProcess()", "IsWow64Process(1234)"}},
      {"32-bit Windows with IsWow64Process",
       {"C:\\windows\\system32", 19, 0xB1, 0xB2, true, TRUE, FALSE},
       false,
       {"GetSystemDirectoryA(" + blanks + "|256)", "LoadLibraryA(C:\\windows\\system32\\kernel32.dll)",
        "GetProcAddress(B1,IsWow64Process)", "GetCurrentProcess()", "IsWow64Process(1234)"}},
      {"kernel32 without IsWow64Process",
       {"C:\\WINNT\\system32", 17, 0xB1, 0xB2, false, TRUE, TRUE},
       false,
       {"GetSystemDirectoryA(" + blanks + "|256)", "LoadLibraryA(C:\\WINNT\\system32\\kernel32.dll)",
        "GetProcAddress(B1,IsWow64Process)"}},
      {"IsWow64Process fails: the module goes back",
       {"C:\\w", 4, 0xB1, 0xB2, true, FALSE, TRUE},
       false,
       {"GetSystemDirectoryA(" + blanks + "|256)", "LoadLibraryA(C:\\w\\kernel32.dll)",
        "GetProcAddress(B1,IsWow64Process)", "GetCurrentProcess()", "IsWow64Process(1234)",
        "FreeLibrary(B1)"}},
      {"no system directory: load by name only",
       {nullptr, 0, 0xB1, 0xB2, true, TRUE, TRUE},
       true,
       {"GetSystemDirectoryA(" + blanks + "|256)", "LoadLibraryA(kernel32.dll)",
        "GetProcAddress(B2,IsWow64Process)", "GetCurrentProcess()", "IsWow64Process(1234)"}},
      {"load by path fails: by name follows",
       {"C:\\w", 4, 0, 0xB2, true, TRUE, TRUE},
       true,
       {"GetSystemDirectoryA(" + blanks + "|256)", "LoadLibraryA(C:\\w\\kernel32.dll)",
        "LoadLibraryA(kernel32.dll)", "GetProcAddress(B2,IsWow64Process)", "GetCurrentProcess()",
        "IsWow64Process(1234)"}},
      {"neither load",
       {"C:\\w", 4, 0, 0, true, TRUE, TRUE},
       false,
       {"GetSystemDirectoryA(" + blanks + "|256)", "LoadLibraryA(C:\\w\\kernel32.dll)",
        "LoadLibraryA(kernel32.dll)"}},
      {"an answer above 256 still counts",
       {longDirectory.c_str(), 300, 0xB1, 0xB2, true, TRUE, TRUE},
       true,
       {"GetSystemDirectoryA(" + blanks + "|256)", "LoadLibraryA(" + longDirectory + "\\kernel32.dll)",
        "GetProcAddress(B1,IsWow64Process)", "GetCurrentProcess()", "IsWow64Process(1234)"}},
  };
  DllLoader previous = SetDllLoader(DllLoader{FakeLoad, FakeFind, FakeRelease});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InstallDllCommands(DeclaredFunctionTable);  // every entry unresolved again
    g_answers = c.answers;
    g_calls.clear();
    EXPECT_EQ(DetectOsBitness(), c.expected);
    EXPECT_EQ(g_calls, c.calls);
  }
  SetDllLoader(previous);
}

// The real functions, in this prefix: the answer is the system's own.
TEST(Bitness, AgreesWithIsWow64Process) {
  InstallDllCommands(DeclaredFunctionTable);
  BOOL wow64 = FALSE;
  ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
  EXPECT_EQ(DetectOsBitness(), wow64 != FALSE);
}
