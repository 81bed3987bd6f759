// The time-out that each notice asks for. Wine's MessageBoxTimeoutA ignores it
// (the box waits for OK) but names it on the dialog channel's fixme line, so
// this test runs outside a desktop with its stderr, which the program it
// starts shares, in the file named in KS_WINE_STDERR.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "harness.h"
#include "program_window.h"

namespace {
using namespace harness;
using namespace e2e;

std::string ReadShared(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string text(GetFileSize(file, nullptr), '\0');
  DWORD got = 0;
  ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &got, nullptr);
  CloseHandle(file);
  text.resize(got);
  return text;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(NoticeTimeOut, EachNoticeAsksForFiveThousandMilliseconds) {
  const char* log = getenv("KS_WINE_STDERR");
  ASSERT_TRUE(log && *log) << "KS_WINE_STDERR is not set: its ctest entry names the file";
  const std::string path = WindowsPath(log);
  Running run;
  ASSERT_NO_FATAL_FAILURE(Launch(&run));
  int notices = 0;
  for (HWND button : {run.separate, run.mixed}) {
    ClickButton(button);
    MessageBoxInfo box;
    ASSERT_TRUE(WaitForMessageBox(run.child.pid(), &box)) << "no notice";
    ++notices;
    // Logged as the call begins, before the box shows; polled all the same.
    EXPECT_TRUE(
        PollUntil([&] { return Count(ReadShared(path), "timeout not supported (") >= notices; }, 5000))
        << "no fixme line for notice " << notices << " in " << path << ":\n"
        << ReadShared(path);
    // Under Wine the box stays until OK closes it.
    ASSERT_TRUE(CloseMessageBox(box.hwnd));
  }
  const std::string logged = ReadShared(path);
  EXPECT_EQ(Count(logged, "timeout not supported (5000)"), 2) << logged;
  EXPECT_EQ(Count(logged, "timeout not supported ("), 2) << logged;
  CloseAndExpectExitCodeZero(&run);
}
