// Helpers for tests that drive real Windows programs under Wine: start a
// program, find its windows, catch a message box and read its text, read the
// clipboard, wait for exit codes. Every wait is bounded and pumps messages.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace harness {

constexpr DWORD kDefaultTimeoutMs = 15000;

// Polls cond, pumping this thread's messages, until it holds or the deadline passes.
bool PollUntil(const std::function<bool()>& cond, DWORD timeoutMs = kDefaultTimeoutMs);

// A built program of this tree, as a Windows path, by its file name (e.g. "kousuan.exe").
// The tree is KS_BUILD_DIR, else the folder above the test holding CMakeCache.txt.
// When the file is not there, the path it would have (so a start fails naming it).
std::string BuiltProgram(const std::string& fileName);

// "/a/b" as Wine's Windows path "Z:\a\b"; a Windows path is returned with backslashes.
std::string WindowsPath(const std::string& path);
// Where a test leaves files for a person (screenshots, markers): the folder in
// KS_ARTIFACTS (made when missing), else the current directory.
std::string ArtifactPath(const std::string& fileName);
bool FileExists(const std::string& path);

class Child {
 public:
  Child() = default;
  Child(Child&& other) noexcept;
  Child& operator=(Child&& other) noexcept;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();  // a child still running is terminated

  // Starts exe with the arguments; false (with the reason in error()) when it cannot start.
  // Children end with the test process, even when it dies.
  bool Start(const std::string& exe, const std::string& args = "", const std::string& workDir = "");
  DWORD pid() const { return pid_; }
  HANDLE handle() const { return process_; }
  const std::string& error() const { return error_; }
  // true when the process ended within the time; its exit code is then in *code.
  bool WaitForExit(DWORD timeoutMs, DWORD* code);
  bool Running() const;

 private:
  void Close();  // terminates a child still running
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
  std::string error_;
};

// A visible top-level window of the process, with that class and/or title (null: any).
HWND FindTopWindow(DWORD pid, const char* className, const char* title);
HWND WaitForTopWindow(DWORD pid, const char* className, const char* title,
                      DWORD timeoutMs = kDefaultTimeoutMs);
std::vector<HWND> TopWindows(DWORD pid);
// The process's dialogs (class #32770, such as message boxes): all of them, shown or not yet (a
// box is made before its own loop dispatches anything), or only those shown now.
std::vector<HWND> Dialogs(DWORD pid);
std::vector<HWND> ShownDialogs(DWORD pid);

std::string WindowText(HWND hwnd);  // the bytes WM_GETTEXT gives (GBK)
std::string ClassName(HWND hwnd);

struct MessageBoxInfo {
  HWND hwnd = nullptr;
  std::string title;
  std::string text;                  // the text of static control 0xFFFF
  bool hasIcon = false;              // an icon control shows an icon
  HICON icon = nullptr;              // the handle in the box's process; icons are per process under Wine,
                                     // so compare what is shown with SystemIconShown
  std::vector<std::string> buttons;  // captions of its buttons, in order
  std::vector<int> buttonIds;        // their control ids (IDOK, ...), same order
  HWND owner = nullptr;              // GW_OWNER: null for a box shown without an owner
  LONG style = 0, exStyle = 0;
};

// Waits for a message box (dialog class #32770) of the process; false on time-out.
bool WaitForMessageBox(DWORD pid, MessageBoxInfo* out, DWORD timeoutMs = kDefaultTimeoutMs);
// Presses its OK button and waits until the box has gone.
bool CloseMessageBox(HWND box, DWORD timeoutMs = kDefaultTimeoutMs);
// Which standard icon the box shows, by its pixels on the screen: "IDI_HAND",
// "IDI_QUESTION", "IDI_EXCLAMATION", "IDI_ASTERISK"; "" without an icon control;
// "unknown" when the pixels matched none of them within the time.
std::string SystemIconShown(const MessageBoxInfo& box, DWORD timeoutMs = 5000);

// CF_TEXT on the clipboard, with the block's allocated size; false when there is none.
bool ReadClipboardText(std::string* text, size_t* blockSize = nullptr);
// Puts a marker text on the clipboard (owned by a window of the harness).
bool WriteClipboardText(const std::string& text);

// Clicks a control the way a user does (button down and up over it), by posted messages.
void ClickButton(HWND button);
// A real left click at a screen point: the pointer is moved there and pressed only once it
// stands there, each press naming its place too, so that a late pointer event of the desktop
// cannot move it. False when the pointer never got there (then no press is made).
bool ClickAt(POINT at);
// Sends a key press (down and up) with real input, to whatever has the focus.
void PressKey(WORD vk, bool shift = false, bool ctrl = false, bool alt = false);

// Writes a screenshot of the whole screen to a file (BMP), for a person to look at.
bool SaveScreenshot(const std::string& path);

}  // namespace harness
