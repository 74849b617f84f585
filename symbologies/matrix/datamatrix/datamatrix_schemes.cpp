// The fixed encodation schemes: ASCII, C40, Text, X12, EDIFACT and Base 256 as the user chose them.
#include <algorithm>

#include "symbologies/matrix/datamatrix/datamatrix_codewords.h"

namespace datamatrix_detail {

// In GS1 mode the leading FNC1 goes out as the codeword 232 before the scheme's latch. Returns the
// position of the first byte left to encode, or -1 when the codewords do not fit.
std::int64_t PutLeadingFnc1(CodewordWriter& w, std::span<const std::uint8_t> input, bool gs1) {
  if (gs1 && !input.empty() && input[0] == kDataMatrixFnc1) return w.Put(kDataMatrixFnc1) ? 1 : -1;
  return 0;
}

void StoreEncoding(DataMatrixWork& work, const CodewordWriter& w, DataMatrixScheme scheme) {
  work.codewordCount = w.Count();
  work.finalScheme = scheme;
}

}  // namespace datamatrix_detail

AIErr EncodeDataMatrixAscii(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work,
                            DataMatrixTarget target) {
  using namespace datamatrix_detail;
  CodewordWriter w(work, target);
  // Every codeword is checked as it is written, so 16,384 extended bytes stop at the limit.
  if (!PutAsciiRun(w, input, 0, input.size(), gs1, true)) return kDataMatrixTooMuchData;
  StoreEncoding(work, w, DataMatrixScheme::kAscii);
  return kNoErr;
}

AIErr EncodeDataMatrixC40Text(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work,
                              DataMatrixTarget target, DataMatrixScheme scheme) {
  using namespace datamatrix_detail;
  if (scheme != DataMatrixScheme::kC40 && scheme != DataMatrixScheme::kText) return kDataMatrixBadCharacter;
  PendingValues pending;
  if (!pending.Allocate(input.size(), work.failWorkArray)) return kOutOfMemoryErr;
  const bool text = scheme == DataMatrixScheme::kText;
  const std::uint8_t latch = GetDataMatrixLatchCodeword(scheme);
  CodewordWriter w(work, target);
  const std::int64_t start = PutLeadingFnc1(w, input, gs1);
  if (start < 0 || !w.PutLatch(latch)) return kDataMatrixTooMuchData;
  for (std::size_t i = static_cast<std::size_t>(start); i < input.size(); ++i) {
    const std::uint8_t b = input[i];
    if (gs1 && b == kDataMatrixFnc1) {
      // The characters still pending and the FNC1 in ASCII, then back into the scheme.
      const std::size_t from = pending.FirstPosition(i);
      pending.Clear();
      if (!LeaveTripletScheme(w) || !PutAsciiRun(w, input, from, i + 1, gs1, true) || !w.PutLatch(latch))
        return kDataMatrixTooMuchData;
      continue;
    }
    std::uint8_t values[4];
    const int n = C40TextValuesOf(b, text, values);
    if (n == 0) return kDataMatrixBadCharacter;
    if (!pending.Push(std::span(values, static_cast<std::size_t>(n)), static_cast<std::uint32_t>(i)))
      return kDataMatrixTooMuchData;
    int triples = 0;
    if (!pending.FlushTriples(w, triples)) return kDataMatrixTooMuchData;
  }
  DataMatrixScheme final = scheme;
  if (AIErr err = EndC40TextSegment(w, pending, input, gs1, final); err != kNoErr) return err;
  StoreEncoding(work, w, final);
  return kNoErr;
}

AIErr EncodeDataMatrixX12(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work,
                          DataMatrixTarget target) {
  using namespace datamatrix_detail;
  PendingValues pending;
  if (!pending.Allocate(input.size(), work.failWorkArray)) return kOutOfMemoryErr;
  CodewordWriter w(work, target);
  const std::int64_t start = PutLeadingFnc1(w, input, gs1);
  if (start < 0 || !w.PutLatch(kDataMatrixLatchX12)) return kDataMatrixTooMuchData;
  bool inX12 = true;
  for (std::size_t i = static_cast<std::size_t>(start); i < input.size(); ++i) {
    const std::uint8_t b = input[i];
    const bool takes = ClassifyDataMatrixChar(b, DataMatrixCharClass::kX12);  // never 232 or 128 and above
    if (!inX12) {
      if (!takes) {
        if (!PutAsciiByte(w, b, gs1)) return kDataMatrixTooMuchData;
        continue;
      }
      if (!w.PutLatch(kDataMatrixLatchX12)) return kDataMatrixTooMuchData;
      inX12 = true;
    }
    if (!takes) {
      // The pending characters and this byte in ASCII; ASCII goes on until an X12 byte comes.
      const std::size_t from = pending.FirstPosition(i);
      pending.Clear();
      if (!LeaveTripletScheme(w) || !PutAsciiRun(w, input, from, i + 1, gs1, true)) return kDataMatrixTooMuchData;
      inX12 = false;
      continue;
    }
    const std::uint8_t value = kDataMatrixX12Values[b].value;
    if (!pending.Push(std::span(&value, 1), static_cast<std::uint32_t>(i))) return kDataMatrixTooMuchData;
    int triples = 0;
    if (!pending.FlushTriples(w, triples)) return kDataMatrixTooMuchData;
  }
  DataMatrixScheme final = inX12 ? DataMatrixScheme::kX12 : DataMatrixScheme::kAscii;
  if (AIErr err = EndX12Segment(w, pending, input, gs1, final); err != kNoErr) return err;
  StoreEncoding(work, w, final);
  return kNoErr;
}

