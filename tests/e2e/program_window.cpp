#include "program_window.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {
using namespace harness;

void Launch(Running* run) {
  ASSERT_TRUE(run->child.Start(BuiltProgram("kousuan.exe"))) << run->child.error();
  run->window = WaitForTopWindow(run->child.pid(), kWindowClass, nullptr);
  ASSERT_TRUE(run->window) << "no visible window of class " << kWindowClass;
  for (HWND c = GetWindow(run->window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const std::string cls = ClassName(c), text = WindowText(c);
    if (lstrcmpiA(cls.c_str(), "Edit") == 0) run->edit = c;
    if (lstrcmpiA(cls.c_str(), "Static") == 0) run->printer = c;
    if (text == "随机生成-加减分开") run->separate = c;
    if (text == "随机生成-加减混合") run->mixed = c;
  }
  ASSERT_TRUE(run->separate && run->mixed && run->edit && run->printer);
}

void ExpectExitCodeZero(Running* run) {
  DWORD code = 1;
  ASSERT_TRUE(run->child.WaitForExit(15000, &code)) << "the program did not end";
  EXPECT_EQ(code, 0u);
}

void CloseAndExpectExitCodeZero(Running* run) {
  PostMessageA(run->window, WM_CLOSE, 0, 0);
  ExpectExitCodeZero(run);
}

}  // namespace e2e
