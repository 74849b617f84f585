// Test helpers of the Data Matrix encoder: a work record over its own buffers, a parameter block on
// the heap, preparation and encoding in one step, and the read-back through the test-side reader.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "tests/matrix/datamatrix/datamatrix_codeword_reader.h"

namespace dm_test {

// A work record with buffers of the module's sizes.
struct Buffers {
  std::vector<std::uint8_t> input = std::vector<std::uint8_t>(kDataMatrixMaxInputBytes + 1);
  std::vector<std::uint32_t> codewords = std::vector<std::uint32_t>(kDataMatrixCodewordEntries);
  DataMatrixWork work;
  Buffers() {
    work.input = input;
    work.codewords = codewords;
  }
  Buffers(const Buffers&) = delete;
  std::vector<std::uint32_t> Codewords() const { return {codewords.begin(), codewords.begin() + work.codewordCount}; }
  std::vector<std::uint8_t> Prepared() const { return {input.begin(), input.begin() + work.inputLength}; }
  // Puts bytes in as prepared input.
  void SetInput(const std::vector<std::uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), input.begin());
    input[bytes.size()] = 0;
    work.inputLength = static_cast<std::int32_t>(bytes.size());
  }
};

inline std::unique_ptr<DataMatrixParams> NewParams(std::string_view data = "", bool gs1 = false,
                                                   DataMatrixScheme scheme = DataMatrixScheme::kAuto) {
  auto p = std::make_unique<DataMatrixParams>();
  std::fill(std::begin(p->data), std::end(p->data), '\0');
  std::copy(data.begin(), data.end(), p->data);
  p->gs1Mode = gs1 ? 1 : 0;
  p->encodation = static_cast<std::int16_t>(scheme);
  return p;
}

inline std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Prepares the block's data into b; true when the preparation accepted it.
inline bool Prepare(DataMatrixParams& p, Buffers& b) {
  char delimiter = 0;
  const int ok = PrepareDataMatrixData(p.gs1Mode != 0, p.data, p.excludedText(), b.work, delimiter);
  p.aiDelimiter = static_cast<unsigned char>(delimiter);
  return ok != 0;
}

// The bytes a reader should return for prepared input: in GS1 mode the leading FNC1 is the
// symbology identifier and every later one reads as GS.
inline std::vector<std::uint8_t> ExpectedReading(const std::vector<std::uint8_t>& prepared, bool gs1) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < prepared.size(); ++i) {
    if (gs1 && prepared[i] == 232) {
      if (i != 0) out.push_back(29);
    } else {
      out.push_back(prepared[i]);
    }
  }
  return out;
}

// The chosen symbol's data codewords: the encoding padded by the pad step.
inline std::vector<std::uint32_t> PaddedCodewords(const DataMatrixParams& p, Buffers& b) {
  const std::int32_t capacity = DataMatrixCapacity(p.chosenSizeIndex);
  const std::int32_t n = PadDataMatrixCodewords(b.codewords, b.work.codewordCount, b.work.finalScheme, capacity);
  return {b.codewords.begin(), b.codewords.begin() + n};
}

inline std::string Show(const std::vector<std::uint32_t>& cw) {
  std::string s;
  for (std::uint32_t c : cw) {
    if (!s.empty()) s.push_back(' ');
    s.append(std::to_string(c));
  }
  return s;
}

}  // namespace dm_test
