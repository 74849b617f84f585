// The three Shift_JIS-related modes of the QR family over characters that exist only in the
// Windows extensions of Shift_JIS (①, ㈱ from NEC row 13; 髙, 﨑 from the IBM extensions), over the
// seven whose code page 932 code is another character in JIS X 0208 (～ － ￠ ￡ ￢ ∥ ＼ there read
// 〜 − ¢ £ ¬ ‖ \), and over ordinary kanji. "UTF-8 または Shift_JIS" takes UTF-8 for both kinds,
// "漢字（Shift_JIS）" refuses both, "Shift_JIS" refuses the seven and encodes the extensions as
// chosen. Every symbol made holds the bytes the check made of the text, and reads back as typed where
// its encoding is one the reader decodes: under "Shift_JIS" 髙 (FB FC in the IBM extension, outside
// kanji mode's ranges) is a byte segment that zxing-cpp does not read as Shift_JIS. A refusal names
// the character in the usage text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "symbologies/matrix/micro_qr/micro_qr_art.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
#include "symbologies/matrix/qr_family/qr_family_ctrlr.h"
#include "symbologies/matrix/rmqr/rmqr_art.h"
#include "tests/matrix/qr_family/qr_panel_support.h"

namespace {

using qr_panel_test::QrPanelTest;

constexpr std::int16_t kShiftJis = -1, kEither = 0, kKanji = 6;
constexpr std::int16_t kRefused = -1;  // the check refuses the data

struct ShiftJisModeRow {
  const char* typed;
  std::int16_t modeChoice;
  std::int16_t effectiveMode;  // or kRefused
  bool readsAsTyped = true;
};

constexpr ShiftJisModeRow kShiftJisModeRows[] = {
    {"①", kEither, 0},       {"㈱", kEither, 0},       {"髙橋", kEither, 0},       {"﨑", kEither, 0},
    {"漢字", kEither, 1},    {"①", kKanji, kRefused}, {"㈱", kKanji, kRefused},   {"髙橋", kKanji, kRefused},
    {"﨑", kKanji, kRefused}, {"漢字", kKanji, 5},     {"①", kShiftJis, 1},        {"㈱", kShiftJis, 1},
    {"髙橋", kShiftJis, 1, false}, {"漢字", kShiftJis, 1},
    // the seven, alone and as typed in addresses, times and prices; and the JIS X 0208 characters of
    // the same codes, which the host reads back as the seven
    {"～", kEither, 0},      {"－", kEither, 0},      {"￠", kEither, 0},          {"￡", kEither, 0},
    {"￢", kEither, 0},      {"∥", kEither, 0},      {"＼", kEither, 0},          {"10:00～12:00", kEither, 0},
    {"港区1－2－3", kEither, 0}, {"￠100", kEither, 0}, {"∥平行", kEither, 0},     {"＼―￢", kEither, 0},
    {"〜", kEither, 0},      {"−", kEither, 0},      {"―", kEither, 1},          {"港区1-2-3", kEither, 1},
    {"～", kKanji, kRefused}, {"－", kKanji, kRefused}, {"＼", kKanji, kRefused}, {"∥平行", kKanji, kRefused},
    {"～", kShiftJis, kRefused}, {"￢", kShiftJis, kRefused}, {"10:00～12:00", kShiftJis, kRefused},
    {"〜", kShiftJis, kRefused}, {"10:00-12:00", kShiftJis, 1},
    // The overline is 0x7E in the host's Shift_JIS, which code page 932 and readers read as "~":
    // "UTF-8 または Shift_JIS" takes UTF-8 for it, as for "~" itself.
    {"‾", kEither, 0},       {"a‾b", kEither, 0},     {"~", kEither, 0},
};

class QrShiftJisModesTest : public QrPanelTest {};

TEST_F(QrShiftJisModesTest, ExtensionCharactersByMode) {
  for (const ShiftJisModeRow& r : kShiftJisModeRows) {
    SCOPED_TRACE(std::string(r.typed) + " mode " + std::to_string(r.modeChoice));
    auto p = Factory();
    p->modeChoice = r.modeChoice;
    StoreQrData(*p, r.typed);
    const int fits = CheckQrData(*p, nullptr, nullptr);
    EXPECT_EQ(fits, r.effectiveMode == kRefused ? 0 : 1);
    EXPECT_STREQ(p->enteredData, r.typed) << "the typed text stays";
    if (!fits) continue;
    EXPECT_EQ(p->effectiveMode, r.effectiveMode);
    const std::string encoded = p->data;
    ASSERT_EQ(Generate(*p, r.typed), kNoErr);
    const auto read = ReadNew();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].bytes, encoded);
    if (r.readsAsTyped) {
      EXPECT_EQ(read[0].text, r.typed);
    }
    DeleteAll();
  }
}

