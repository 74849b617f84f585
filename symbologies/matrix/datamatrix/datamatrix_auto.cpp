// Automatic encodation: ASCII with latches into the scheme LookAheadDataMatrixMode advises.
#include <algorithm>

#include "symbologies/matrix/datamatrix/datamatrix_codewords.h"

namespace datamatrix_detail {

// The state of one automatic encoding.
struct AutoEncoder {
  bool gs1;
  std::span<const std::uint8_t> input;
  CodewordWriter& w;
  PendingValues& pending;
  DataMatrixScheme mode = DataMatrixScheme::kAscii;
  std::size_t i = 0;
  int stayInAscii = 0;  // bytes still to write in ASCII without asking the look-ahead
  EdifactGroup group;
  std::size_t segmentStart = 0;   // Base 256
  bool edifactOpenAtEnd = false;  // the data ended on an EDIFACT group boundary

  // Latches into s (nothing for ASCII) and starts its state at the current position.
  bool Enter(DataMatrixScheme s) {
    if (s != DataMatrixScheme::kAscii && !w.PutLatch(GetDataMatrixLatchCodeword(s))) return false;
    mode = s;
    pending.Clear();
    group.size = 0;
    segmentStart = i;
    return true;
  }

  // C40, Text, X12 left; the pending characters and the current byte then go out in ASCII.
  bool UnlatchForAscii() {
    const std::size_t from = pending.FirstPosition(i);
    std::size_t characters = 0;
    for (std::size_t k = 0; k < pending.Size(); ++k)
      if (k == 0 || pending[k].position != pending[k - 1].position) ++characters;
    pending.Clear();
    if (!LeaveTripletScheme(w)) return false;
    mode = DataMatrixScheme::kAscii;
    stayInAscii = static_cast<int>(characters) + 1;
    i = from;
    return true;
  }

  // Ends the Base 256 segment before the current position; an empty one takes its latch back (the
  // codeword just written).
  bool EndSegment() {
    if (i == segmentStart) return w.RemoveLatchIfLast();
    return PutBase256Segment(w, input.subspan(segmentStart, i - segmentStart));
  }

  AIErr StepAscii() {
    const std::uint8_t b = input[i];
    if (IsDmDigit(b) && i + 1 < input.size() && IsDmDigit(input[i + 1])) {
      if (stayInAscii > 0) stayInAscii -= 2;
      if (!PutAsciiRun(w, input, i, i + 2, gs1, true)) return kDataMatrixTooMuchData;
      i += 2;
      return kNoErr;
    }
    if (stayInAscii <= 0) {
      const DataMatrixScheme s = LookAheadDataMatrixMode(input, i, DataMatrixScheme::kAscii);
      if (s != DataMatrixScheme::kAscii) return Enter(s) ? kNoErr : kDataMatrixTooMuchData;
    } else {
      --stayInAscii;
    }
    if (!PutAsciiByte(w, b, gs1)) return kDataMatrixTooMuchData;
    ++i;
    return kNoErr;
  }

  AIErr StepTriples() {
    const std::uint8_t b = input[i];
    const bool x12 = mode == DataMatrixScheme::kX12;
    // The FNC1 of GS1 data, and in X12 every byte X12 cannot take (as the fixed X12 scheme does):
    // out of the scheme, with the pending characters, in ASCII.
    if ((gs1 && b == kDataMatrixFnc1) || (x12 && !ClassifyDataMatrixChar(b, DataMatrixCharClass::kX12)))
      return UnlatchForAscii() ? kNoErr : kDataMatrixTooMuchData;
    std::uint8_t values[4];
    int n = 0;
    if (x12) {
      values[n++] = kDataMatrixX12Values[b].value;
    } else {
      n = C40TextValuesOf(b, mode == DataMatrixScheme::kText, values);
      if (n == 0) return kDataMatrixBadCharacter;
    }
    if (!pending.Push(std::span(values, static_cast<std::size_t>(n)), static_cast<std::uint32_t>(i)))
      return kDataMatrixTooMuchData;
    ++i;
    int triples = 0;
    if (!pending.FlushTriples(w, triples)) return kDataMatrixTooMuchData;
    if (triples == 0) return kNoErr;
    // After a triple: ask from the first character that still has values pending.
    const std::size_t from = pending.FirstPosition(i);
    const DataMatrixScheme s = LookAheadDataMatrixMode(input, from, mode);
    if (s == mode) return kNoErr;
    pending.Clear();
    if (!LeaveTripletScheme(w)) return kDataMatrixTooMuchData;
    i = from;
    return Enter(s) ? kNoErr : kDataMatrixTooMuchData;
  }

