#include "worksheet/timed_notice.h"

#include "common/declared_functions.h"
#include "common/fault_positions.h"

namespace {
constexpr int32_t kDefaultStyle = 0x40;  // MB_ICONINFORMATION, one OK button
constexpr int32_t kDefaultTimeoutMs = 5000;
constexpr uint32_t kLanguageNeutral = 0;
}  // namespace

int32_t ShowTimedNotice(const Text& message, int32_t style, bool styleGiven, Text& title, bool titleGiven,
                        uintptr_t owner, bool /*ownerGiven*/, int32_t timeoutMs, bool timeoutGiven) {
  if (!styleGiven) style = kDefaultStyle;
  if (!titleGiven) title = Text::Const("提示");
  if (!timeoutGiven) timeoutMs = kDefaultTimeoutMs;
  uint32_t answer = CallDeclared(kMessageBoxTimeoutA, pos::kNoticeCall, owner, message.get(), title.get(), style,
                                 kLanguageNeutral, timeoutMs);
  // Wraps like 32-bit arithmetic for every answer.
  return static_cast<int32_t>(answer - 1u);
}
