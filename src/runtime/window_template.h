// The runtime's window templates: one window and its units as plain data, and
// the registry that InitRuntime fills. The fatal path looks names up here.
#pragma once
#include <cstdint>

using WindowId = uint32_t;
using UnitId = uint32_t;
using EventHandler = void (*)();

enum class UnitKind : uint8_t { Window, PushButton, EditBox, Printer };

struct EventBinding {
  int32_t event;
  EventHandler handler;
};

// A font asked of the system by its looks; precision, pitch and family stay
// the defaults. An empty face lets the system pick one.
struct FontRequest {
  int32_t height;  // negative: character height in pixels
  int32_t weight;
  bool italic = false, underline = false, strikeOut = false;
  uint8_t charset, quality;
  const char* face;
};

// Filled with designated initialisers; every unit names the members without a default.
struct UnitTemplate {
  UnitId id;
  const char* name;  // kind plus number, as the designer named it
  UnitKind kind;
  int32_t left, top, width, height;
  bool visible = false, disabled = false, tabStop = false;
  const char* tag = "";
  const char* text = "";  // title, caption or opening text
  const EventBinding* events = nullptr;
  int32_t eventCount = 0;
  // What the system window is made with: the kind's own styles (the runtime adds
  // the child, tab-stop and disabled bits), the extended styles (set last, once
  // the unit has its text and font) and the font (null: the default GUI font).
  uint32_t style = 0;
  uint32_t exStyle = 0;
  const FontRequest* font = nullptr;
};

struct WindowTemplate {
  WindowId id;
  const UnitTemplate* units;  // units[0] is the window itself
  int32_t unitCount;
  bool escapeCloses = false;  // Escape with no Shift, Ctrl or Alt closes it
};

// A window id has 2 in bits 24 to 27; the system's own fault positions have 4.
constexpr bool HasWindowIdForm(int32_t value) { return ((static_cast<uint32_t>(value) >> 24) & 0xF) == 2; }

void RegisterWindowTemplates(const WindowTemplate* const* templates, int32_t count);
const WindowTemplate* FindWindowTemplate(WindowId id);
// unit 0 names the window's own entry.
const UnitTemplate* FindUnitTemplate(const WindowTemplate& window, UnitId unit);
