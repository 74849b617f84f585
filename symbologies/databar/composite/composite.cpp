#include "symbologies/databar/composite/composite.h"

#include <algorithm>
#include <cstring>

#include "barcode/check_digits.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/text_utils.h"
#include "symbologies/databar/gs1_bit_fields.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/gs1/gs1_reading.h"
#include "symbologies/pdf417_codewords/pdf417_tables.h"

namespace composite_sizes {

struct SizeEntry {
  std::int16_t rows, value;
};

template <std::size_t N, std::size_t M>
constexpr std::array<std::int16_t, N> ByRowCount(const SizeEntry (&entries)[M]) {
  std::array<std::int16_t, N> t{};
  for (const SizeEntry& e : entries) t[static_cast<std::size_t>(e.rows - 1)] = e.value;
  return t;
}

// ISO/IEC 24723 CC-A sizes (rows: data bits)
constexpr SizeEntry kCca2[] = {{5, 59}, {6, 78}, {7, 88}, {8, 108}, {9, 118}, {10, 138}, {12, 167}};
constexpr SizeEntry kCca3[] = {{4, 78}, {5, 98}, {6, 118}, {7, 138}, {8, 167}};
constexpr SizeEntry kCca4[] = {{3, 78}, {4, 108}, {5, 138}, {6, 167}, {7, 197}};
// ISO/IEC 24728 MicroPDF417 sizes (rows: data codewords without the 920)
constexpr SizeEntry kCcb2[] = {{8, 7}, {11, 12}, {14, 18}, {17, 23}, {20, 28}, {23, 32}, {26, 36}};
constexpr SizeEntry kCcb3[] = {{6, 5},   {8, 9},   {10, 13}, {12, 17}, {15, 23},
                               {20, 33}, {26, 45}, {32, 57}, {38, 69}, {44, 81}};
constexpr SizeEntry kCcb4[] = {{4, 7},   {6, 11},  {8, 17},  {10, 23}, {12, 29}, {15, 38},
                               {20, 53}, {26, 71}, {32, 89}, {38, 107}, {44, 125}};
static_assert(std::size(kCca2) + std::size(kCca3) + std::size(kCca4) == 17);  // the 17 CC-A sizes
static_assert(std::size(kCcb2) + std::size(kCcb3) + std::size(kCcb4) == 28);  // MicroPDF417 with 2-4 columns

}  // namespace composite_sizes

const std::array<std::array<std::int16_t, kCcaMostRows>, 3> kCcaDataBits = {
    composite_sizes::ByRowCount<kCcaMostRows>(composite_sizes::kCca2),
    composite_sizes::ByRowCount<kCcaMostRows>(composite_sizes::kCca3),
    composite_sizes::ByRowCount<kCcaMostRows>(composite_sizes::kCca4)};
const std::array<std::array<std::int16_t, kCcbMostRows>, 3> kCcbDataCodewords = {
    composite_sizes::ByRowCount<kCcbMostRows>(composite_sizes::kCcb2),
    composite_sizes::ByRowCount<kCcbMostRows>(composite_sizes::kCcb3),
    composite_sizes::ByRowCount<kCcbMostRows>(composite_sizes::kCcb4)};

std::int16_t CompositeColumnsOf(int columnIndex) {
  if (columnIndex < 0 || columnIndex >= static_cast<int>(kCompositeColumnTable.size())) return 0;
  return kCompositeColumnTable[static_cast<std::size_t>(columnIndex)];
}

int CompositeMaxBits(std::int32_t kind, int columns) {
  // the largest sizes: CC-A 167, 167, 197 bits; CC-B 36, 81, 125 codewords -> 42, 96, 148 bytes
  static constexpr int kCca[] = {167, 167, 197};
  static constexpr int kCcb[] = {336, 768, 1184};
  if (columns < 2 || columns > 4) return 0;
  return kind == kCompositeCcA ? kCca[columns - 2] : kCcb[columns - 2];
}

