#include "runtime/window_template.h"

namespace {
const WindowTemplate* const* g_templates = nullptr;
int32_t g_templateCount = 0;
}  // namespace

void RegisterWindowTemplates(const WindowTemplate* const* templates, int32_t count) {
  g_templates = templates;
  g_templateCount = templates ? count : 0;
}

const WindowTemplate* FindWindowTemplate(WindowId id) {
  for (int32_t i = 0; i < g_templateCount; ++i)
    if (g_templates[i]->id == id) return g_templates[i];
  return nullptr;
}

const UnitTemplate* FindUnitTemplate(const WindowTemplate& window, UnitId unit) {
  if (unit == 0) return window.unitCount > 0 ? &window.units[0] : nullptr;
  for (int32_t i = 0; i < window.unitCount; ++i)
    if (window.units[i].id == unit) return &window.units[i];
  return nullptr;
}
