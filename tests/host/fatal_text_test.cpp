#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "fault_capture.h"
#include "runtime/exit.h"
#include "runtime/fatal.h"
#include "runtime/memory.h"
#include "runtime/window_template.h"

namespace {
std::string Position(int32_t first, int32_t second) {
  char out[512];
  BuildPositionText(out, sizeof out, first, second);
  return out;
}

const UnitTemplate kUnits[] = {
    {.id = 0x06010000,
     .name = "",
     .kind = UnitKind::Window,
     .left = 50,
     .top = 50,
     .width = 630,
     .height = 514,
     .visible = true},
    {.id = 0x16010003,
     .name = "按钮1",
     .kind = UnitKind::PushButton,
     .left = 24,
     .top = 16,
     .width = 281,
     .height = 40,
     .visible = true,
     .tabStop = true},
};
const WindowTemplate kWindow{.id = 0x52010001, .units = kUnits, .unitCount = std::size(kUnits)};
const WindowTemplate* const kTemplates[] = {&kWindow};
}  // namespace

TEST(FatalText, MessagesOfTheOwnChecks) {
  EXPECT_STREQ(MessageForCode(1), "数组成员引用下标超出定义范围");
  EXPECT_STREQ(MessageForCode(4), "数组成员引用下标必须大于等于1");
  EXPECT_STREQ(MessageForCode(6), "调用DLL命令后发现堆栈错误");
  EXPECT_STREQ(MessageForCode(10), "“重定义数组”命令的数组维定义参数值必须大于零或单维时大于等于零");
  EXPECT_STREQ(MessageForCode(0), "");
}

TEST(FatalText, PositionTextAddsWindowLinesOnlyForAWindowIdsForm) {
  RegisterWindowTemplates(kTemplates, std::size(kTemplates));
  struct Case {
    const char* what;
    int32_t first, second;
    std::string text;
  } cases[] = {
      {"own check", 0x04100002, 0x5E, "\r\n68157442, 94\r\n"},
      {"runtime failure", 0, 0, "\r\n0, 0\r\n"},
      {"negative numbers", -1, -2147483647 - 1, "\r\n-1, -2147483648\r\n"},
      {"the window's own entry", 0x52010001, 0, "\r\n1375797249, 0\r\n\"\"\r\n\"\"\r\n"},
      {"a control of the window", 0x52010001, 0x16010003, "\r\n1375797249, 369164291\r\n\"\"\r\n\"\"\r\n"},
      {"a control it lacks", 0x52010001, 0x16010099,
       "\r\n1375797249, 369164441\r\n\"\"\r\n未找到所指定的窗口组件\r\n"},
      {"no such window", 0x52010009, 0, "\r\n1375797257, 0\r\n未找到所指定的窗口\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Position(c.first, c.second), c.text);
  }
  RegisterWindowTemplates(nullptr, 0);
}

TEST(FatalText, OwnBoxLeavesOutTheCodeLineForZeroAndTheMessageLineWhenEmpty) {
  char out[1024];
  BuildOwnBoxText(out, sizeof out, 6, "调用DLL命令后发现堆栈错误", "\r\n68157441, 106\r\n");
  EXPECT_EQ(
      std::string(out),
      "运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n\r\n68157441, 106\r\n");
  BuildOwnBoxText(out, sizeof out, 0, "载入窗口模板数据段出错!", "\r\n0, 0\r\n");
  EXPECT_EQ(std::string(out), "运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n\r\n0, 0\r\n");
  BuildOwnBoxText(out, sizeof out, 0, "", "\r\n0, 0\r\n");
  EXPECT_EQ(std::string(out), "运行时出错!\r\n\r\n0, 0\r\n");
}

TEST(FatalText, BuildersCutAtTheBufferAndStayTerminated) {
  using Build = size_t (*)(char* out, size_t size);
  Build position = [](char* out, size_t size) { return BuildPositionText(out, size, 1375797249, 0); };
  Build ownBox = [](char* out, size_t size) { return BuildOwnBoxText(out, size, 6, "", "\r\n0, 0\r\n"); };
  struct Case {
    const char* what;
    Build build;
    size_t size;
    std::string text;
  } cases[] = {
      {"position text", position, 8, "\r\n13757"},
      {"a two-byte character without room for its NUL is left out", ownBox, 4, "运"},
      {"position text, size 0", position, 0, ""},
      {"own box, size 0", ownBox, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The buffer sits inside a guard, so a write just outside it shows.
    char guard[32];
    memset(guard, '#', sizeof guard);
    guard[sizeof guard - 1] = '\0';
    char* out = guard + 1;
    EXPECT_EQ(c.build(out, c.size), c.text.size());
    EXPECT_EQ(guard[0], '#');
    EXPECT_EQ(out[c.size], '#');
    if (c.size != 0) {
      EXPECT_EQ(std::string(out), c.text);
    }
  }
}

#if KS_HOST_DEATH_TESTS
namespace {
void Cleanup() { fprintf(stderr, "cleanup ran\n"); }

int32_t AnswerZero(int32_t code, const Text& text) {
  PrintingFaultHandler(code, text);
  return 0;
}

int32_t FailInside(int32_t code, const Text& text) {
  PrintingFaultHandler(code, text);
  ReportRuntimeError(4, 0x04F00002, 7);  // a second fault: not passed to the handler again
}
}  // namespace

TEST(FatalDeathTest, HandlersAnswerDecidesWhetherTheOwnBoxFollows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string text = std::string("数组成员引用下标超出定义范围") + "\r\n68157442, 94\r\n";
  auto raise = [](FaultHandler h) {
    AddExitCleanup(Cleanup);
    SetFaultHandler(h);
    ReportRuntimeError(1, 0x04100002, 0x5E);
  };
  // Answer 1: handled; no own box, no clean-up, exit code -1.
  EXPECT_EXIT(raise(PrintingFaultHandler), testing::ExitedWithCode(255), "^" + FaultPattern(1, text) + "\n$");
  // Answer 0: the own box for the same error follows.
  EXPECT_EXIT(raise(AnswerZero), testing::ExitedWithCode(255),
              FaultPattern(1, text) + "\n\\[错误\\]\n运行时出错!");
  // No handler: the own box alone.
  EXPECT_EXIT(raise(nullptr), testing::ExitedWithCode(255), "^\\[错误\\]\n运行时出错!");
}

TEST(FatalDeathTest, AFaultInsideTheHandlerShowsOnlyTheOwnBoxOfTheSecondError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto raise = [] {
    SetFaultHandler(FailInside);
    ReportRuntimeError(1, 0x04100002, 0x5E);
  };
  EXPECT_EXIT(
      raise(), testing::ExitedWithCode(255),
      "\n\\[错误\\]\n运行时出错!\r\n\r\n错误代码：4\r\n\r\n错误信息：数组成员引用下标必须大于等于1\r\n\r\n"
      "82837506, 7\r\n\n$");
}

TEST(FatalDeathTest, MemoryFailureNamesTheBytesAskedFor) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto raise = [] {
    SetFaultHandler(PrintingFaultHandler);
    AllocBlock(-1024);  // a size no heap grants
  };
  EXPECT_EXIT(raise(), testing::ExitedWithCode(255), FaultPattern(0, "分配 -1024 字节内存失败!\r\n0, 0\r\n"));
}
#endif