  AIErr StepEdifact() {
    const std::uint8_t b = input[i];
    if (ClassifyDataMatrixChar(b, DataMatrixCharClass::kEdifact)) {
      if (!group.Add(w, b, static_cast<std::uint32_t>(i))) return kDataMatrixTooMuchData;
      ++i;
      return kNoErr;
    }
    const bool fnc1 = gs1 && b == kDataMatrixFnc1;
    if (fnc1) {
      const bool filled = group.size == 3;
      if (!group.AddUnlatch(w, static_cast<std::uint32_t>(i))) return kDataMatrixTooMuchData;
      if (filled) {
        mode = DataMatrixScheme::kAscii;
        stayInAscii = 1;
        return kNoErr;
      }
    }
    return LeaveEdifactAt(i, fnc1);
  }

  AIErr LeaveEdifactAt(std::size_t at, bool fnc1) {
    const int values = group.size;
    EdifactExit exit;
    if (AIErr err = LeaveEdifact(w, group, input, at, gs1, exit); err != kNoErr) return err;
    if (exit.stillOpen) return kNoErr;
    mode = DataMatrixScheme::kAscii;
    i = exit.resumeAt;
    // None or one value left: those characters go out in ASCII before the look-ahead is asked again.
    if (fnc1)
      stayInAscii = 1;
    else if (values <= 1)
      stayInAscii = values + 1;
    return kNoErr;
  }

  AIErr StepBase256() {
    const std::uint8_t b = input[i];
    const std::size_t collected = i - segmentStart;
    if (gs1 && b == kDataMatrixFnc1) {
      // The segment ends before each FNC1, which goes out in ASCII.
      if (!EndSegment()) return kDataMatrixTooMuchData;
      mode = DataMatrixScheme::kAscii;
      stayInAscii = 1;
      return kNoErr;
    }
    if (collected == static_cast<std::size_t>(kDataMatrixMaxBase256Segment)) {
      if (!EndSegment()) return kDataMatrixTooMuchData;
      mode = DataMatrixScheme::kAscii;
      return kNoErr;
    }
    if (collected >= 1) {
      const DataMatrixScheme s = LookAheadDataMatrixMode(input, i, DataMatrixScheme::kBase256);
      if (s != DataMatrixScheme::kBase256) {
        if (!EndSegment()) return kDataMatrixTooMuchData;
        mode = DataMatrixScheme::kAscii;
        return Enter(s) ? kNoErr : kDataMatrixTooMuchData;
      }
    }
    ++i;
    return kNoErr;
  }

  // The end of the data in the scheme in force.
  AIErr Finish() {
    switch (mode) {
      case DataMatrixScheme::kC40:
      case DataMatrixScheme::kText: return EndC40TextSegment(w, pending, input, gs1, mode);
      case DataMatrixScheme::kX12: return EndX12Segment(w, pending, input, gs1, mode);
      case DataMatrixScheme::kBase256: return EndSegment() ? kNoErr : kDataMatrixTooMuchData;
      default: return kNoErr;
    }
  }
};

}  // namespace datamatrix_detail

AIErr EncodeDataMatrixAuto(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work,
                           DataMatrixTarget target) {
  using namespace datamatrix_detail;
  PendingValues pending;
  if (!pending.Allocate(input.size(), work.failWorkArray)) return kOutOfMemoryErr;
  CodewordWriter w(work, target);
  AutoEncoder e{gs1, input, w, pending, DataMatrixScheme::kAscii, 0, 0, EdifactGroup{}, 0, false};
  while (true) {
    if (e.i >= input.size()) {
      // EDIFACT left at the end may give back a character to write in ASCII.
      if (e.mode != DataMatrixScheme::kEdifact || e.edifactOpenAtEnd) break;
      if (AIErr err = e.LeaveEdifactAt(input.size(), false); err != kNoErr) return err;
      e.edifactOpenAtEnd = e.mode == DataMatrixScheme::kEdifact;
      continue;
    }
    AIErr err = kNoErr;
    switch (e.mode) {
      case DataMatrixScheme::kAscii: err = e.StepAscii(); break;
      case DataMatrixScheme::kC40:
      case DataMatrixScheme::kText:
      case DataMatrixScheme::kX12: err = e.StepTriples(); break;
      case DataMatrixScheme::kEdifact: err = e.StepEdifact(); break;
      case DataMatrixScheme::kBase256: err = e.StepBase256(); break;
      default: err = kDataMatrixBadCharacter; break;
    }
    if (err != kNoErr) return err;
  }
  if (AIErr err = e.Finish(); err != kNoErr) return err;
  work.codewordCount = w.Count();
  work.finalScheme = e.mode;
  return kNoErr;
}
