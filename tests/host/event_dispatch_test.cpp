#include "runtime/event_dispatch.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "fault_capture.h"
#include "runtime/event_gate.h"
#include "runtime/fatal.h"
#include "runtime/window_template.h"

namespace {
int g_clicks = 0;
void CountClick() { ++g_clicks; }
void PrintClick() { fprintf(stderr, "click;"); }

constexpr WindowId kWindow = 0x52010001;
constexpr UnitId kButton = 0x16010003, kPrinter = 0x16010020, kMissing = 0x16010099;

const EventBinding kCount[] = {{.event = 0, .handler = CountClick}};
const EventBinding kPrint[] = {{.event = 0, .handler = PrintClick}};
UnitTemplate g_units[] = {
    {.id = 0x06010000,
     .name = "",
     .kind = UnitKind::Window,
     .left = 50,
     .top = 50,
     .width = 630,
     .height = 514,
     .visible = true},
    {.id = kButton,
     .name = "按钮1",
     .kind = UnitKind::PushButton,
     .left = 24,
     .top = 16,
     .width = 281,
     .height = 40,
     .visible = true,
     .tabStop = true,
     .events = kCount,
     .eventCount = std::size(kCount)},
    {.id = kPrinter,
     .name = "打印机",
     .kind = UnitKind::Printer,
     .left = 400,
     .top = 32,
     .width = 26,
     .height = 26,
     .events = kPrint,
     .eventCount = std::size(kPrint)},
    {.id = 0x16010077,
     .name = "按钮9",
     .kind = static_cast<UnitKind>(99),
     .left = 0,
     .top = 0,
     .width = 1,
     .height = 1,
     .visible = true,
     .events = kPrint,
     .eventCount = std::size(kPrint)},
};
const WindowTemplate kTemplate{.id = kWindow, .units = g_units, .unitCount = std::size(g_units)};
const WindowTemplate* const kTemplates[] = {&kTemplate};

class EventDispatch : public testing::Test {
 protected:
  void SetUp() override {
    RegisterWindowTemplates(kTemplates, std::size(kTemplates));
    g_clicks = 0;
  }
  void TearDown() override { RegisterWindowTemplates(nullptr, 0); }
};
}  // namespace

TEST_F(EventDispatch, AWiredEventRunsItsHandlerOnceAndAnUnwiredOneNothing) {
  EXPECT_EQ(FindEventHandler(kWindow, kButton, 0), &CountClick);
  EXPECT_EQ(FindEventHandler(kWindow, kButton, 1), nullptr);
  EXPECT_EQ(FindEventHandler(kWindow, 0x06010000, 0), nullptr);
  RaiseEvent(kWindow, kButton, 0);
  RaiseEvent(kWindow, kButton, 1);
  EXPECT_EQ(g_clicks, 1);
}

TEST_F(EventDispatch, EventsHeldBackAreDroppedNotQueued) {
  HoldEvents();
  HoldEvents();  // nested holds: a window built while another one is
  RaiseEvent(kWindow, kButton, 0);
  ReleaseEvents();
  RaiseEvent(kWindow, kButton, 0);
  ReleaseEvents();
  EXPECT_EQ(g_clicks, 0);
  RaiseEvent(kWindow, kButton, 0);
  EXPECT_EQ(g_clicks, 1);
}

TEST_F(EventDispatch, AHeldBackEventIsDroppedBeforeItsIdsAreLookedAt) {
  HoldEvents();
  RaiseEvent(0x52010009, kMissing, 0);  // would be fatal if it flowed
  ReleaseEvents();
  SUCCEED();
}

#if KS_HOST_DEATH_TESTS
TEST_F(EventDispatch, EventsStoppedAfterAFaultReachNoHandler) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        RegisterWindowTemplates(kTemplates, std::size(kTemplates));
        StopEvents();
        RaiseEvent(kWindow, kButton, 0);
        fprintf(stderr, "clicks=%d;", g_clicks);
        exit(0);
      },
      testing::ExitedWithCode(0), "^clicks=0;$");
}

TEST_F(EventDispatch, UnknownWindowsAndControlsAndSilentKindsAreFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    WindowId window;
    UnitId unit;
    std::string text;
  } cases[] = {
      {"no such window", 0x52010009, kButton,
       "未找到引发事件的窗口\r\n1375797257, 0\r\n未找到所指定的窗口\r\n"},
      {"no such control", kWindow, kMissing,
       "未找到引发事件的窗口组件\r\n1375797249, 369164441\r\n\"\"\r\n未找到所指定的窗口组件\r\n"},
      {"a printer raises no events", kWindow, kPrinter,
       "引发事件的窗口组件无效\r\n1375797249, 369164320\r\n\"\"\r\n\"\"\r\n"},
      {"a kind the runtime does not know", kWindow, 0x16010077,
       "引发事件的窗口组件无效\r\n1375797249, 369164407\r\n\"\"\r\n\"\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(
        {
          SetFaultHandler(PrintingFaultHandler);
          RaiseEvent(c.window, c.unit, 0);
        },
        testing::ExitedWithCode(255), "^" + FaultPattern(0, c.text) + "\n$");
  }
}
#endif
