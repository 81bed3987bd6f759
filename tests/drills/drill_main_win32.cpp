// The drill program's entry: picks the drill named on the command line, sets
// up the marker clean-up and runs it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "drill.h"
#include "runtime/exit.h"

namespace {
struct Drill {
  const char* name;
  const char* summary;
  DrillRoutine routine;
};

// Filled by static initialisers in every drill file, so it must exist before them.
struct Registry {
  static constexpr int kMax = 128;
  Drill drills[kMax];
  int count = 0;
};
Registry& Drills() {
  static Registry registry;
  return registry;
}

const char* g_drillName = "";
const char* g_markerPath = nullptr;

const Drill* FindDrill(const char* name) {
  Registry& r = Drills();
  for (int i = 0; i < r.count; ++i)
    if (strcmp(r.drills[i].name, name) == 0) return &r.drills[i];
  return nullptr;
}

void WriteMarker() {
  HANDLE file =
      CreateFileA(g_markerPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const char text[] = "the exit clean-up ran\r\n";
  DWORD written = 0;
  WriteFile(file, text, sizeof text - 1, &written, nullptr);
  CloseHandle(file);
}

int ShowHelp(const char* file) {
  Registry& r = Drills();
  static char list[16384];
  size_t len = 0;
  for (int i = 0; i < r.count && len < sizeof list; ++i)
    len += snprintf(list + len, sizeof list - len, "%s\t%s\r\n", r.drills[i].name, r.drills[i].summary);
  if (len > sizeof list - 1) len = sizeof list - 1;
  if (file) {
    FILE* out = fopen(file, "wb");
    if (!out) return kDrillUnknown;
    fwrite(list, 1, len, out);
    fclose(out);
    return 0;
  }
  // Under Wine the standard output may go nowhere, so a person gets a box too.
  fputs(list, stdout);
  fflush(stdout);
  MessageBoxA(nullptr, list, "ks_drill --help", MB_OK);
  return 0;
}

LRESULT CALLBACK DrillWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
}  // namespace

bool RegisterDrill(const char* name, const char* summary, DrillRoutine routine) {
  Registry& r = Drills();
  if (r.count == Registry::kMax) return false;
  r.drills[r.count++] = Drill{name, summary, routine};
  return true;
}

void ShowDrillWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DrillWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "KsDrillWindow";
  RegisterClassA(&wc);
  char title[160];
  snprintf(title, sizeof title, "ks_drill %s", g_drillName);
  HWND hwnd = CreateWindowA(wc.lpszClassName, title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40,
                            40, 360, 120, nullptr, nullptr, wc.hInstance, nullptr);
  UpdateWindow(hwnd);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const int argc = __argc;
  char** const argv = __argv;
  if (argc < 2) {
    ShowHelp(nullptr);
    return kDrillUnknown;
  }
  if (strcmp(argv[1], "--help") == 0) return ShowHelp(argc > 2 ? argv[2] : nullptr);
  const Drill* drill = FindDrill(argv[1]);
  if (!drill) {
    fprintf(stderr, "ks_drill: no drill named %s (see --help)\n", argv[1]);
    return kDrillUnknown;
  }
  g_drillName = drill->name;
  if (argc > 2) {
    g_markerPath = argv[2];
    AddExitCleanup(WriteMarker);
  }
  drill->routine();
  ExitProgram(kDrillReturned);
}
