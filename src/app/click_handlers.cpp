#include "app/click_handlers.h"

#include "app/main_window_ids.h"
#include "runtime/clipboard.h"
#include "runtime/text.h"
#include "runtime/unit_property.h"
#include "worksheet/timed_notice.h"
#include "worksheet/worksheet.h"

namespace {
// The separate notice says "ORD" where the mixed one says "WORD": its bytes as they stand, kept.
const char SeparateNoticeText[] =
    "生成完成，复制完成。直接粘贴到ORD调整字体打印吧。\r\n建议使用四号字，刚好打印一张A4纸";
const char MixedNoticeText[] =
    "生成完成，复制完成。直接粘贴到WORD调整字体打印吧。\r\n建议使用四号字，刚好打印一张A4纸";
static_assert(sizeof SeparateNoticeText - 1 == 83 && sizeof MixedNoticeText - 1 == 84);

// A click while a notice is up runs nested inside that notice. Past this
// depth a click still makes, shows and copies its sheet, but shows no further
// notice, so a user who keeps clicking can never run the stack out.
constexpr int kMaxNestedNotices = 16;
int g_noticesShown = 0;

void GenerateShowAndCopy(SheetOrder order, const char* noticeText) {
  {
    Text sheet = GenerateWorksheet(order);
    WriteUnitProperty(kMainWindowId, kEditBoxUnit, kPropertyText, sheet.c_str());
  }
  bool copied;
  {
    // The clipboard gets what the box holds, read back after the write.
    Text boxText = ReadUnitProperty(kMainWindowId, kEditBoxUnit, kPropertyText);
    copied = SetClipboardText(boxText.c_str());
  }
  if (!copied || g_noticesShown >= kMaxNestedNotices) return;

  ++g_noticesShown;
  ShowTimedNotice(Text::Const(noticeText));
  --g_noticesShown;
}
}  // namespace

void OnSeparateButtonClick() { GenerateShowAndCopy(SheetOrder::Separate, SeparateNoticeText); }
void OnMixedButtonClick() { GenerateShowAndCopy(SheetOrder::Mixed, MixedNoticeText); }
