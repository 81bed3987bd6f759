#include <windows.h>

#include "app/click_handlers.h"
#include "app/main_window.h"
#include "app/program_entry.h"
#include "common/maker.h"

namespace {
constexpr EventBinding kWindowEvents[] = {{0, OnMainWindowCreated}};
constexpr EventBinding kSeparateEvents[] = {{0, OnSeparateButtonClick}};
constexpr EventBinding kMixedEvents[] = {{0, OnMixedButtonClick}};

// 16 pixels high, normal weight, proof quality; the system picks the face.
constexpr FontRequest kEditBoxFont{-16, FW_NORMAL, false, false, false, DEFAULT_CHARSET, PROOF_QUALITY, ""};

// Fixed single border, system menu and minimise box; no maximise, no sizing.
constexpr uint32_t kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Standard push buttons (not default ones), caption centred both ways and wrapped.
constexpr uint32_t kButtonStyle = BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE;
// Multi-line, Enter breaks the line, long lines wrap, no scroll bars.
constexpr uint32_t kEditBoxStyle = ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

constexpr UnitTemplate kUnits[] = {
    {kMainWindowUnit, "", UnitKind::Window, 50, 50, 630, 514, true, false, false, "",
     "随机生成5以内加减法100道 - 晨帆软件 " KS_MAKER_ADDRESS, kWindowEvents, 1, kWindowStyle},
    {kMixedButtonUnit, "按钮2", UnitKind::PushButton, 320, 16, 281, 40, true, false, true, "",
     "随机生成-加减混合", kMixedEvents, 1, kButtonStyle},
    {kPrinterUnit, "打印机", UnitKind::Printer, 400, 32, 26, 26, false, false, false, "", "", nullptr, 0},
    {kSeparateButtonUnit, "按钮1", UnitKind::PushButton, 24, 16, 281, 40, true, false, true, "",
     "随机生成-加减分开", kSeparateEvents, 1, kButtonStyle},
    {kEditBoxUnit, "编辑框1", UnitKind::EditBox, 24, 72, 576, 384, true, false, true, "",
     "\r\n 请点击上面的按钮开始生成，有任何问题请上 " KS_MAKER_ADDRESS " 给晨帆留言。", nullptr, 0,
     kEditBoxStyle, WS_EX_STATICEDGE, &kEditBoxFont},
};
}  // namespace

const WindowTemplate MainWindowTemplate{kMainWindowId, kUnits, sizeof kUnits / sizeof kUnits[0], true};
