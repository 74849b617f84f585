// The cut-and-stack order against a print shop written here: the pages are printed, every sheet is
// cut into its cells (or its grids), the pieces are stacked by their place and the stacks read in
// order, which must give every record once and in order. The data file is read through a stream
// that counts what the order reads while it skips.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "merge/run/stack_order.h"
#include "tests/merge/run/stack_sheets.h"

namespace {

// A file in memory behind a stdio stream without buffering, which notes whether it was read.
class CountingFile {
 public:
  explicit CountingFile(std::string bytes) : bytes_(std::move(bytes)) {
    cookie_io_functions_t io{};
    io.read = [](void* c, char* buf, size_t size) -> ssize_t {
      auto* self = static_cast<CountingFile*>(c);
      const std::size_t n = std::min(size, self->bytes_.size() - std::min(self->bytes_.size(), self->at_));
      std::copy_n(self->bytes_.data() + self->at_, n, buf);
      self->at_ += n;
      self->reads_ += n > 0 ? 1 : 0;
      return static_cast<ssize_t>(n);
    };
    io.seek = [](void* c, off64_t* offset, int whence) -> int {
      auto* self = static_cast<CountingFile*>(c);
      const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off64_t>(self->at_)
                                                                        : static_cast<off64_t>(self->bytes_.size());
      if (base + *offset < 0) return -1;
      self->at_ = static_cast<std::size_t>(base + *offset);
      *offset = static_cast<off64_t>(self->at_);
      return 0;
    };
    stream_ = fopencookie(this, "rb", io);
    setvbuf(stream_, nullptr, _IONBF, 0);
  }
  ~CountingFile() { std::fclose(stream_); }
  CountingFile(const CountingFile&) = delete;
  CountingFile& operator=(const CountingFile&) = delete;
  std::FILE* stream() const { return stream_; }
  std::size_t size() const { return bytes_.size(); }
  int reads() const { return reads_; }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
  int reads_ = 0;
  std::FILE* stream_ = nullptr;
};

// The file of records "1" to "lines", each ended by LF (the last one too when trailingLineEnd).
std::string NumberLines(int lines, bool trailingLineEnd) {
  std::string s;
  for (int i = 1; i <= lines; ++i) s += std::to_string(i) + (i < lines || trailingLineEnd ? "\n" : "");
  return s;
}

// One record at the stream's position, as a copy reads it: up to its line end, which it takes.
std::string ReadLine(std::FILE* f, std::size_t* bytes) {
  std::string s;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    ++*bytes;
    if (c == '\n') break;
    s += static_cast<char>(c);
  }
  return s;
}

using Sheet = stack_sheets::Sheet<std::string>;

struct Printed {
  std::vector<Sheet> sheets;
  std::size_t bytes = 0;  // what the copies read plus what the order read while skipping
};

// Prints records run records with cellsPerGrid x gridsPerPage cells per page in cut-and-stack
// order, as a run does: a copy per cell, then the order's next record until the run's records
// were all placed.
Printed Print(CountingFile& file, std::int64_t records, std::int64_t cellsPerGrid, std::int64_t gridsPerPage) {
  Printed out;
  StackOrder order(records, cellsPerGrid, gridsPerPage, 0);
  Sheet sheet(cellsPerGrid * gridsPerPage);
  for (std::int64_t placed = 0; placed < records;) {
    const std::int64_t cell = order.Cell();
    EXPECT_FALSE(sheet[cell].has_value()) << "a cell printed twice";
    sheet[cell] = ReadLine(file.stream(), &out.bytes);
    if (++placed == records) break;
    const off_t before = ftello(file.stream());
    const int reads = file.reads();
    bool pageBreak = false;
    EXPECT_EQ(NextStackRecord(file.stream(), &order, &pageBreak), kNoErr);
    if (file.reads() != reads) out.bytes += static_cast<std::size_t>(ftello(file.stream()) - before);
    if (pageBreak) {
      out.sheets.push_back(sheet);
      sheet.assign(sheet.size(), std::nullopt);
    }
    if (out.sheets.size() > static_cast<std::size_t>(records)) {
      ADD_FAILURE() << "the pages never end";
      break;
    }
  }
  out.sheets.push_back(sheet);
  return out;
}

std::vector<std::string> CutAndStack(const std::vector<Sheet>& sheets, std::int64_t cellsPerGrid,
                                     std::int64_t gridsPerPage) {
  return stack_sheets::CutAndStack(sheets, cellsPerGrid, gridsPerPage);
}

