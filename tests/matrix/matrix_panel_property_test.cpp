// The 2-D panels' one reading of typed text, by a seeded property over QR Code (UTF-8, "UTF-8
// または Shift_JIS" and "Shift_JIS"), Micro QR, Data Matrix and PDF417: ASCII with "<" that starts no mnemonic,
// control mnemonics, comments, "<NBSP>" and "<SHY>" where the panel offers them, Latin-1 signs and
// letters (° × ± µ é), kana, kanji, full-width forms, the characters code page 932 and JIS X 0208
// read differently, Windows extensions and emoji. Each is refused or made; a made symbol reads
// (zxing-cpp) as the test's own reading of the text, and the printed text equals it but for NUL
// bytes, which no text line holds. "Shift_JIS" may refuse a text it cannot hold as typed (the
// overline, the yen sign, the seven characters JIS X 0208 reads otherwise, what Shift_JIS lacks);
// what it makes reads back as typed, but for the Windows extensions, which readers do not decode, and
// half-width katakana, whose single bytes readers take for Latin-1 in a symbol without ECI.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "symbologies/matrix/datamatrix/datamatrix_view.h"
#include "symbologies/matrix/micro_qr/micro_qr_view.h"
#include "symbologies/matrix/pdf417/pdf417_view.h"
#include "symbologies/matrix/qr_family/qr_family_view.h"
#include "tests/support/panel_property.h"
#include "tests/support/table_size.h"

namespace matrix_panel_property_testing {

using testing_support::PanelExpectation;
using testing_support::TypedTextRandom;

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(120, 30));

struct Family {
  const char* name;
  BarcodeType type;
  int data, create, mode;  // mode: the mode list and the item chosen (0: none)
  int modeItem;
  const char* format;
  bool comments;        // "<;" ... ">" is a comment
  bool latin1Mnemonics;  // "<NBSP>" and "<SHY>" are offered
  int pieces;            // at most this many pieces a text
  bool shiftJis = false;  // "Shift_JIS": refusals allowed, the Windows extensions unread
};
const Family kFamilies[] = {
    {"QrUtf8", BarcodeType::kQr, qr_family_ids::kData, qr_family_ids::kCreate, qr_family_ids::kMode, 0, "QRCode", false, false, 6},
    {"QrEither", BarcodeType::kQr, qr_family_ids::kData, qr_family_ids::kCreate, qr_family_ids::kMode, 2, "QRCode", false, false, 6},
    {"QrShiftJis", BarcodeType::kQr, qr_family_ids::kData, qr_family_ids::kCreate, qr_family_ids::kMode, 1, "QRCode", false, false, 6,
     true},
    {"MicroQr", BarcodeType::kMicroQr, micro_qr_ids::kData, micro_qr_ids::kCreate, 0, 0, "MicroQRCode", false, false, 2},
    {"DataMatrix", BarcodeType::kDataMatrix, datamatrix_ids::kData, datamatrix_ids::kCreate, 0, 0, "DataMatrix", true, true, 6},
    {"Pdf417", BarcodeType::kPdf417, pdf417_ids::kData, pdf417_ids::kCreate, 0, 0, "PDF417", true, true, 6},
};

std::string Next(TypedTextRandom& r, const Family& f) {
  static const std::vector<std::string> kMnemonics = {"<CR>", "<LF>", "<TAB>", "<NUL>", "<ESC>", "<DEL>", "<GS>",
                                                      "<NBSP>", "<SHY>", "<;note>", "<cr>", "<AB>", "<"};
  std::string text;
  const int pieces = 1 + r.Below(f.pieces);
  for (int i = 0; i < pieces; ++i) {
    switch (r.Below(8)) {
      case 0: text += r.Pick(kMnemonics); break;
      case 1:
      case 2: text += r.Foreign(); break;
      case 3: text += r.Pick(TypedTextRandom::Japanese()); break;
      case 4: text += r.Digits(1 + r.Below(8)); break;
      default: text += r.Draw(" !\"#$%&'()*+,-./0123456789:;=>?@ABCXYZ[\\]^_`abcxyz{|}~", 1 + r.Below(6)); break;
    }
  }
  return text;
}

