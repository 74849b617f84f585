// The pieces every Data Matrix scheme encoder shares: the bounded codeword writer, ASCII
// encodation of single bytes and runs, the C40/Text/X12 value triples with their pending values,
// the EDIFACT group and the Base 256 segment with its randomising. Internal to the encoder files.
#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/matrix_typed_data.h"

namespace datamatrix_detail {

// Appends codewords to the work record's buffer and refuses any beyond the shape's largest capacity
// (1,558 square, 49 rectangle) or the buffer itself.
class CodewordWriter {
 public:
  // Into the work record's codewords; UTF-8 input (work.utf8Eci) begins with ECI 000026: the ECI
  // codeword 241 and 26 + 1 (ISO/IEC 16022 5.4.1: ECI values 0-126 take one codeword, value + 1).
  CodewordWriter(const DataMatrixWork& work, DataMatrixTarget target)
      : buffer_(work.codewords),
        target_(target),
        limit_(target.measure      ? static_cast<std::int32_t>(std::min<std::size_t>(work.codewords.size(), INT32_MAX))
               : target.rectangle ? kDataMatrixMaxRectCodewords
                                  : kDataMatrixMaxSquareCodewords) {
    // A buffer without room for the two takes no codeword after them either: the encoding fails.
    if (work.utf8Eci) (void)(Put(kDataMatrixEci) && Put(kMatrixUtf8Eci + 1));
  }

  // false (nothing written) when the codeword would pass the limit.
  [[nodiscard]] bool Put(std::uint32_t codeword) {
    if (count_ >= limit_ || static_cast<std::size_t>(count_) >= buffer_.size()) return false;
    buffer_[static_cast<std::size_t>(count_++)] = codeword;
    return true;
  }
  std::int32_t Count() const { return count_; }
  // A latch codeword, its position remembered: whether the latch is the codeword just written is a
  // question of position, never of value (a data codeword can have any latch's value).
  [[nodiscard]] bool PutLatch(std::uint32_t latch) {
    if (!Put(latch)) return false;
    latchEnd_ = count_;
    return true;
  }
  bool LatchIsLast() const { return count_ > 0 && latchEnd_ == count_; }
  // Takes back the latch when it is the codeword just written; false (nothing changed) otherwise.
  bool RemoveLatchIfLast() {
    if (!LatchIsLast()) return false;
    --count_;
    latchEnd_ = -1;
    return true;
  }

  // The capacity the end rules measure against: the fixed size's, or with the automatic size the
  // smallest of the shape that holds `needed` codewords; -1 when none does.
  std::int32_t EndCapacity(std::int32_t needed) const;
  bool AutomaticSize() const { return target_.fixedRow < 0; }

 private:
  std::span<std::uint32_t> buffer_;
  DataMatrixTarget target_;
  std::int32_t limit_;
  std::int32_t count_ = 0;
  std::int32_t latchEnd_ = -1;  // the count right after the last latch written
};

constexpr bool IsDmDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// Leaves C40, Text or X12 for ASCII: a latch that is the codeword just written (the segment holds
// no value) is taken back, else the unlatch 254 is written. A latch followed at once by its unlatch
// reads as other data in some readers. false when the unlatch does not fit.
[[nodiscard]] inline bool LeaveTripletScheme(CodewordWriter& w) {
  return w.RemoveLatchIfLast() || w.Put(kDataMatrixUnlatch);
}

// One byte in ASCII encodation: FNC1 (GS1 mode), upper shift and byte - 127, or byte + 1.
[[nodiscard]] bool PutAsciiByte(CodewordWriter& w, std::uint8_t byte, bool gs1);
// Codewords PutAsciiByte writes for the byte.
constexpr int AsciiCodewordCount(std::uint8_t byte, bool gs1) {
  return (byte >= 128 && !(gs1 && byte == kDataMatrixFnc1)) ? 2 : 1;
}
// input[from, to) in ASCII, digit pairs as one codeword each when pairs is set.
[[nodiscard]] bool PutAsciiRun(CodewordWriter& w, std::span<const std::uint8_t> input, std::size_t from, std::size_t to,
                               bool gs1, bool pairs);

// A value of C40, Text or X12 waiting for its triple, with the input position of its character.
struct PendingValue {
  std::uint8_t value;
  std::uint32_t position;
};

// The work array of a scheme encoder: one entry per input byte, at least kDataMatrixMinWorkEntries.
class PendingValues {
 public:
  // false when the array cannot be had (the encoder then answers kOutOfMemoryErr).
  bool Allocate(std::size_t inputLength, bool fail);
  // Appends the values of the byte at position (1 to 4 of them); false when the array is full.
  bool Push(std::span<const std::uint8_t> values, std::uint32_t position);
  // Writes every complete triple; triples receives how many were written.
  [[nodiscard]] bool FlushTriples(CodewordWriter& w, int& triples);
  std::size_t Size() const { return size_; }
  const PendingValue& operator[](std::size_t i) const { return data_[i]; }
  // Position of the first character with a pending value, or fallback when none is pending.
  std::size_t FirstPosition(std::size_t fallback) const { return size_ ? data_[0].position : fallback; }
  void Clear() { size_ = 0; }

