// The shape of a sheet as the program writes it, for the host tests that
// generate one and the Windows tests that read one out of its edit box or off
// the clipboard. Standard C++ only, so that both builds share it.
#pragma once
#include <cstddef>
#include <string>

namespace harness {

// "口算  班级______ 姓名_______ 学号_______ 时间_______ 对_________" and CR LF, as GBK bytes.
inline constexpr char kSheetHeader[] =
    "\xBF\xDA\xCB\xE3  \xB0\xE0\xBC\xB6______ \xD0\xD5\xC3\xFB_______ \xD1\xA7\xBA\xC5_______ "
    "\xCA\xB1\xBC\xE4_______ \xB6\xD4_________\r\n";
static_assert(sizeof kSheetHeader - 1 == 66);
inline constexpr size_t kSheetBytes = 1272;

enum class SheetOrder { Separate, Mixed };

// What is wrong with the text as a sheet of that order; "" when nothing is.
inline std::string SheetFault(const std::string& sheet, SheetOrder order) {
  if (sheet.size() != kSheetBytes)
    return std::to_string(sheet.size()) + " bytes, not 1272: " + sheet.substr(0, 80);
  int additions[2] = {0, 0}, subtractions[2] = {0, 0};  // per block
  size_t at = 0;
  for (int line = 1; line <= 22; ++line) {
    const std::string where = "line " + std::to_string(line);
    if (line == 1 || line == 12) {
      if (sheet.compare(at, 66, kSheetHeader) != 0)
        return where + " is not the header: " + sheet.substr(at, 66);
      at += 66;
      continue;
    }
    const std::string cells = sheet.substr(at, 57);
    if (cells.compare(55, 2, "\r\n") != 0) return where + " does not end in CR LF after five cells: " + cells;
    for (int c = 0; c < 5; ++c) {
      const std::string cell = cells.substr(c * 11, 11);
      const int a = cell[0] - '0', b = cell[2] - '0';
      const bool digits = a >= 0 && a <= 5 && b >= 0 && b <= 5 && cell.compare(3, 8, "=       ") == 0;
      const bool addition = digits && cell[1] == '+' && a + b <= 5;
      const bool subtraction = digits && cell[1] == '-' && a >= 1 && b <= a;
      if (!addition && !subtraction) return where + ", cell " + std::to_string(c + 1) + ": \"" + cell + "\"";
      ++(addition ? additions : subtractions)[line > 12];
    }
    at += 57;
  }
  const std::string counts = "additions " + std::to_string(additions[0]) + " + " +
                             std::to_string(additions[1]) + ", subtractions " +
                             std::to_string(subtractions[0]) + " + " + std::to_string(subtractions[1]);
  if (additions[0] + additions[1] != 50) return "not 50 additions: " + counts;
  if (order == SheetOrder::Separate && additions[0] != 50) return "the blocks are not kept apart: " + counts;
  // A drawn order keeps all additions in one block once in about 10^29 sheets.
  if (order == SheetOrder::Mixed && (additions[0] == 0 || additions[0] == 50))
    return "nothing is mixed: " + counts;
  return "";
}

}  // namespace harness
