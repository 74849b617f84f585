// Shared pieces of the PDF417 tests: a work record with the PDF417 buffers, codeword and syndrome
// helpers, digits made from wanted numeric-compaction codewords, and rows as module strings.
#pragma once
#include <cstdint>
#include <memory>
#include <zint.h>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/globals.h"
#include "symbologies/matrix/pdf417/pdf417_encoder.h"

namespace pdf417_test {

inline std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A work record with the PDF417 input, codeword and long-text buffers, made current while it lives
// (the previous record is restored afterwards).
class Pdf417WorkRecord {
 public:
  explicit Pdf417WorkRecord(QaviGlobals* use = nullptr) : saved_(gQaviGlobals) {
    if (!use) {
      owned_ = std::make_unique<QaviGlobals>();
      use = owned_.get();
    }
    raw_.assign(kRawDataPdf417Bytes, 0);
    codewords_.assign(kPdf417CodewordEntries, 0);
    longText_.assign(kLongOcrTextBytes, 0);
    use->rawData_PDF417 = raw_.data();
    use->codewords_PDF417 = reinterpret_cast<std::uint8_t*>(codewords_.data());
    use->longOCRText = longText_.data();
    record_ = use;
    gQaviGlobals = use;
  }
  ~Pdf417WorkRecord() {
    record_->rawData_PDF417 = nullptr;
    record_->codewords_PDF417 = nullptr;
    record_->longOCRText = nullptr;
    gQaviGlobals = saved_;
  }
  Pdf417WorkRecord(const Pdf417WorkRecord&) = delete;
  Pdf417WorkRecord& operator=(const Pdf417WorkRecord&) = delete;

  std::vector<std::uint32_t>& codewords() { return codewords_; }
  std::string_view input() const {
    return {reinterpret_cast<const char*>(raw_.data()), static_cast<std::size_t>(record_->rawDataLength_PDF417)};
  }

 private:
  QaviGlobals* saved_;
  std::unique_ptr<QaviGlobals> owned_;
  QaviGlobals* record_ = nullptr;
  std::vector<std::uint8_t> raw_;
  std::vector<std::uint32_t> codewords_;
  std::vector<char> longText_;
};

// The symbol's codewords as a polynomial (first codeword the highest power) evaluated at 3^i for
// i = 1 ... k over GF(929): all zero for a sound symbol.
inline std::vector<std::uint32_t> Syndromes(std::span<const std::uint32_t> symbol, int k) {
  std::vector<std::uint32_t> out;
  std::uint32_t x = 1;
  for (int i = 1; i <= k; ++i) {
    x = x * 3 % 929;
    std::uint32_t s = 0;
    for (const std::uint32_t c : symbol) s = (s * x + c) % 929;
    out.push_back(s);
  }
  return out;
}

// The 44 digits whose numeric compaction is the 15 codewords given; the first must lie in 438-873,
// so that "1" and 44 digits span them exactly (438 x 900^14 > 10^44, 874 x 900^14 < 2 x 10^44).
inline std::string DigitsOfCodewords(std::span<const std::uint32_t, 15> codewords) {
  std::vector<std::uint32_t> limbs = {0};  // base 10^9, least significant first
  for (const std::uint32_t c : codewords) {
    std::uint64_t carry = c;
    for (auto& limb : limbs) {
      const std::uint64_t v = std::uint64_t{limb} * 900 + carry;
      limb = static_cast<std::uint32_t>(v % 1'000'000'000);
      carry = v / 1'000'000'000;
    }
    while (carry) limbs.push_back(static_cast<std::uint32_t>(carry % 1'000'000'000)), carry /= 1'000'000'000;
  }
  std::string decimal = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(limbs[i]);
    decimal += std::string(9 - part.size(), '0') + part;
  }
  return decimal.substr(1);  // "1" and the 44 digits
}

// Element widths (from BuildPdf417Rows) as one "1"/"0" module string per row.
inline std::vector<std::string> ModuleRows(std::span<const std::int32_t> elements) {
  std::vector<std::string> rows;
  bool bar = true;
  for (const std::int32_t e : elements) {
    if (e < 0 || rows.empty()) {
      rows.emplace_back();
      bar = true;
    }
    rows.back().append(static_cast<std::size_t>(e < 0 ? -e : e), bar ? '1' : '0');
    bar = !bar;
  }
  return rows;
}

// zint's rows of a PDF417 (or compact PDF417) symbol at a fixed level ("--secure"), columns and
// rows; empty with the message in error when zint refuses or changes the size.
inline std::vector<std::string> ZintPdf417Rows(const std::string& data, bool compact, int level, int columns, int rows,
                                        std::string& error) {
  zint_symbol* s = ZBarcode_Create();
  s->symbology = compact ? BARCODE_PDF417COMP : BARCODE_PDF417;
  s->option_1 = level;
  s->option_2 = columns;
  s->option_3 = rows;
  const int rc = ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  std::vector<std::string> out;
  if (rc != 0) {
    error = s->errtxt;
  } else {
    for (int r = 0; r < s->rows; ++r) {
      std::string row;
      for (int c = 0; c < s->width; ++c) row += ((s->encoded_data[r][c >> 3] >> (c & 7)) & 1) ? '1' : '0';
      out.push_back(std::move(row));
    }
  }
  ZBarcode_Delete(s);
  return out;
}

}  // namespace pdf417_test