CompositeSize ChooseCompositeSize(std::int32_t kind, int columns, std::size_t length) {
  if (columns < 2 || columns > 4) return {};
  const auto c = static_cast<std::size_t>(columns - 2);
  if (kind == kCompositeCcA) {
    for (int r = 1; r <= kCcaMostRows; ++r) {
      const int v = kCcaDataBits[c][static_cast<std::size_t>(r - 1)];
      if (v > 0 && static_cast<std::size_t>(v) >= length) return {r, v, 0};
    }
    return {};
  }
  const std::size_t bytes = (length + 7) / 8;
  const std::size_t byteCodewords = bytes / 6 * 5 + bytes % 6;
  for (int r = 1; r <= kCcbMostRows; ++r) {
    const int v = kCcbDataCodewords[c][static_cast<std::size_t>(r - 1)];
    if (v > 0 && static_cast<std::size_t>(v - 1) >= byteCodewords) {
      const int m = v - 1;  // without the 920 and the byte latch
      return {r, (m / 5 * 6 + m % 5) * 8, v + 1};
    }
  }
  return {};
}

// ---- data check

CompositeText ParseCompositeText(std::string_view data, std::string_view excluded, std::span<const Gs1Element> linear) {
  CompositeText out;
  Gs1ReadingRule rule{excluded};
  rule.before = linear;
  const Gs1Reading reading = ReadGs1TextBy(data, rule);
  if (!reading.Ok()) {
    out.gs1Fault = reading.fault;
    return out;
  }
  out.display = reading.printed.view();
  out.encoded = reading.Encoded(kGs1Fnc1);
  out.ok = true;
  return out;
}

namespace {

void ClearCompositeState(CompositeState& state) {
  state.rows = 0;
  state.bitCapacity = 0;
  state.dataCodewords = 0;
  state.bits[0] = '\0';
}

// Method "10" with a date: "11" or "17" and a date that EncodeDate16 accepts.
bool StartsWithDate(std::string_view data) {
  BitString probe;
  return data.size() >= 8 && (data.substr(0, 2) == "11" || data.substr(0, 2) == "17") &&
         EncodeDate16(data.substr(2), probe);
}

}  // namespace

int BuildCompositeBits(std::string_view encoded, std::int32_t kind, int columns, CompositeState& state) {
  ClearCompositeState(state);
  state.kind = kind;
  state.columns = static_cast<std::int16_t>(columns);
  const int max = CompositeMaxBits(kind, columns);
  if (max == 0) return -1;

  std::string data(encoded);
  BitString bits;
  std::size_t start = 0;
  std::int16_t gpMode = kGpNumeric;
  int alphaAll = 0;
  if (StartsWithDate(data)) {
    // method "10" with the date and "0" for AI 11, "1" for AI 17
    bits.Append("10");
    EncodeDate16(std::string_view(data).substr(2), bits);
    bits.Append(data[1] == '1' ? "0" : "1");
    if (data.compare(8, 2, "10") == 0) {
      start = 10;  // AI 10 directly after the date: its lot number follows
    } else {
      // Anything else needs the FNC1 after the date, even when no more data follows: without it a
      // reader takes what follows (the padding included) as a lot number.
      if (data.size() == 8 || data[8] != kGs1Fnc1) data.insert(8, 1, kGs1Fnc1);
      start = 8;
    }
  } else if (kind == kCompositeCcA && data.compare(0, 2, "10") == 0) {
    bits.Append("1011");  // method "10" without a date: AI 10 follows
    start = 2;
  } else {
    BitString fields;
    std::int16_t gpStart = 0;
    std::string ai90 = data;
    if (EncodeAi90Data(ai90, fields, gpStart, alphaAll, gpMode)) {
      data = std::move(ai90);
      bits.Append("11");
      bits.Append(fields);
      start = static_cast<std::size_t>(gpStart);
    } else {
      alphaAll = 0;
      gpMode = kGpNumeric;
      bits.Append("0");
    }
  }

  // general-purpose data, or the "11111" that closes an alpha field which took everything
  bool numericAtEnd = false;
  if (start < data.size()) {
    // A last single digit goes in 4 bits when 4 to 6 bits remain to the end of the size the string
    // ends up in (a reader takes the 4 bits only there): each size is tried as that end, the
    // smallest first; the largest ends at max.
    // Only that last digit depends on the size: it takes 4 to 7 bits whichever size is tried, so a
    // string that did not fit rules out every size below its length less 3 bits.
    const std::string_view rest = std::string_view(data).substr(start);
    BitString gp;
    for (std::size_t need = 1;; ) {
      const CompositeSize end = ChooseCompositeSize(kind, columns, need);
      if (end.rows == 0) return -1;
      const auto capacity = static_cast<std::size_t>(end.capacity);
      gp.Clear();
      std::int16_t mode = gpMode, finalMode = kGpNumeric;
      const bool encoded = EncodeGeneralPurpose(rest, bits.size(), &gp, capacity, mode, finalMode) != 0;
      if (encoded && bits.size() + gp.size() <= capacity) {
        if (!bits.Append(gp)) return -1;
        numericAtEnd = finalMode == kGpNumeric;
        break;
      }
      need = capacity + 1;
      if (encoded && bits.size() + gp.size() > need + 3) need = bits.size() + gp.size() - 3;
    }
  } else if (alphaAll) {
    const std::size_t left = bits.size() < static_cast<std::size_t>(max) ? max - bits.size() : 0;
    bits.Append(std::string_view("11111").substr(0, std::min<std::size_t>(5, left)));
    numericAtEnd = true;
  }
  const std::size_t length = bits.size();

  const CompositeSize size = ChooseCompositeSize(kind, columns, length);
  if (size.rows == 0) return -1;
  const auto capacity = static_cast<std::size_t>(size.capacity);

  // padding: "0000" closes numeric mode, then "00100" repeats
  if (numericAtEnd) bits.Append(std::string_view("0000").substr(0, std::min<std::size_t>(4, capacity - bits.size())));
  for (std::size_t i = 0; bits.size() < capacity; ++i) bits.Append(std::string_view("00100").substr(i % 5, 1));

  state.rows = static_cast<std::int16_t>(size.rows);
  if (kind == kCompositeCcA) state.bitCapacity = size.capacity;
  state.dataCodewords = static_cast<std::int16_t>(size.dataCodewords);
  std::memcpy(state.bits, bits.c_str(), bits.size() + 1);
  return 0;
}

