// What the program file carries and costs: the icon, the version block and the
// manifest as a resource dump shows them, the DLLs it imports, its size, and
// its start-up time against a program that only shows one empty window.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"

namespace {
using namespace harness;

std::vector<char> ReadWhole(const std::string& path) {
  std::vector<char> bytes;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD got = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

struct Import {
  std::string dll;
  std::vector<std::string> functions;  // those taken by name
};

// The import directory of a 32-bit PE file.
std::vector<Import> Imports(const std::vector<char>& pe) {
  std::vector<Import> imports;
  if (pe.size() < sizeof(IMAGE_DOS_HEADER)) return imports;
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pe.data());
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(pe.data() + dos->e_lfanew);
  auto* sections = IMAGE_FIRST_SECTION(nt);
  auto at = [&](DWORD rva) -> const char* {
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& s = sections[i];
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData)
        return pe.data() + s.PointerToRawData + (rva - s.VirtualAddress);
    }
    return nullptr;
  };
  const DWORD rva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(at(rva)); d && d->Name; ++d) {
    Import import{at(d->Name), {}};
    auto* thunk = reinterpret_cast<const IMAGE_THUNK_DATA32*>(
        at(d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk));
    for (; thunk && thunk->u1.AddressOfData; ++thunk)
      if (!(thunk->u1.Ordinal & IMAGE_ORDINAL_FLAG32))
        import.functions.push_back(
            reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(at(thunk->u1.AddressOfData))->Name);
    imports.push_back(import);
  }
  return imports;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string VersionString(const std::vector<char>& block, const char* name) {
  char* value = nullptr;
  UINT length = 0;
  const std::string query = std::string("\\StringFileInfo\\080404B0\\") + name;
  if (!VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
    return "(none)";
  return std::string(value);
}

// From the start of the process until a window of it is visible, in ms.
double StartUpMs(const std::string& exe) {
  LARGE_INTEGER freq, t0, t1;
  QueryPerformanceFrequency(&freq);
  Child child;
  QueryPerformanceCounter(&t0);
  if (!child.Start(exe)) return -1;
  HWND window = nullptr;
  const DWORD deadline = GetTickCount() + 15000;
  while (!(window = FindTopWindow(child.pid(), nullptr, nullptr)) && GetTickCount() < deadline) Sleep(1);
  QueryPerformanceCounter(&t1);
  if (!window) return -1;
  PostMessageA(window, WM_CLOSE, 0, 0);
  DWORD code;
  child.WaitForExit(15000, &code);
  return 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
}  // namespace

TEST(ProgramFile, CarriesTheIconTheVersionBlockAndTheManifest) {
  const std::string exe = BuiltProgram("kousuan.exe");
  HMODULE file = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_TRUE(file) << exe;

  // The group icon: one image, 48x48, 32 bits, language-neutral.
  HRSRC group =
      FindResourceExA(file, RT_GROUP_ICON, "DEFAULT_ICON", MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  ASSERT_TRUE(group);
  auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(file, group)));
  ASSERT_TRUE(dir);
  const WORD count = *reinterpret_cast<const WORD*>(dir + 4);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(dir[6], 48);                                       // width
  EXPECT_EQ(dir[7], 48);                                       // height
  EXPECT_EQ(*reinterpret_cast<const WORD*>(dir + 6 + 6), 32);  // bits per pixel
  HICON big = static_cast<HICON>(LoadImageA(file, "DEFAULT_ICON", IMAGE_ICON, 32, 32, 0));
  HICON small = static_cast<HICON>(LoadImageA(file, "DEFAULT_ICON", IMAGE_ICON, 16, 16, 0));
  EXPECT_TRUE(big && small);
  if (big) DestroyIcon(big);
  if (small) DestroyIcon(small);

  // The manifest: Common Controls 6 for x86, and elevation.
  HRSRC manifest = FindResourceA(file, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  ASSERT_TRUE(manifest);
  const std::string xml(static_cast<const char*>(LockResource(LoadResource(file, manifest))),
                        SizeofResource(file, manifest));
  for (const char* part : {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                           "processorArchitecture=\"x86\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"",
                           "level=\"requireAdministrator\" uiAccess=\"false\"", "type=\"win32\""})
    EXPECT_NE(xml.find(part), std::string::npos) << part;
  FreeLibrary(file);

  // The version block.
  DWORD ignored = 0;
  std::vector<char> block(GetFileVersionInfoSizeA(exe.c_str(), &ignored));
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(GetFileVersionInfoA(exe.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000004u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000004u);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  EXPECT_EQ(translation[0], 0x0804);
  EXPECT_EQ(translation[1], 1200);
  EXPECT_EQ(VersionString(block, "FileVersion"), "1,0,0,4");
  EXPECT_EQ(VersionString(block, "ProductVersion"), "1,0,0,4");
  EXPECT_EQ(VersionString(block, "ProductName"), "晨帆软件");
  for (const char* name : {"CompanyName", "FileDescription", "LegalCopyright"})
    EXPECT_NE(VersionString(block, name).find("chenfan.example.com"), std::string::npos) << name;
}

TEST(ProgramFile, ImportsOnlyWindowsOwnDlls) {
  const std::string exe = BuiltProgram("kousuan.exe");
  const std::vector<char> pe = ReadWhole(exe);
  ASSERT_FALSE(pe.empty()) << exe;
  const std::vector<std::string> own = {"kernel32.dll", "user32.dll",   "gdi32.dll",  "ole32.dll",
                                        "msvcrt.dll",   "advapi32.dll", "shell32.dll"};
  std::string list;
  for (const Import& import : Imports(pe)) {
    list += (list.empty() ? "" : ", ") + import.dll;
    EXPECT_NE(std::find(own.begin(), own.end(), Lower(import.dll)), own.end())
        << import.dll << " is not Windows' own";
  }
  printf("[program] %s: %u bytes; imports %s\n", exe.c_str(), static_cast<unsigned>(pe.size()), list.c_str());
  RecordProperty("file_bytes", static_cast<int>(pe.size()));
  RecordProperty("imports", list);
}

// Wine's kernel32 has every function whatever version a prefix claims, so a
// kernel32 import that Windows 2000 lacks (as a thread library pulls in) would
// pass every run here and keep the program from starting there. Each name
// below is in Windows 2000's kernel32; a new import must be checked and added.
TEST(ProgramFile, ImportsNothingFromKernel32ThatWindows2000Lacks) {
  const std::vector<char> pe = ReadWhole(BuiltProgram("kousuan.exe"));
  ASSERT_FALSE(pe.empty());
  const std::vector<std::string> windows2000 = {"DeleteCriticalSection",
                                                "EnterCriticalSection",
                                                "ExitProcess",
                                                "FreeLibrary",
                                                "GetCurrentThreadId",
                                                "GetLastError",
                                                "GetModuleFileNameA",
                                                "GetModuleHandleA",
                                                "GetModuleHandleW",
                                                "GetProcAddress",
                                                "GetProcessHeap",
                                                "GetStartupInfoA",
                                                "GetSystemDirectoryA",
                                                "GetTickCount",
                                                "GlobalAlloc",
                                                "GlobalFree",
                                                "GlobalLock",
                                                "GlobalUnlock",
                                                "HeapAlloc",
                                                "HeapFree",
                                                "HeapReAlloc",
                                                "InitializeCriticalSection",
                                                "IsDBCSLeadByteEx",
                                                "LeaveCriticalSection",
                                                "LoadLibraryA",
                                                "MultiByteToWideChar",
                                                "SetCurrentDirectoryA",
                                                "SetUnhandledExceptionFilter",
                                                "Sleep",
                                                "TlsAlloc",
                                                "TlsFree",
                                                "TlsGetValue",
                                                "TlsSetValue",
                                                "VirtualProtect",
                                                "VirtualQuery",
                                                "WideCharToMultiByte",
                                                "InterlockedCompareExchange"};
  std::vector<std::string> imports;
  for (const Import& import : Imports(pe))
    if (Lower(import.dll) == "kernel32.dll") imports = import.functions;
  EXPECT_FALSE(imports.empty());
  for (const std::string& name : imports)
    EXPECT_TRUE(std::find(windows2000.begin(), windows2000.end(), name) != windows2000.end())
        << name << " is not known to be in Windows 2000's kernel32";
}

TEST(ProgramFile, StartUpTimeBesideAProgramThatShowsOneEmptyWindow) {
  const std::string program = BuiltProgram("kousuan.exe"), floor = BuiltProgram("floor_window.exe");
  std::vector<double> ours, floors;
  for (int i = 0; i < 11; ++i) {  // interleaved, so drift hits both alike
    floors.push_back(StartUpMs(floor));
    ours.push_back(StartUpMs(program));
    ASSERT_GT(floors.back(), 0) << "the floor program's window did not show";
    ASSERT_GT(ours.back(), 0) << "the program's window did not show";
  }
  const double ratio = Median(ours) / Median(floors);
  printf("[start-up] median %.1f ms, floor (one empty window) %.1f ms, ratio %.2f (target at most 1.2)\n",
         Median(ours), Median(floors), ratio);
  RecordProperty("startup_ratio", std::to_string(ratio));
}