// UTF-8 text whose characters all lie in U+0000-U+00FF as Latin-1 bytes; nothing otherwise.
std::optional<std::string> Latin1Of(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u < 0x80) {
      bytes += text[i];
    } else if ((u == 0xC2 || u == 0xC3) && i + 1 < text.size()) {
      bytes += static_cast<char>((u & 0x03) << 6 | (static_cast<unsigned char>(text[++i]) & 0x3F));
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

// The text the mnemonics mean. Data Matrix and PDF417 carry a text of Latin-1 characters as its
// bytes without ECI (their default character set, which zxing-cpp may guess otherwise: the bytes
// are compared), any other as UTF-8 under ECI 26 (the text is compared). The printed text is the
// text without its NUL bytes.
PanelExpectation Expected(const std::string& typed, const Family& f) {
  const std::string read = testing_support::ReadControlMnemonics(typed, {.comments = f.comments, .latin1 = f.latin1Mnemonics});
  if (read.empty()) return {};
  std::string printed = read;
  std::erase(printed, '\0');
  PanelExpectation e{read, {printed}};
  if (f.latin1Mnemonics)
    if (const auto latin1 = Latin1Of(read)) {
      e.read = *latin1;
      e.bytes = true;
    }
  e.mayRefuse = f.type == BarcodeType::kMicroQr || f.shiftJis;  // Micro QR: its capacity is small
  // readers decode no Windows extension, and guess Latin-1 for the single bytes of half-width
  // katakana in a symbol without ECI
  if (f.shiftJis)
    for (const char* unread : {"①", "髙", "㈱", "ｱ", "ﾗﾃ"}) e.readerBlind = e.readerBlind || read.find(unread) != std::string::npos;
  return e;
}

class MatrixPanelProperty : public testing_support::PanelPropertyTest, public ::testing::WithParamInterface<Family> {};

TEST_P(MatrixPanelProperty, TypedTextIsRefusedOrReadAsTyped) {
  const Family& f = GetParam();
  OpenPanel(f.type);
  if (f.mode != 0) Choose(f.mode, f.modeItem);
  const testing_support::PanelIds ids{.data = f.data, .create = f.create};
  testing_support::PanelJudge judge;
  TypedTextRandom random(2300 + static_cast<std::uint32_t>(f.type) + static_cast<std::uint32_t>(f.modeItem));  // fixed
  for (int n = 0; n < kInputs; ++n) {
    const std::string typed = Next(random, f);
    judge(::testing::PrintToString(typed) + " input " + std::to_string(n),
          TypeAndMake(ids, typed, {.format = f.format, .dpi = f.type == BarcodeType::kMicroQr ? 600.0 : 300.0}), Expected(typed, f));
  }
  EXPECT_EQ(judge.failures.Total(), 0) << judge.failures.Summary();
  EXPECT_GT(judge.made, f.shiftJis ? kInputs / 4 : kInputs / 2);
}

// A NUL byte in QR-family data: the printed text leaves it out and prints what follows (the text
// ended at it, so that "<NUL>4" printed nothing and "ab<NUL>÷" printed "ab").
TEST_P(MatrixPanelProperty, PrintedTextLeavesOutNulOnly) {
  const Family& f = GetParam();
  OpenPanel(f.type);
  if (f.mode != 0) Choose(f.mode, f.modeItem);
  struct Row {
    const char* typed;
    std::string read;
    const char* printed;
  };
  const Row rows[] = {
      {"<NUL>4", std::string("\0" "4", 2), "4"},
      {"ab<NUL>÷", std::string("ab\0÷", 5), "ab÷"},
      {"<NUL><NUL>", std::string(2, '\0'), ""},
      {"1<NUL>2<CR>3", std::string("1\0" "2\r3", 5), "12\r3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    const auto out = TypeAndMake({.data = f.data, .create = f.create}, row.typed, {.format = f.format, .dpi = 600});
    ASSERT_TRUE(out.made);
    ASSERT_EQ(out.read.size(), 1u);
    EXPECT_EQ(out.read[0].text, row.read);
    EXPECT_EQ(testing_support::NonEmpty(out.printed), testing_support::NonEmpty({row.printed}));
  }
}

std::string FamilyName(const ::testing::TestParamInfo<Family>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryPanel, MatrixPanelProperty, ::testing::ValuesIn(kFamilies), FamilyName);

}  // namespace matrix_panel_property_testing
