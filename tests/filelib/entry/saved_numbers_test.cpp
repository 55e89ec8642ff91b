// Sheets of many numbers saved and read back: the saved bytes are pinned
// by their hash, so a faster writer cannot change what is stored, and every
// value comes back from a faster reader. The sizes are those of the speed
// benchmark. Numbers at the ends of the double range come back bit for bit
// from both versions of the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "filelib/core/memmanager.h"
#include "filelib/entry/document_file.h"
#include "foundation/cellgrid.h"
#include "notebook_reads.h"
#include "notebook_soundness.h"
#include "number_notebook.h"
#include "saved_notebook.h"
#include "tests/filelib/file_fixtures.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;
using namespace fixtures;

namespace {

struct SavedSize {
  int32_t rows, columns;
  long bytes;
  uint64_t hash;
};

void PrintTo(const SavedSize& size, std::ostream* os) { *os << size.rows << " x " << size.columns; }

class SavedNumbers : public ::testing::TestWithParam<SavedSize> {
 protected:
  PrivateTemporaryFolder runtime_;
  CommonTextConverters converters_;
  DocumentWindow window_;
  TempFolder folder_;
};

TEST_P(SavedNumbers, AreStoredByteForByteAndReadBackWhole) {
  const SavedSize size = GetParam();
  const std::string path = folder_.File("numbers-" + std::to_string(getpid()) + ".qp7");
  ASSERT_EQ(SaveNumberNotebook(size.rows, size.columns, window_.window, path), 0);
  EXPECT_EQ(TempFolder::SizeOnDisk(path), size.bytes);
  EXPECT_EQ(HashOfFile(path), size.hash) << std::hex << HashOfFile(path);

  readfix::ReadResult read = readfix::ReadDocument(path);
  ASSERT_EQ(read.code, 0);
  EXPECT_EQ(Unsoundness(read.notebook, read.summary), "");
  Handle grid;
  std::memcpy(&grid.ref, *read.notebook + 1908 + kGridAt, 4);
  ASSERT_EQ(CellSanity(grid), 0);
  const int32_t extent = CellGetSize(grid);
  ASSERT_EQ(CellSizeRows(extent), size.rows - 1);
  ASSERT_EQ(CellSizeColumns(extent), size.columns - 1);
  int32_t wrong = 0;
  for (int16_t c = 0; c < size.columns; c++)
    for (int16_t r = 0; r < size.rows; r++) {
      tCell cell;
      std::memset(&cell, 0, sizeof cell);
      if (CellGet(grid, &cell, r, c) != 0 || cell.flags != kCellValue || cell.number.value != NumberAt(r, c)) {
        if (wrong++ < 5) ADD_FAILURE() << "cell " << r << "," << c;
      }
    }
  EXPECT_EQ(wrong, 0);
  TheMemManager().CleanUp();
}

INSTANTIATE_TEST_SUITE_P(BenchmarkSizes, SavedNumbers,
                         ::testing::Values(SavedSize{32000, 10, 14531072, 0x58049ba0962dddf6ull},
                                           SavedSize{32000, 256, 371582464, 0x03250f4b1b98fdfaull}),
                         [](const ::testing::TestParamInfo<SavedSize>& info) {
                           return std::to_string(info.param.rows) + "x" + std::to_string(info.param.columns);
                         });

class SavedExtremes : public ::testing::Test {
 protected:
  PrivateTemporaryFolder runtime_;
  CommonTextConverters converters_;
  DocumentWindow window_;
  TempFolder folder_;
};

// A notebook keeps its cells as plain doubles in both versions: the ends of
// the range, subnormals, infinities, the missing value and a negative zero
// are read back as they were saved.
TEST_F(SavedExtremes, ComeBackBitForBitFromVersionSixAndSeven) {
  using limits = std::numeric_limits<double>;
  uint64_t missingBits = 0x7FF8000000012345ull;
  double missing;
  std::memcpy(&missing, &missingBits, 8);
  const double values[] = {1e300,          -1e-300, limits::max(),       -limits::max(),     2e-300,
                           limits::min(),  -1e-310, limits::denorm_min(), limits::infinity(), -limits::infinity(),
                           missing,        -0.0,    0.1,                 NumberAt(3, 1)};
  const int32_t rows = int32_t(sizeof values / sizeof values[0]);
  for (bool version6 : {false, true}) {
    SCOPED_TRACE(version6 ? "version 6" : "version 7");
    std::vector<Handle> owned;
    Handle notebook = NumberNotebook(rows, 1, owned);
    Handle grid;
    std::memcpy(&grid.ref, *notebook + 1908 + kGridAt, 4);
    for (int16_t r = 0; r < rows; r++) {
      tCell cell;
      std::memset(&cell, 0, sizeof cell);
      cell.flags = kCellValue;
      cell.number.value = values[r];
      ASSERT_EQ(CellSet(grid, &cell, r, 0), 0);
    }
    const std::string path = folder_.File("extremes-" + std::to_string(getpid()) + (version6 ? ".qp6" : ".qp7"));
    const int32_t written = WriteFile(notebook, window_.window, TempFolder::RefOf(path), 1, 0, true, version6);
    mem::DisposeHandle(notebook);
    DisposeAll(owned);
    ASSERT_EQ(written, 0);

    readfix::ReadResult read = readfix::ReadDocument(path);
    ASSERT_EQ(read.code, 0);
    Handle back;
    std::memcpy(&back.ref, *read.notebook + 1908 + kGridAt, 4);
    for (int16_t r = 0; r < rows; r++) {
      const tCell cell = readfix::CellOf(back, r, 0);
      EXPECT_EQ(cell.flags, kCellValue) << r;
      uint64_t want, got;
      std::memcpy(&want, &values[r], 8);
      std::memcpy(&got, &cell.number.value, 8);
      EXPECT_EQ(got, want) << "row " << r << ": " << values[r] << " came back as " << cell.number.value;
    }
    TheMemManager().CleanUp();
  }
}

}  // namespace
