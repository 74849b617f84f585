// The three Shift_JIS-related modes of the QR family over characters that exist only in the
// Windows extensions of Shift_JIS (①, ㈱ from NEC row 13; 髙, 﨑 from the IBM extensions) and over
// ordinary kanji. "UTF-8 または Shift_JIS" takes UTF-8 for them, "漢字（Shift_JIS）" refuses them,
// "Shift_JIS" encodes them as chosen. Every symbol made holds the bytes the check made of the text,
// and reads back as typed where its encoding is one the reader decodes: under "Shift_JIS" 髙 (FB FC
// in the IBM extension, outside kanji mode's ranges) is a byte segment that zxing-cpp does not read
// as Shift_JIS.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "symbologies/matrix/micro_qr/micro_qr_art.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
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

}  // namespace
