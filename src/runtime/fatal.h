// The one fatal-error path. Every run-time error ends the process: events stop,
// the one fault handler (if any) gets the error, the runtime's own box is shown
// when no handler answered, and the process ends with exit code -1.
#pragma once
#include <cstddef>
#include <cstdint>

class Text;

// A tested statement of the program's own code: (routine id, offset).
struct FaultPosition {
  int32_t routine;
  int32_t offset;
};

enum RunTimeErrorCode : int32_t {
  kErrorBeyondSize = 1,
  kErrorBelowOne = 4,
  kErrorStackMismatch = 6,
  kErrorNegativeSize = 10,
};

// Nonzero answer: handled, the runtime shows no box of its own.
using FaultHandler = int32_t (*)(int32_t code, const Text& errorText);

[[noreturn]] void ReportRuntimeError(int32_t code, int32_t first, int32_t second);
[[noreturn]] inline void ReportRuntimeError(int32_t code, FaultPosition at) {
  ReportRuntimeError(code, at.routine, at.offset);
}
[[noreturn]] void RuntimeFatalError(const char* message, int32_t code, int32_t first, int32_t second);

void SetFaultHandler(FaultHandler handler);  // null: no handler

// The pieces of the path, for the runtime's own use and for tests. Each writes
// into the buffer and returns the length. The text is always NUL-terminated and,
// when cut at the buffer's size, ends after a whole character; a size of 0
// writes nothing and returns 0.
const char* MessageForCode(int32_t code);  // empty for an unknown code
size_t BuildPositionText(char* out, size_t size, int32_t first, int32_t second);
size_t BuildOwnBoxText(char* out, size_t size, int32_t code, const char* message, const char* position);
