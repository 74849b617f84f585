// The cut-and-stack order of a run's records: the pages are printed, every sheet is cut into its
// cells (or, with grids of grids, into its grids), the pieces are stacked by their place on the
// sheet and the stacks read one after the other give the records in their order.
//
// With R records, A cells per grid, B grids per page and P = R / (A x B) pages rounded up:
// - B = 1: cell c (0-based) of page p (1-based) holds record p + c x P;
// - B > 1: the cells of one grid hold consecutive records, and grid b (0-based) of page p starts at
//   record ((p - 1) + b x P) x A + 1.
// A page ends where its next record would lie beyond R. The data file is read forward only, in
// steps of P records (or P - 1 grids): the order keeps, per stack slot (one per cell when B = 1,
// one per grid otherwise), the stream position where the slot's next record starts, so that each
// record is found again without scanning the file from its start.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/host_types.h"

// One run's cut-and-stack order, made by the run and handed to every page it fills.
class StackOrder {
 public:
  // records: the run's record count R; cellsPerGrid: A; gridsPerPage: B; firstPosition: where the
  // run's first record starts in the stream. Counts below 1 are taken as 1.
  StackOrder(std::int64_t records, std::int64_t cellsPerGrid, std::int64_t gridsPerPage, std::int64_t firstPosition);

  std::int64_t Records() const { return records_; }
  std::int64_t Pages() const { return pages_; }
  // The page being filled (1-based), the cell of that page whose record is at the stream
  // (0-based), and that record's number within the run (1-based).
  std::int64_t Page() const { return page_; }
  std::int64_t Cell() const { return cell_; }
  std::int64_t Record() const { return record_; }
  // Between pages, after placed records: the run's first record (1-based) that no page holds yet,
  // Records() + 1 once every record was placed. The pages so far hold every record before the next
  // page's first one, so that is the record.
  std::int64_t FirstUnplaced(std::int64_t placed) const { return placed >= records_ ? records_ + 1 : pageFirst_; }

 private:
  friend AIErr NextStackRecord(std::FILE* stream, StackOrder* order, bool* pageBreak);
  // The stored position of a slot; -1 while unknown.
  std::int64_t Position(std::int64_t slot) const;
  void Store(std::int64_t slot, std::int64_t position);

  std::int64_t records_, cellsPerGrid_, gridsPerPage_, pages_;
  std::int64_t slots_;  // one per grid of a page when B > 1, else one per cell
  std::int64_t page_ = 1, cell_ = 0, record_ = 1, slot_ = 0;
  std::int64_t pageFirst_ = 1;  // the record of the page's first cell
  // Grows with the slots met; never longer than slots_.
  std::vector<std::int64_t> positions_;
};

// Called after the copy of the record at the order's cell was placed (with the stream right after
// that record), while records of the run are left: stores the stream's position for the current
// slot and moves the stream to the record of the next cell. When that record would lie beyond the
// run's records, or the page has no further cell, the page ends: *pageBreak is set and the stream
// is at the first record of the next page. A record the file no longer holds (a file shortened
// under the run) leaves the stream at the end of the file, where a copy finds no record. 0, or -1
// when the stream cannot be told or positioned, or the file cannot be read.
AIErr NextStackRecord(std::FILE* stream, StackOrder* order, bool* pageBreak);
