#include "merge/run/stack_order.h"

#include <algorithm>

#include "merge/data/data_file.h"
#include "merge/data/record_tokenizer.h"
#include "platform/win/os.h"

StackOrder::StackOrder(std::int64_t records, std::int64_t cellsPerGrid, std::int64_t gridsPerPage,
                       std::int64_t firstPosition)
    : records_(std::max<std::int64_t>(records, 1)),
      cellsPerGrid_(std::max<std::int64_t>(cellsPerGrid, 1)),
      gridsPerPage_(std::max<std::int64_t>(gridsPerPage, 1)) {
  // Counts come from the page settings (at most 32767 each), so the products stay far from overflow.
  const std::int64_t cells = cellsPerGrid_ * gridsPerPage_;
  pages_ = (records_ + cells - 1) / cells;
  slots_ = gridsPerPage_ > 1 ? gridsPerPage_ : cellsPerGrid_;
  positions_.push_back(firstPosition);
}

std::int64_t StackOrder::Position(std::int64_t slot) const {
  return slot >= 0 && slot < static_cast<std::int64_t>(positions_.size()) ? positions_[slot] : -1;
}

void StackOrder::Store(std::int64_t slot, std::int64_t position) {
  if (slot < 0 || slot >= slots_) return;
  if (slot >= static_cast<std::int64_t>(positions_.size())) positions_.resize(slot + 1, -1);
  positions_[slot] = position;
}

namespace {

// Moves the stream to a stored position.
AIErr StackSeekTo(std::FILE* stream, std::int64_t position) {
  return os::SeekFile(stream, position) ? kNoErr : kDataReadErr;
}

// Passes over count records from the stream's position. A file with fewer records leaves the
// stream at its end.
AIErr StackSkipRecords(std::FILE* stream, std::int64_t count) {
  if (count < 1) return kNoErr;
  std::int64_t position = 0;
  const AIErr err = SeekRecord(stream, count + 1, &position);
  return err == kDataEndOfFileErr ? kNoErr : err;
}

}  // namespace

AIErr NextStackRecord(std::FILE* stream, StackOrder* order, bool* pageBreak) {
  *pageBreak = false;
  if (!stream || !order) return kBadParameterErr;
  StackOrder& o = *order;
  const std::int64_t here = os::TellFile(stream);
  if (here < 0) return kDataReadErr;
  o.Store(o.slot_, here);

  const std::int64_t cells = o.cellsPerGrid_ * o.gridsPerPage_;
  const std::int64_t nextCell = o.cell_ + 1;
  std::int64_t next = 0, skip = 0, slot = o.slot_;
  if (o.gridsPerPage_ == 1) {
    // The next cell's stack holds the records P further on.
    next = o.record_ + o.pages_;
    skip = o.pages_ - 1;
    slot = nextCell;
  } else if (nextCell % o.cellsPerGrid_ != 0) {
    // The next cell of the same grid: the next record, where the stream already is.
    next = o.record_ + 1;
  } else {
    // The next grid starts P - 1 grids further on.
    slot = nextCell / o.cellsPerGrid_;
    next = ((o.page_ - 1) + slot * o.pages_) * o.cellsPerGrid_ + 1;
    skip = (o.pages_ - 1) * o.cellsPerGrid_;
  }

  if (nextCell >= cells || next > o.records_) {
    // The page ends; the next one starts at the first slot's position.
    *pageBreak = true;
    ++o.page_;
    o.cell_ = 0;
    o.slot_ = 0;
    o.record_ = o.gridsPerPage_ == 1 ? o.page_ : (o.page_ - 1) * o.cellsPerGrid_ + 1;
    o.pageFirst_ = o.record_;
    return StackSeekTo(stream, o.Position(0));
  }
  o.cell_ = nextCell;
  o.record_ = next;
  if (slot == o.slot_) return kNoErr;
  o.slot_ = slot;
  const std::int64_t known = o.Position(slot);
  return known >= 0 ? StackSeekTo(stream, known) : StackSkipRecords(stream, skip);
}
