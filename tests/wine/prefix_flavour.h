// Which Windows the test's Wine prefix plays (the last folder of KS_WINEPREFIX),
// and what the program's probes must find there.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>

struct PrefixFlavour {
  const char* name;
  const char* osName;  // GBK
  int32_t osIndex;
  bool is64;
};

inline const PrefixFlavour kPrefixFlavours[] = {
    {"win7", "Win7", 9, true},    {"vista", "Vista", 8, true},    {"win10", "未知", 0, true},
    {"winxp", "WinXP", 6, false}, {"win2k", "Win2000", 5, false},
};

inline std::string PrefixFlavourName() {
  const char* prefix = getenv("KS_WINEPREFIX");
  if (!prefix) return "";
  std::string p = prefix;
  while (!p.empty() && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  return p.substr(p.find_last_of("/\\") + 1);
}

// Null when the prefix is none of the known flavours.
inline const PrefixFlavour* ThisPrefixFlavour() {
  std::string name = PrefixFlavourName();
  for (const PrefixFlavour& f : kPrefixFlavours)
    if (name == f.name) return &f;
  return nullptr;
}