AIErr EncodeDataMatrixEdifact(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work,
                              DataMatrixTarget target) {
  using namespace datamatrix_detail;
  PendingValues pending;  // the work array every scheme holds; EDIFACT keeps its group apart
  if (!pending.Allocate(input.size(), work.failWorkArray)) return kOutOfMemoryErr;
  CodewordWriter w(work, target);
  const std::int64_t start = PutLeadingFnc1(w, input, gs1);
  if (start < 0 || !w.PutLatch(kDataMatrixLatchEdifact)) return kDataMatrixTooMuchData;
  EdifactGroup group;
  bool inEdifact = true;
  std::size_t i = static_cast<std::size_t>(start);
  while (i < input.size()) {
    const std::uint8_t b = input[i];
    const bool takes = ClassifyDataMatrixChar(b, DataMatrixCharClass::kEdifact);
    if (!inEdifact) {
      if (takes) {
        if (!w.PutLatch(kDataMatrixLatchEdifact)) return kDataMatrixTooMuchData;
        inEdifact = true;
        continue;
      }
      if (!PutAsciiByte(w, b, gs1)) return kDataMatrixTooMuchData;
      ++i;
      continue;
    }
    if (takes) {
      if (!group.Add(w, b, static_cast<std::uint32_t>(i))) return kDataMatrixTooMuchData;
      ++i;
      continue;
    }
    // An FNC1 puts the unlatch value into the group: a group it fills has left EDIFACT already.
    if (gs1 && b == kDataMatrixFnc1) {
      const bool filled = group.size == 3;
      if (!group.AddUnlatch(w, static_cast<std::uint32_t>(i))) return kDataMatrixTooMuchData;
      inEdifact = false;
      if (filled) continue;
    }
    EdifactExit exit;
    if (AIErr err = LeaveEdifact(w, group, input, i, gs1, exit); err != kNoErr) return err;
    inEdifact = false;
    if (exit.dropped && !PutAsciiByte(w, input[exit.resumeAt], gs1)) return kDataMatrixTooMuchData;
  }
  DataMatrixScheme final = DataMatrixScheme::kAscii;
  if (inEdifact) {
    EdifactExit exit;
    if (AIErr err = LeaveEdifact(w, group, input, input.size(), gs1, exit); err != kNoErr) return err;
    if (exit.dropped && !PutAsciiByte(w, input[exit.resumeAt], gs1)) return kDataMatrixTooMuchData;
    if (exit.stillOpen) final = DataMatrixScheme::kEdifact;
  }
  StoreEncoding(work, w, final);
  return kNoErr;
}

AIErr EncodeDataMatrixBase256(bool gs1, std::span<const std::uint8_t> input, DataMatrixWork& work,
                              DataMatrixTarget target) {
  using namespace datamatrix_detail;
  PendingValues pending;
  if (!pending.Allocate(input.size(), work.failWorkArray)) return kOutOfMemoryErr;
  CodewordWriter w(work, target);
  const std::int64_t start = PutLeadingFnc1(w, input, gs1);
  if (start < 0) return kDataMatrixTooMuchData;
  DataMatrixScheme final = DataMatrixScheme::kAscii;
  std::size_t i = static_cast<std::size_t>(start);
  while (i < input.size()) {
    // A segment runs to the end, or in GS1 mode to the next FNC1, which goes out in ASCII: a
    // reader would take a 232 inside the segment for the data byte it is.
    const auto end = gs1 ? static_cast<std::size_t>(
                               std::find(input.begin() + static_cast<std::ptrdiff_t>(i), input.end(), kDataMatrixFnc1) -
                               input.begin())
                         : input.size();
    if (end - i > static_cast<std::size_t>(kDataMatrixMaxBase256Segment)) return kDataMatrixTooMuchData;
    if (end > i) {
      if (!w.PutLatch(kDataMatrixLatchBase256) || !PutBase256Segment(w, input.subspan(i, end - i)))
        return kDataMatrixTooMuchData;
      final = DataMatrixScheme::kBase256;
    }
    i = end;
    if (i < input.size()) {
      if (!w.Put(kDataMatrixFnc1)) return kDataMatrixTooMuchData;
      final = DataMatrixScheme::kAscii;
      ++i;
    }
  }
  StoreEncoding(work, w, final);
  return kNoErr;
}