 private:
  std::unique_ptr<PendingValue[]> data_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

// The C40 or Text values of a byte (1 to 4: shift and value, Shift 2 and upper shift before the
// values of byte - 128); 0 when the table has no entry.
int C40TextValuesOf(std::uint8_t byte, bool text, std::uint8_t (&values)[4]);

// The end rule of C40 and Text at the end of the data (input.size()): with values pending one
// ASCII codeword, a triple completed by a Shift 1 value, or the scheme left (LeaveTripletScheme) and
// the pending characters in ASCII; with none pending a latch just written is taken back. scheme
// receives the scheme in force afterwards.
[[nodiscard]] AIErr EndC40TextSegment(CodewordWriter& w, PendingValues& pending, std::span<const std::uint8_t> input,
                                      bool gs1, DataMatrixScheme& scheme);
// The end rule of X12: the scheme left (LeaveTripletScheme) and the pending characters in ASCII;
// with none pending a latch just written is taken back.
[[nodiscard]] AIErr EndX12Segment(CodewordWriter& w, PendingValues& pending, std::span<const std::uint8_t> input,
                                  bool gs1, DataMatrixScheme& scheme);

// The EDIFACT group of up to four 6-bit values.
struct EdifactGroup {
  std::uint8_t values[4] = {};
  std::uint32_t positions[4] = {};
  int size = 0;
  bool unlatched = false;  // the group's last value is the unlatch value (an FNC1 put it there)
  // Adds a value; a full group goes out as three codewords at once. false when they do not fit.
  [[nodiscard]] bool Add(CodewordWriter& w, std::uint8_t value, std::uint32_t position);
  // Adds the unlatch value for the FNC1 at position (GS1 mode).
  [[nodiscard]] bool AddUnlatch(CodewordWriter& w, std::uint32_t position);
  // Writes a group that ends with the unlatch value: its bits, zero-filled to the end of the
  // codeword that holds the unlatch (a reader takes the next codeword in ASCII).
  [[nodiscard]] bool FlushUnlatched(CodewordWriter& w);
};

// How EDIFACT was left: where encoding resumes (the dropped character or the ending byte), whether
// a single value was dropped, and whether EDIFACT is still in force (the end of the data on a group
// boundary: the pad step unlatches when it needs to).
struct EdifactExit {
  std::size_t resumeAt = 0;
  bool dropped = false;
  bool stillOpen = false;
};
// Ends EDIFACT at position `at` (the ending byte, or input.size() at the end of the data): a group
// of two or three values gets the unlatch value and zero fill; otherwise the latch is removed when
// it is the codeword just written, or the unlatch codeword 124 is written unless the rest of the data fits
// the one or two codewords left as ASCII. At the end of the data with nothing left to write no
// unlatch is written: a reader would take it for "{" when the symbol ends within two codewords.
[[nodiscard]] AIErr LeaveEdifact(CodewordWriter& w, EdifactGroup& group, std::span<const std::uint8_t> input,
                                 std::size_t at, bool gs1, EdifactExit& exit);

// A Base 256 segment: the length field (one or two codewords) and the bytes, each randomised with
// the 255-state algorithm by its position in the codeword stream.
[[nodiscard]] bool PutBase256Segment(CodewordWriter& w, std::span<const std::uint8_t> bytes);
constexpr std::uint32_t Randomise255(std::uint32_t value, std::int64_t position) {
  return static_cast<std::uint32_t>((value + static_cast<std::uint32_t>((149 * position) % 255) + 1) % 256);
}

// The look-ahead's tie between C40 and X12: scanning input from `from` (the first byte not yet
// counted), an X12 terminator or separator (CR, "*", ">") answers X12; a byte X12 cannot take, or
// the end of the data, answers C40.
DataMatrixScheme BreakC40X12Tie(std::span<const std::uint8_t> input, std::size_t from);

}  // namespace datamatrix_detail