TEST(NextStackRecord, TheStacksGiveEveryRecordOnceInOrder) {
  for (int records = 1; records <= 60; ++records) {
    for (int cellsPerGrid = 1; cellsPerGrid <= 6; ++cellsPerGrid) {
      for (int gridsPerPage = 1; gridsPerPage <= 3; ++gridsPerPage) {
        for (bool trailing : {false, true}) {
          SCOPED_TRACE(testing::Message() << records << " records, " << cellsPerGrid << " cells x " << gridsPerPage
                                          << " grids" << (trailing ? ", last line end" : ""));
          CountingFile file(NumberLines(records, trailing));
          const Printed printed = Print(file, records, cellsPerGrid, gridsPerPage);
          std::vector<std::string> expected;
          for (int i = 1; i <= records; ++i) expected.push_back(std::to_string(i));
          ASSERT_EQ(CutAndStack(printed.sheets, cellsPerGrid, gridsPerPage), expected);
          const std::int64_t cells = std::int64_t{cellsPerGrid} * gridsPerPage;
          EXPECT_EQ(printed.sheets.size(), static_cast<std::size_t>((records + cells - 1) / cells));
          EXPECT_LE(printed.bytes, 2 * file.size());
        }
      }
    }
  }
}

TEST(NextStackRecord, TheExamplesPageByPage) {
  struct Case {
    int records, cellsPerGrid, gridsPerPage;
    std::vector<std::vector<std::string>> pages;  // the records of each page in cell order
  };
  const Case cases[] = {
      // Four cells, one grid: 10 records in 3 pages.
      {10, 4, 1, {{"1", "4", "7", "10"}, {"2", "5", "8"}, {"3", "6", "9"}}},
      // Grids of 4 cells, 2 per page: the second grid of page 1 takes 9 and 10.
      {10, 4, 2, {{"1", "2", "3", "4", "9", "10"}, {"5", "6", "7", "8"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gridsPerPage);
    CountingFile file(NumberLines(c.records, false));
    const Printed printed = Print(file, c.records, c.cellsPerGrid, c.gridsPerPage);
    std::vector<std::vector<std::string>> pages;
    for (const Sheet& sheet : printed.sheets) {
      pages.emplace_back();
      for (const auto& piece : sheet)
        if (piece) pages.back().push_back(*piece);
    }
    EXPECT_EQ(pages, c.pages);
  }
}

TEST(NextStackRecord, BetweenPagesTheFirstUnplacedRecordIsTheNextPagesFirst) {
  struct Case {
    int records, cellsPerGrid, gridsPerPage;
    std::vector<std::int64_t> firstUnplaced;  // after each page but the last, then after the last
  };
  const Case cases[] = {
      {10, 4, 1, {2, 3, 11}},  // pages 1 4 7 10 | 2 5 8 | 3 6 9
      {10, 4, 2, {5, 11}},     // pages 1-4 9 10 | 5-8
      {13, 2, 3, {3, 5, 14}},  // pages 1 2 7 8 13 | 3 4 9 10 | 5 6 11 12
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.records << " records, " << c.cellsPerGrid << " x " << c.gridsPerPage);
    CountingFile file(NumberLines(c.records, true));
    StackOrder order(c.records, c.cellsPerGrid, c.gridsPerPage, 0);
    std::vector<std::int64_t> seen;
    std::size_t bytes = 0;
    for (std::int64_t placed = 0; placed < c.records;) {
      ReadLine(file.stream(), &bytes);
      if (++placed == c.records) break;
      bool pageBreak = false;
      ASSERT_EQ(NextStackRecord(file.stream(), &order, &pageBreak), kNoErr);
      if (pageBreak) seen.push_back(order.FirstUnplaced(placed));
    }
    seen.push_back(order.FirstUnplaced(c.records));
    EXPECT_EQ(seen, c.firstUnplaced);
  }
}

TEST(NextStackRecord, AFileShorterThanTheOrderLeavesTheStreamAtItsEnd) {
  // Nine records but an order of ten (the file shortened under the run): the tenth record's cell
  // finds the end of the file, where a copy finds no record.
  CountingFile file(NumberLines(9, true));
  StackOrder order(10, 4, 1, 0);
  std::size_t bytes = 0;
  EXPECT_EQ(ReadLine(file.stream(), &bytes), "1");
  bool pageBreak = false;
  for (const char* expected : {"4", "7"}) {
    ASSERT_EQ(NextStackRecord(file.stream(), &order, &pageBreak), kNoErr);
    EXPECT_FALSE(pageBreak);
    EXPECT_EQ(ReadLine(file.stream(), &bytes), expected);
  }
  ASSERT_EQ(NextStackRecord(file.stream(), &order, &pageBreak), kNoErr);
  EXPECT_EQ(order.Record(), 10);
  EXPECT_EQ(std::fgetc(file.stream()), EOF);
}

}  // namespace
