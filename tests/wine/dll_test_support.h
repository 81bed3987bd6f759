// Shared by the declared-function and notice tests: where things are, and a
// loader that records every load, look-up and release before passing it on.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "runtime/dll_command.h"

namespace dlltest {

inline std::string ExeDirectory() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string full(path, n);
  return full.substr(0, full.rfind('\\'));
}

inline std::string SystemDirectory() {
  char dir[MAX_PATH];
  UINT n = GetSystemDirectoryA(dir, sizeof dir);
  return std::string(dir, n);
}

// A path with a drive colon, so the runtime loads it exactly as written.
inline std::string TestLibPath() { return ExeDirectory() + "\\ks_testlib.dll"; }

inline std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

inline std::string ModulePath(HMODULE module) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(module, path, sizeof path);
  return std::string(path, n);
}

// The file that holds an address, e.g. a resolved function.
inline std::string FileOfAddress(const void* address) {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<const char*>(address), &module);
  return ModulePath(module);
}

struct Record {
  std::vector<std::string> loads;  // paths as passed
  std::vector<void*> loaded;       // what each load gave
  std::vector<std::string> finds;  // names, or "#n" for an ordinal
  std::vector<void*> releases;
};

// Installs itself over the current loader for its lifetime, passing every
// call on to the loader it replaced.
class RecordingLoader {
 public:
  RecordingLoader() : previous_(SetDllLoader(DllLoader{Load, Find, Release})) {
    inner() = previous_;
    record() = Record{};
  }
  ~RecordingLoader() { SetDllLoader(previous_); }
  RecordingLoader(const RecordingLoader&) = delete;
  RecordingLoader& operator=(const RecordingLoader&) = delete;

  static Record& record() {
    static Record r;
    return r;
  }

 private:
  static DllLoader& inner() {
    static DllLoader l;
    return l;
  }
  static void* Load(const char* path) {
    void* module = inner().load(path);
    record().loads.push_back(path);
    record().loaded.push_back(module);
    return module;
  }
  static void* Find(void* module, const char* name) {
    record().finds.push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name))
                                                  : std::string(name));
    return inner().find(module, name);
  }
  static void Release(void* module) {
    record().releases.push_back(module);
    inner().release(module);
  }

  DllLoader previous_;
};

}  // namespace dlltest
