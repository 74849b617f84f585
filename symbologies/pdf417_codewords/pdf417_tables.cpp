#include "symbologies/pdf417_codewords/pdf417_tables.h"

#include <algorithm>


namespace {

struct Pdf417TextLookup {
  // Per byte: the first sub-mode table holding it (-1: none) and its value there.
  std::array<std::int8_t, 256> firstTable{};
  std::array<std::int8_t, 256> firstValue{};
  // Per sub-mode and byte: the value in that table, -1 when the table does not hold the byte.
  std::array<std::array<std::int8_t, 256>, 4> valueIn{};
};

constexpr Pdf417TextLookup MakePdf417TextLookup() {
  Pdf417TextLookup t{};
  for (auto& v : t.firstTable) v = -1;
  for (auto& table : t.valueIn)
    for (auto& v : table) v = -1;
  for (int m = 0; m < 4; ++m)
    for (int value = 0; value < 30; ++value) {
      const char c = kPdf417TextTables[static_cast<std::size_t>(m)][static_cast<std::size_t>(value)];
      if (c == 0) continue;  // a control value, not a character
      const auto b = static_cast<std::uint8_t>(c);
      t.valueIn[static_cast<std::size_t>(m)][b] = static_cast<std::int8_t>(value);
      if (t.firstTable[b] < 0) {
        t.firstTable[b] = static_cast<std::int8_t>(m);
        t.firstValue[b] = static_cast<std::int8_t>(value);
      }
    }
  return t;
}
constexpr Pdf417TextLookup kPdf417TextLookup = MakePdf417TextLookup();

// Characters of both Mixed and Punctuation have one value in both (CR, HT, comma, colon, hyphen,
// full stop, dollar, slash, asterisk).
constexpr bool SharedValuesAgree() {
  for (int b = 0; b < 256; ++b) {
    const auto m = kPdf417TextLookup.valueIn[2][static_cast<std::size_t>(b)];
    const auto p = kPdf417TextLookup.valueIn[3][static_cast<std::size_t>(b)];
    if (m >= 0 && p >= 0 && m != p) return false;
  }
  return true;
}
static_assert(SharedValuesAgree());

}  // namespace

Pdf417TextClass ClassifyPdf417Text(std::uint8_t byte) {
  const std::int8_t table = kPdf417TextLookup.firstTable[byte];
  if (table < 0) return {};
  return {true, static_cast<Pdf417SubMode>(table), kPdf417TextLookup.firstValue[byte]};
}

std::int32_t Pdf417TextValueIn(Pdf417SubMode subMode, std::uint8_t byte) {
  return kPdf417TextLookup.valueIn[static_cast<std::size_t>(subMode)][byte];
}

void ComputeGf929Generator(std::span<std::uint32_t> a) {
  std::array<std::uint32_t, 513> poly{};  // poly[j]: coefficient of x^j
  const std::size_t k = std::min<std::size_t>(a.size(), 512);
  poly[0] = 1;
  std::uint32_t root = 1;
  for (std::size_t i = 1; i <= k; ++i) {
    root = root * 3 % kPdf417Modulus;  // 3^i
    // poly x (x - root): shift up by one, subtract root x poly.
    for (std::size_t j = i + 1; j-- > 0;) {
      const std::uint32_t shifted = j > 0 ? poly[j - 1] : 0;
      const std::uint32_t scaled = root * poly[j] % kPdf417Modulus;
      poly[j] = (shifted + kPdf417Modulus - scaled) % kPdf417Modulus;
    }
  }
  for (std::size_t j = 0; j < k; ++j) a[j] = poly[j];
}

void AppendGf929Remainder(std::span<std::uint32_t> codewords, std::size_t count, std::span<const std::uint32_t> a) {
  constexpr std::uint32_t M = kPdf417Modulus;
  const std::size_t k = std::min<std::size_t>(a.size(), 512);
  if (k == 0 || count + k > codewords.size()) return;
  // The register's step e(j) <- e(j - 1) - t a(j) as e(j - 1) + t b(j), b(j) = -a(j) mod 929, left
  // unreduced: an entry takes one product below 929^2 a step for at most k steps before it leaves
  // the register, so it stays below 512 x 929^2 < 2^32, and only the feedback is reduced each step.
  // The register is a window over buf that moves down one place a step instead of shifting: e(j) is
  // buf[p + j].
  // (only the entries a step reads are written: the first k of b, and of buf the register's first
  // window, each later entry written as the window moves onto it)
  std::array<std::uint32_t, 512> b;
  for (std::size_t j = 0; j < k; ++j) b[j] = (M - a[j] % M) % M;
  constexpr std::size_t kRoom = 2048;
  std::array<std::uint32_t, kRoom> buf;
  std::size_t p = kRoom - k;  // buf[p, p + k) is the register, zero
  std::fill_n(buf.begin() + static_cast<std::ptrdiff_t>(p), k, 0u);
  const std::size_t last = k - 1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t t = (codewords[i] % M + buf[p + last] % M) % M;
    if (p == 0) {
      // the window reached the bottom: the register, reduced, back to the top
      for (std::size_t j = last; j-- > 0;) buf[kRoom - k + 1 + j] = buf[j] % M;
      p = kRoom - k;
    } else {
      --p;
    }
    buf[p] = 0;  // e(0) before its product
    std::uint32_t* e = buf.data() + p;
    for (std::size_t j = 0; j < k; ++j) e[j] += t * b[j];
  }
  for (std::size_t j = 0; j < k; ++j) {
    const std::uint32_t r = buf[p + last - j] % M;
    codewords[count + j] = r ? M - r : 0;
  }
}

std::array<std::uint32_t, 512> ComputePdf417Coefficients(std::int32_t level) {
  std::array<std::uint32_t, 512> out{};
  if (level < 0 || level > kPdf417MaxLevel) return out;
  ComputeGf929Generator(std::span<std::uint32_t>(out.data(), static_cast<std::size_t>(Pdf417EccCount(level))));
  return out;
}

const std::array<std::uint32_t, 512>& Pdf417Coefficients(std::int32_t level) {
  static const auto tables = [] {
    std::array<std::array<std::uint32_t, 512>, kPdf417MaxLevel + 1> t{};
    for (std::int32_t l = 0; l <= kPdf417MaxLevel; ++l) t[static_cast<std::size_t>(l)] = ComputePdf417Coefficients(l);
    return t;
  }();
  return tables[static_cast<std::size_t>(level < 0 ? 0 : level > kPdf417MaxLevel ? kPdf417MaxLevel : level)];
}

