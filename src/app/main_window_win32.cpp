#include <windows.h>

#include <iterator>

#include "app/click_handlers.h"
#include "app/main_window.h"
#include "app/program_entry.h"
#include "common/maker.h"

namespace {
constexpr EventBinding kWindowEvents[] = {{.event = 0, .handler = OnMainWindowCreated}};
constexpr EventBinding kSeparateEvents[] = {{.event = 0, .handler = OnSeparateButtonClick}};
constexpr EventBinding kMixedEvents[] = {{.event = 0, .handler = OnMixedButtonClick}};

// 16 pixels high, normal weight, proof quality; the system picks the face.
constexpr FontRequest kEditBoxFont{
    .height = -16, .weight = FW_NORMAL, .charset = DEFAULT_CHARSET, .quality = PROOF_QUALITY, .face = ""};

// Fixed single border, system menu and minimise box; no maximise, no sizing.
constexpr uint32_t kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Standard push buttons (not default ones), caption centred both ways and wrapped.
constexpr uint32_t kButtonStyle = BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE;
// Multi-line, Enter breaks the line, long lines wrap, no scroll bars.
constexpr uint32_t kEditBoxStyle = ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

constexpr UnitTemplate kUnits[] = {
    {.id = kMainWindowUnit,
     .name = "",
     .kind = UnitKind::Window,
     .left = 50,
     .top = 50,
     .width = 630,
     .height = 514,
     .visible = true,
     .text = "随机生成5以内加减法100道 - 晨帆软件 " KS_MAKER_ADDRESS,
     .events = kWindowEvents,
     .eventCount = std::size(kWindowEvents),
     .style = kWindowStyle},
    {.id = kMixedButtonUnit,
     .name = "按钮2",
     .kind = UnitKind::PushButton,
     .left = 320,
     .top = 16,
     .width = 281,
     .height = 40,
     .visible = true,
     .tabStop = true,
     .text = "随机生成-加减混合",
     .events = kMixedEvents,
     .eventCount = std::size(kMixedEvents),
     .style = kButtonStyle},
    {.id = kPrinterUnit,
     .name = "打印机",
     .kind = UnitKind::Printer,
     .left = 400,
     .top = 32,
     .width = 26,
     .height = 26},
    {.id = kSeparateButtonUnit,
     .name = "按钮1",
     .kind = UnitKind::PushButton,
     .left = 24,
     .top = 16,
     .width = 281,
     .height = 40,
     .visible = true,
     .tabStop = true,
     .text = "随机生成-加减分开",
     .events = kSeparateEvents,
     .eventCount = std::size(kSeparateEvents),
     .style = kButtonStyle},
    {.id = kEditBoxUnit,
     .name = "编辑框1",
     .kind = UnitKind::EditBox,
     .left = 24,
     .top = 72,
     .width = 576,
     .height = 384,
     .visible = true,
     .tabStop = true,
     .text = "\r\n 请点击上面的按钮开始生成，有任何问题请上 " KS_MAKER_ADDRESS " 给晨帆留言。",
     .style = kEditBoxStyle,
     .exStyle = WS_EX_STATICEDGE,
     .font = &kEditBoxFont},
};
}  // namespace

const WindowTemplate MainWindowTemplate{
    .id = kMainWindowId, .units = kUnits, .unitCount = std::size(kUnits), .escapeCloses = true};