int CheckCompositeData(const PascalText& data, const char* excluded, int columnIndex,
                       std::span<const Gs1Element> linear) {
  if (!gQaviGlobals) return 0;
  QaviGlobals& g = *gQaviGlobals;
  g.compositeDisplayText[0] = 0;
  g.compositeEncodedData[0] = 0;
  ClearCompositeState(g.composite);

  const std::string_view typed(reinterpret_cast<const char*>(data.data() + 1), data[0]);
  const std::string_view skip = excluded ? std::string_view(excluded, strnlen(excluded, 31)) : std::string_view();
  CompositeText text = ParseCompositeText(typed, skip, linear);
  // a record field's 2-D part begins after the field's first single "&": one meant for the linear
  // data's lot begins it with no AI
  if (ReadingRecordField()) HintAmpersandSplit(&text.gs1Fault);
  NoteGs1Fault(text.gs1Fault);
  if (!text.ok || text.display.size() > 255 || text.encoded.size() > 255) return 0;
  const auto store = [](PascalText& to, std::string_view s) {
    to[0] = static_cast<std::uint8_t>(s.size());
    std::memcpy(to.data() + 1, s.data(), s.size());
  };
  store(g.compositeDisplayText, text.display);
  store(g.compositeEncodedData, text.encoded);
  if (BuildCompositeBitStream(CompositeColumnsOf(columnIndex)) == 0) return 1;
  // element strings the reading approved that no size of the component holds
  Gs1Fault full;
  full.kind = Gs1FaultKind::kComponentFull;
  full.character = g.composite.kind == kCompositeCcA ? "CC-A" : "CC-B";
  NoteGs1Fault(full);
  return 0;
}

int BuildCompositeBitStream(int columns) {
  if (!gQaviGlobals) return -1;
  QaviGlobals& g = *gQaviGlobals;
  const std::string_view encoded(reinterpret_cast<const char*>(g.compositeEncodedData.data() + 1),
                                 g.compositeEncodedData[0]);
  return BuildCompositeBits(encoded, g.composite.kind, columns, g.composite);
}

// ---- codewords

