#include "symbologies/matrix/datamatrix/datamatrix_codewords.h"

#include <algorithm>
#include <climits>

namespace datamatrix_detail {

std::int32_t CodewordWriter::EndCapacity(std::int32_t needed) const {
  if (target_.fixedRow >= 0) return DataMatrixCapacity(target_.fixedRow);
  const std::size_t first = target_.rectangle ? kDataMatrixFirstRectRow : 0;
  const std::size_t last = target_.rectangle ? first + kDataMatrixRectRows : kDataMatrixSquareRows;
  for (std::size_t row = first; row < last; ++row)
    if (DataMatrixSymbolAttributes[row][kDmDataCodewords] >= needed)
      return DataMatrixSymbolAttributes[row][kDmDataCodewords];
  // counting what the data need: room for any number, so that no end rule fits them to a size
  return target_.measure ? INT32_MAX / 2 : -1;
}

bool PutAsciiByte(CodewordWriter& w, std::uint8_t byte, bool gs1) {
  if (gs1 && byte == kDataMatrixFnc1) return w.Put(kDataMatrixFnc1);
  if (byte >= 128) return w.Put(kDataMatrixUpperShift) && w.Put(byte - 127u);
  return w.Put(byte + 1u);
}

bool PutAsciiRun(CodewordWriter& w, std::span<const std::uint8_t> input, std::size_t from, std::size_t to, bool gs1,
                 bool pairs) {
  to = std::min(to, input.size());
  for (std::size_t i = from; i < to;) {
    if (pairs && i + 1 < to && IsDmDigit(input[i]) && IsDmDigit(input[i + 1])) {
      if (!w.Put(kDataMatrixDigitPairBase + (input[i] - '0') * 10u + (input[i + 1] - '0'))) return false;
      i += 2;
    } else {
      if (!PutAsciiByte(w, input[i], gs1)) return false;
      ++i;
    }
  }
  return true;
}

bool PendingValues::Allocate(std::size_t inputLength, bool fail) {
  if (fail) return false;
  capacity_ = std::max(inputLength, kDataMatrixMinWorkEntries);
  data_.reset(new (std::nothrow) PendingValue[capacity_]);
  size_ = 0;
  return data_ != nullptr;
}

bool PendingValues::Push(std::span<const std::uint8_t> values, std::uint32_t position) {
  if (size_ + values.size() > capacity_) return false;
  for (std::uint8_t v : values) data_[size_++] = {v, position};
  return true;
}

bool PendingValues::FlushTriples(CodewordWriter& w, int& triples) {
  triples = 0;
  std::size_t used = 0;
  while (size_ - used >= 3) {
    // 1600 a + 40 b + c + 1, high byte first: at most 1600 x 39 + 40 x 39 + 39 + 1 = 64000.
    const std::uint32_t packed = 1600u * data_[used].value + 40u * data_[used + 1].value + data_[used + 2].value + 1u;
    if (!w.Put(packed >> 8) || !w.Put(packed & 0xFF)) return false;
    used += 3;
    ++triples;
  }
  std::copy(data_.get() + used, data_.get() + size_, data_.get());
  size_ -= used;
  return true;
}

int C40TextValuesOf(std::uint8_t byte, bool text, std::uint8_t (&values)[4]) {
  int n = 0;
  if (byte >= 128) {
    values[n++] = kDataMatrixShift2;
    values[n++] = kDataMatrixC40UpperShift;
    byte = static_cast<std::uint8_t>(byte - 128);
  }
  const DataMatrixValue v = (text ? kDataMatrixTextValues : kDataMatrixC40Values)[byte];
  switch (v.set) {
    case DataMatrixValueSet::kBasic: break;
    case DataMatrixValueSet::kShift1: values[n++] = kDataMatrixShift1; break;
    case DataMatrixValueSet::kShift2: values[n++] = kDataMatrixShift2; break;
    case DataMatrixValueSet::kShift3: values[n++] = kDataMatrixShift3; break;
    case DataMatrixValueSet::kInvalid: return 0;
  }
  values[n++] = v.value;
  return n;
}

AIErr EndC40TextSegment(CodewordWriter& w, PendingValues& pending, std::span<const std::uint8_t> input, bool gs1,
                        DataMatrixScheme& scheme) {
  if (pending.Size() == 0) {
    if (w.RemoveLatchIfLast()) scheme = DataMatrixScheme::kAscii;
    return kNoErr;
  }
  const std::int32_t written = w.Count();
  const std::int32_t capacity = w.EndCapacity(written + 1);
  if (capacity < 0 || capacity - written < 0) return kDataMatrixTooMuchData;
  const std::size_t last = pending[0].position;
  // One codeword left and one value pending: the last character as one ASCII codeword, the segment
  // ending with the symbol. Only a character below 128 has a one-codeword ASCII form.
  if (capacity - written == 1 && pending.Size() == 1 && input[last] < 128) {
    pending.Clear();
    return w.Put(input[last] + 1u) ? kNoErr : kDataMatrixTooMuchData;
  }
  // Two codewords left and two values pending: a triple completed by a Shift 1 value.
  const std::int32_t capacity2 = w.AutomaticSize() ? w.EndCapacity(written + 2) : capacity;
  if (capacity2 >= 0 && capacity2 - written == 2 && pending.Size() == 2) {
    const std::uint32_t packed = 1600u * pending[0].value + 40u * pending[1].value + kDataMatrixShift1 + 1u;
    pending.Clear();
    return w.Put(packed >> 8) && w.Put(packed & 0xFF) ? kNoErr : kDataMatrixTooMuchData;
  }
  pending.Clear();
  if (!LeaveTripletScheme(w) || !PutAsciiRun(w, input, last, input.size(), gs1, true)) return kDataMatrixTooMuchData;
  scheme = DataMatrixScheme::kAscii;
  return kNoErr;
}

AIErr EndX12Segment(CodewordWriter& w, PendingValues& pending, std::span<const std::uint8_t> input, bool gs1,
                    DataMatrixScheme& scheme) {
  if (pending.Size() == 0) {
    if (w.RemoveLatchIfLast()) scheme = DataMatrixScheme::kAscii;
    return kNoErr;
  }
  const std::size_t first = pending[0].position;
  pending.Clear();
  if (!LeaveTripletScheme(w)) return kDataMatrixTooMuchData;
  scheme = DataMatrixScheme::kAscii;
  return PutAsciiRun(w, input, first, input.size(), gs1, true) ? kNoErr : kDataMatrixTooMuchData;
}

bool EdifactGroup::Add(CodewordWriter& w, std::uint8_t value, std::uint32_t position) {
  values[size] = static_cast<std::uint8_t>(value & 63);
  positions[size] = position;
  unlatched = false;
  if (++size < 4) return true;
  size = 0;
  const std::uint8_t a = values[0], b = values[1], c = values[2], d = values[3];
  return w.Put(((a & 63u) << 2) | (b >> 4 & 3u)) && w.Put(((b & 15u) << 4) | (c >> 2 & 15u)) &&
         w.Put(((c & 3u) << 6) | (d & 63u));
}

bool EdifactGroup::AddUnlatch(CodewordWriter& w, std::uint32_t position) {
  const bool full = size == 3;
  if (!Add(w, kDataMatrixEdifactUnlatchValue, position)) return false;
  unlatched = !full;
  return true;
}

bool EdifactGroup::FlushUnlatched(CodewordWriter& w) {
  // 6 bits a value: two values end in the second codeword, three in the third.
  std::uint32_t bits = 0;
  for (int k = 0; k < 4; ++k) bits = bits << 6 | (k < size ? values[k] & 63u : 0u);
  const int codewords = (6 * size + 7) / 8;
  size = 0;
  unlatched = false;
  for (int k = 0; k < codewords; ++k)
    if (!w.Put(bits >> (16 - 8 * k) & 0xFF)) return false;
  return true;
}

AIErr LeaveEdifact(CodewordWriter& w, EdifactGroup& group, std::span<const std::uint8_t> input, std::size_t at,
                   bool gs1, EdifactExit& exit) {
  exit = {at, false};
  if (group.size >= 2) {
    // The unlatch value inside the group (an FNC1 may have put it there), zero bits to the end of
    // its codeword.
    if (!group.unlatched && !group.AddUnlatch(w, static_cast<std::uint32_t>(at))) return kDataMatrixTooMuchData;
    return group.size == 0 || group.FlushUnlatched(w) ? kNoErr : kDataMatrixTooMuchData;
  }
  // A single value is dropped and its character written again; the unlatch value of an FNC1 alone
  // stands for no character.
  if (group.size == 1 && !group.unlatched) {
    exit.dropped = true;
    exit.resumeAt = group.positions[0];
  }
  group.size = 0;
  group.unlatched = false;
  if (w.RemoveLatchIfLast()) return kNoErr;
  // Nothing left to write: EDIFACT stays in force for the pad step.
  if (exit.resumeAt >= input.size()) {
    exit.stillOpen = true;
    return kNoErr;
  }
  // With one or two codewords left the symbol's end unlatches by itself, when what remains fits
  // them in ASCII: one character, or two below 128 in exactly two codewords.
  const std::int32_t written = w.Count();
  const std::int32_t capacity = w.EndCapacity(written + 1);
  const std::int64_t remaining = capacity < 0 ? INT32_MAX : capacity - written;
  const std::size_t left = input.size() - std::min(exit.resumeAt, input.size());
  const std::size_t r = exit.resumeAt;
  const bool oneFits = left == 1 && remaining < 3 && AsciiCodewordCount(input[r], gs1) <= remaining;
  const bool twoFit = left == 2 && input[r] < 128 && input[r + 1] < 128 && remaining == 2;
  if (!oneFits && !twoFit && !w.Put(kDataMatrixEdifactUnlatch)) return kDataMatrixTooMuchData;
  return kNoErr;
}

bool PutBase256Segment(CodewordWriter& w, std::span<const std::uint8_t> bytes) {
  const auto put = [&](std::uint32_t value) { return w.Put(Randomise255(value, w.Count() + 1)); };
  const auto n = static_cast<std::uint32_t>(bytes.size());
  if (n <= 249) {
    if (!put(n)) return false;
  } else if (!put(n / 250 + 249) || !put(n % 250)) {
    return false;
  }
  for (std::uint8_t b : bytes)
    if (!put(b)) return false;
  return true;
}

}  // namespace datamatrix_detail
