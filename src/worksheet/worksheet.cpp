#include "worksheet/worksheet.h"

#include <cstring>
#include <utility>

#include "common/fault_positions.h"
#include "common/random.h"
#include "runtime/fatal.h"
#include "runtime/memory.h"
#include "worksheet/draw_permutation.h"
#include "worksheet/order_array.h"

namespace {
constexpr char SheetHeader[] = "口算  班级______ 姓名_______ 学号_______ 时间_______ 对_________\r\n";
constexpr char CellTail[] = "=       ";

constexpr int32_t kHeaderBytes = sizeof SheetHeader - 1;
constexpr int32_t kCellBytes = 3 + sizeof CellTail - 1;
constexpr int32_t kCellsPerLine = 5;
constexpr int32_t kCellsPerBlock = 50;
constexpr int32_t kCells = 2 * kCellsPerBlock;
constexpr int32_t kLineBytes = kCellsPerLine * kCellBytes + 2;
constexpr int32_t kBlockBytes = kHeaderBytes + kCellsPerBlock / kCellsPerLine * kLineBytes;
constexpr int32_t kSheetBytes = 2 * kBlockBytes;
static_assert(kHeaderBytes == 66 && kCellBytes == 11 && kSheetBytes == 1272);

// The sheet always has the same 1,272 bytes of layout, so it is written into
// one block of that size instead of being concatenated piece by piece.
class SheetWriter {
 public:
  SheetWriter() : text_(Text::Adopt(static_cast<char*>(AllocBlock(kSheetBytes + 1)))), at_(text_.data()) {
    Put(SheetHeader, kHeaderBytes);
  }

  // A line break after every fifth cell, the second header after the 50th.
  void PutCell(const char* cell) {
    Put(cell, kCellBytes);
    if (++column_ == kCellsPerLine) {
      Put("\r\n", 2);
      column_ = 0;
    }
    if (++count_ == kCellsPerBlock) Put(SheetHeader, kHeaderBytes);
  }

  Text Finish() {
    *at_ = '\0';
    return std::move(text_);
  }

 private:
  void Put(const char* bytes, int32_t n) {
    memcpy(at_, bytes, n);
    at_ += n;
  }

  Text text_;
  char* at_;
  int32_t column_ = 0;
  int32_t count_ = 0;
};

// Both numbers come from RandomInRange(0, 5), so each is one digit.
void WriteCell(char* cell, int32_t a, char op, int32_t b) {
  cell[0] = static_cast<char>('0' + a);
  cell[1] = op;
  cell[2] = static_cast<char>('0' + b);
  memcpy(cell + 3, CellTail, sizeof CellTail);
}

// A sum above 5 keeps its a and takes 5 - a; still two draws. The comparison
// in floating point is the rule as it is stated; for these small integers it
// is a + b > 5.
void MakeAddition(char* cell) {
  int32_t a = RandomInRange(0, 5);
  int32_t b = RandomInRange(0, 5);
  if (static_cast<double>(a) + b - 5.0 > 1e-07) b = static_cast<int32_t>(5.0 - a);
  WriteCell(cell, a, '+', b);
}

// The minuend is never 0 and the difference never negative.
void MakeSubtraction(char* cell) {
  int32_t a = RandomInRange(0, 5);
  if (a == 0) a = 5;
  int32_t b = RandomInRange(0, 5);
  if (b > a) {
    int32_t t = a;
    a = b;
    b = t;
  }
  WriteCell(cell, a, '-', b);
}

// The separate sheet holds the 100 cells in generation order, additions then
// subtractions, so the mixed deal reads its items straight from there: cell p
// with the bounds tests of an array element.
const char* ItemAt(const Text& separate, int32_t p) {
  if (p < 1) ReportRuntimeError(kErrorBelowOne, pos::kDealCell);
  if (p > kCells) ReportRuntimeError(kErrorBeyondSize, pos::kDealCell);
  int32_t block = (p - 1) / kCellsPerBlock;
  int32_t inBlock = (p - 1) % kCellsPerBlock;
  return separate.c_str() + kHeaderBytes + block * kBlockBytes + inBlock / kCellsPerLine * kLineBytes +
         inBlock % kCellsPerLine * kCellBytes;
}
}  // namespace

Text GenerateWorksheet(SheetOrder order) {
  SheetWriter sheet;
  char cell[kCellBytes + 1];
  for (int32_t i = 1; i <= kCells; ++i) {
    if (i <= kCellsPerBlock) {
      MakeAddition(cell);
    } else {
      MakeSubtraction(cell);
    }
    sheet.PutCell(cell);
  }
  Text separate = sheet.Finish();
  if (order == SheetOrder::Separate) return separate;

  // All 200 draws are made; the order comes from a seed of its own.
  DrawPermutation(kCells);
  SheetWriter mixed;
  for (int32_t k = 1; k <= kCells; ++k) mixed.PutCell(ItemAt(separate, OrderArray.At(k, pos::kDealCell)));
  return mixed.Finish();
}