int EncodeCompositeBase928(std::span<std::uint32_t> codewords, std::string_view bits, const Base928PowerTable& powers) {
  std::size_t total = 0;
  for (std::size_t at = 0; at < bits.size(); at += 69) total += std::min<std::size_t>(bits.size() - at, 69) / 10 + 1;
  // a whole group of 69 bits gives 7 codewords, not 69 / 10 + 1 = 7: the same count
  if (total > codewords.size()) return 0;
  std::size_t n = 0;
  for (std::size_t at = 0; at < bits.size(); at += 69) {
    const std::string_view group = bits.substr(at, 69);
    const std::size_t c = group.size() / 10 + 1;  // 7 for a whole group
    std::array<std::int64_t, kBase928PowerDigits> sum{};
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (group[i] != '1') continue;
      const auto& row = powers[group.size() - 1 - i];
      for (std::size_t d = 0; d < c; ++d) sum[d] += row[kBase928PowerDigits - c + d];
    }
    for (std::size_t d = c; d-- > 1;) {
      sum[d - 1] += sum[d] / 928;
      sum[d] %= 928;
    }
    for (std::size_t d = 0; d < c; ++d) codewords[n++] = static_cast<std::uint32_t>(sum[d] % 928);
  }
  return static_cast<int>(n);
}

int EncodeCompositeBytes(std::span<std::uint32_t> codewords, std::string_view bits, int count) {
  if (bits.size() % 8 != 0 || bits.size() < 8 || bits.size() > 2040 || count < 0 ||
      static_cast<std::size_t>(count) > codewords.size())
    return 0;
  const std::size_t bytes = bits.size() / 8;
  if (2 + bytes / 6 * 5 + bytes % 6 > static_cast<std::size_t>(count)) return 0;
  const auto byteAt = [&](std::size_t i) {
    std::uint32_t v = 0;
    for (char b : bits.substr(8 * i, 8)) v = 2 * v + (b == '1' ? 1u : 0u);
    return v;
  };
  std::fill_n(codewords.begin(), count, kPdf417Pad);
  codewords[0] = 920;  // the composite's linkage flag
  codewords[1] = bytes % 6 == 0 ? kPdf417ByteLatch6 : kPdf417ByteLatch;
  std::size_t n = 2;
  std::size_t i = 0;
  for (; i + 6 <= bytes; i += 6) {
    std::uint64_t value = 0;
    for (std::size_t j = 0; j < 6; ++j) value = value << 8 | byteAt(i + j);
    for (const std::uint32_t cw : Pdf417ByteGroupCodewords(value)) codewords[n++] = cw;
  }
  for (; i < bytes; ++i) codewords[n++] = byteAt(i);
  return count;
}

namespace {

constexpr int kCompositeMostEcc = 50;
constexpr bool IsCompositeEccCount(int k) {
  return (k >= 3 && k <= 16) || k == 18 || k == 21 || k == 26 || k == 32 || k == 38 || k == 44 || k == 50;
}

}  // namespace

std::span<const std::uint32_t> CompositeEccCoefficients(int eccCount) {
  // rows of 50 for k = 3 to 50, computed once; the counts that no size uses stay zero
  static const auto table = [] {
    std::array<std::array<std::uint32_t, kCompositeMostEcc>, kCompositeMostEcc + 1> t{};
    for (int k = 3; k <= kCompositeMostEcc; ++k)
      if (IsCompositeEccCount(k))
        ComputeGf929Generator(std::span<std::uint32_t>(t[static_cast<std::size_t>(k)].data(), static_cast<std::size_t>(k)));
    return t;
  }();
  if (!IsCompositeEccCount(eccCount)) return {};
  return {table[static_cast<std::size_t>(eccCount)].data(), static_cast<std::size_t>(eccCount)};
}

bool ComputeCompositeEcc(std::span<std::uint32_t> codewords, int dataCount, int eccCount) {
  const std::span<const std::uint32_t> a = CompositeEccCoefficients(eccCount);
  if (a.empty() || dataCount < 0 || static_cast<std::size_t>(dataCount + eccCount) > codewords.size()) return false;
  AppendGf929Remainder(codewords, static_cast<std::size_t>(dataCount), a);
  return true;
}
