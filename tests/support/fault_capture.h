// Death-test support: a fault handler that prints the error it gets as hex on
// stderr, so a test can match the exact bytes of the error text.
#pragma once
#include <cstdio>
#include <string>

#include "runtime/fatal.h"
#include "runtime/text.h"

inline std::string Hex(const std::string& bytes) {
  std::string out;
  char two[3];
  for (unsigned char c : bytes) {
    snprintf(two, sizeof two, "%02X", c);
    out += two;
  }
  return out;
}

inline int32_t PrintingFaultHandler(int32_t code, const Text& text) {
  fprintf(stderr, "code=%d text=%s;\n", static_cast<int>(code), Hex(text.c_str()).c_str());
  return 1;
}

// What PrintingFaultHandler prints for an error, as a death-test pattern.
inline std::string FaultPattern(int32_t code, const std::string& text) {
  return "code=" + std::to_string(code) + " text=" + Hex(text) + ";";
}

// Death tests exist on the host build only; under Wine the drills cover the path.
#if defined(_WIN32)
#define KS_HOST_DEATH_TESTS 0
#else
#define KS_HOST_DEATH_TESTS 1
#endif
