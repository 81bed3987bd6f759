#include "worksheet/timed_notice.h"

#include <windows.h>

#include "common/declared_functions.h"
#include "common/fault_positions.h"

namespace {
constexpr int32_t kDefaultStyle = MB_ICONINFORMATION;  // with one OK button
constexpr char kDefaultTitle[] = "提示";
constexpr int32_t kDefaultTimeoutMs = 5000;
constexpr uint32_t kLanguageNeutral = 0;
}  // namespace

int32_t ShowTimedNotice(const Text& message, const NoticeOptions& options) {
  const int32_t style = options.style.value_or(kDefaultStyle);
  // An omitted title is the constant's own bytes, never a block of its own.
  const char* title = options.title.value_or(kDefaultTitle);
  const int32_t timeoutMs = options.timeoutMs.value_or(kDefaultTimeoutMs);
  uint32_t answer = CallDeclared(kMessageBoxTimeoutA, pos::kNoticeCall, options.owner, message.get(), title,
                                 style, kLanguageNeutral, timeoutMs);
  // Wraps like 32-bit arithmetic for every answer.
  return static_cast<int32_t>(answer - 1u);
}
