#include "runtime/event_dispatch.h"

#include "runtime/event_gate.h"
#include "runtime/fatal.h"

namespace {
bool RaisesEvents(UnitKind kind) {
  switch (kind) {
    case UnitKind::Window:
    case UnitKind::PushButton:
    case UnitKind::EditBox:
      return true;
    case UnitKind::Printer:
      break;
  }
  return false;  // non-visual, or a kind this runtime does not know
}
}  // namespace

EventHandler FindEventHandler(WindowId window, UnitId unit, int32_t event) {
  const int32_t w = static_cast<int32_t>(window), u = static_cast<int32_t>(unit);
  const WindowTemplate* tpl = FindWindowTemplate(window);
  if (!tpl) RuntimeFatalError("未找到引发事件的窗口", 0, w, 0);
  const UnitTemplate* found = FindUnitTemplate(*tpl, unit);
  if (!found) RuntimeFatalError("未找到引发事件的窗口组件", 0, w, u);
  if (!RaisesEvents(found->kind)) RuntimeFatalError("引发事件的窗口组件无效", 0, w, u);
  for (int32_t i = 0; i < found->eventCount; ++i)
    if (found->events[i].event == event) return found->events[i].handler;
  return nullptr;
}

void RaiseEvent(WindowId window, UnitId unit, int32_t event) {
  if (!EventsFlow()) return;
  if (EventHandler handler = FindEventHandler(window, unit, event)) handler();
}