// The rule lives in the conversion every QR-family check shares: rMQR and Micro QR take UTF-8 for
// ① under "UTF-8 または Shift_JIS" and refuse it in kanji mode.
TEST_F(QrShiftJisModesTest, RmqrAndMicroQrFollowTheSameRule) {
  auto r = std::make_unique<RmqrParams>();
  SetRmqrFactoryNumbers(*r, false);
  auto m = std::make_unique<MicroQrParams>();
  SetMicroQrFactoryNumbers(*m);
  for (const std::int16_t mode : {kEither, kKanji}) {
    SCOPED_TRACE(mode);
    r->modeChoice = mode;
    StoreRmqrData(*r, "①");
    EXPECT_EQ(CheckRmqrData(*r, nullptr, nullptr), mode == kEither ? 1 : 0);
    m->mode = mode;
    StoreMicroQrData(*m, "①");
    EXPECT_EQ(CheckMicroQrData(*m, nullptr, nullptr), mode == kEither ? 1 : 0);
    if (mode == kEither) {
      EXPECT_EQ(r->effectiveMode, 0);
      EXPECT_EQ(m->engineMode, 0);
    }
  }
}

// The usage text of refused data names the first character the mode cannot hold, why, and as typed.
TEST_F(QrShiftJisModesTest, RefusalsNameTheCharacter) {
  struct Row {
    const char* typed;
    std::int16_t mode;
    const char* usage;
  };
  const Row rows[] = {
      {"①漢字", kKanji, "? JIS X 0208 にない文字: ①"},
      {"漢字髙", kKanji, "? JIS X 0208 にない文字: 髙"},
      {"10:00～12:00", kShiftJis, "? JIS X 0208 では別の文字になる文字: ～"},
      {"港区－", kKanji, "? JIS X 0208 では別の文字になる文字: －"},
      {"港区1－2", kKanji, "? 漢字モードにない文字: 1"},
      {"価格￠100", kShiftJis, "? JIS X 0208 では別の文字になる文字: ￠"},
      {"〜—", kShiftJis, "? Shift_JIS で別の文字になる文字: 〜"},
      {"漢—", kKanji, "? Shift_JIS で別の文字になる文字: —"},
      {"漢<CR>字", kKanji, "? 漢字モードにない文字: <CR>"},
      {"漢字A", kKanji, "? 漢字モードにない文字: A"},
      {"ｱ漢", 5, "? JIS X 0201 にない文字: 漢"},
      {"a\\b", kShiftJis, "? Shift_JIS にない文字: \\"},
      {"～a😀", kShiftJis, "? JIS X 0208 では別の文字になる文字: ～"},  // the first one named
      {"a😀～", kShiftJis, "? Shift_JIS にない文字: 😀"},
      {"①", kShiftJis, "?"},  // accepted by the mode: refused for another reason
      {"①", kEither, "?"},    // never refused for a character: UTF-8
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.typed) + " mode " + std::to_string(r.mode));
    char usage[kQrUsageTextBytes] = {};
    PutQrFamilyRefusedUsage(usage, r.typed, r.mode);
    EXPECT_STREQ(usage, r.usage);
  }
}

}  // namespace
