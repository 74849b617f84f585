// The text-width adjustment preset record: written and read back, the initial settings, values
// from the file kept within what the panel relies on, and its "Last Setting" loaded at first use.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "plugin/globals.h"
#include "plugin/text_adjust_preset.h"
#include "tests/plugin/first_use_env.h"
#include "platform/suites/notifier.h"
#include "tests/plugin/module_fixture.h"

namespace {

// Every test starts from the panel's initial values, so a field a record does not set keeps the
// value it had. The cases below show those values: trackingMin -50, trackingMax 0, tracking 0,
// scaleStart 1.0.
TextAdjustParams Factory() {
  TextAdjustParams p;
  SetDefaultTextAdjustParams(&p);
  return p;
}

TEST(TextAdjustPreset, WrittenValuesReadBack) {
  TextAdjustParams p = Factory();
  std::strcpy(p.header.presetName, "Narrow");
  p.trackingMin = -120;
  p.trackingMax = 40;
  p.tracking = -30;
  p.scaleStart = 0.875;
  p.shrinkOnly = 0;
  p.flagH = 1;
  std::string record;
  WriteTextAdjustPresetBlock(record, p);
  // Keys come out in the order A, B, H, I, J, K after the "$" name line. Integers are written
  // plainly, doubles with six decimals, and every line ends in CRLF.
  EXPECT_EQ(record, "$\tNarrow\r\nA\t-120\r\nB\t40\r\nH\t1\r\nI\t-30\r\nJ\t0.875000\r\nK\t0\r\n");
  TextAdjustParams q = Factory();
  ReadTextAdjustPreset(record, q, 0);
  EXPECT_EQ(q.trackingMin, -120);
  EXPECT_EQ(q.trackingMax, 40);
  EXPECT_EQ(q.tracking, -30);
  EXPECT_EQ(q.scaleStart, 0.875);
  EXPECT_EQ(q.shrinkOnly, 0);
  EXPECT_EQ(q.flagH, 1);
}

struct ReadCase {
  const char* record;
  std::int16_t n;
  std::int16_t min, max, tracking;
  double scaleStart;
};

// Tracking is clamped into the record's own range: with A -10 and B 5, I -30 becomes -10 and I 90
// becomes 5. With n = -2 the record's A is not taken, so the minimum stays -50. A J that is NaN or
// not positive leaves scaleStart at 1.0. The unknown key Z is ignored.
TEST(TextAdjustPreset, ValuesFromTheFileAreKeptUsable) {
  const ReadCase cases[] = {
      {"$\tx\r\nA\t-10\r\nB\t5\r\nI\t-30\r\n", 0, -10, 5, -10, 1.0},    // tracking below the minimum
      {"$\tx\r\nA\t-10\r\nB\t5\r\nI\t90\r\n", 0, -10, 5, 5, 1.0},       // above the maximum
      {"$\tx\r\nA\t-10\r\nB\t5\r\nI\t3\r\n", -2, -50, 5, 3, 1.0},       // initial settings: minimum -50
      {"$\tx\r\nJ\tnan\r\n", 0, -50, 0, 0, 1.0},                        // not a number
      {"$\tx\r\nJ\t-2.5\r\n", 0, -50, 0, 0, 1.0},                       // not positive
      {"$\tx\r\nJ\t1.25\r\nZ\t7\r\n", 0, -50, 0, 0, 1.25},              // missing keys keep their values
  };
  // A fresh factory block for each case keeps one case's read from leaking into the next.
  for (const ReadCase& c : cases) {
    TextAdjustParams p = Factory();
    ReadTextAdjustPreset(c.record, p, c.n);
    EXPECT_EQ(p.trackingMin, c.min) << c.record;
    EXPECT_EQ(p.trackingMax, c.max) << c.record;
    EXPECT_EQ(p.tracking, c.tracking) << c.record;
    EXPECT_EQ(p.scaleStart, c.scaleStart) << c.record;
  }
}

using TextAdjustFirstUse = module_test::ModuleTest;

// The user's file holds a "Default Setting" record (A -50) ahead of "Last Setting". After the
// document-opened notification the globals carry Last Setting's -20, 10, 4 and 1.5. The file must
// stay byte for byte as written, and the host must report no problems after shutdown.
TEST_F(TextAdjustFirstUse, LastSettingIsLoadedAtFirstUse) {
  namespace fs = std::filesystem;
  first_use_test::InstallDefaultSettings(app().Options().pluginFile);
  const fs::path folder = app().Options().home / "QAVI7 User Settings";
  fs::create_directories(folder);
  const std::string file = std::string(kPresetHeaderUtf8) +
                           "\tQAVI5_PST_TextAdjust.txt\r\n$\tDefault Setting\r\nA\t-50\r\n"
                           "$\tLast Setting\r\nA\t-20\r\nB\t10\r\nI\t4\r\nJ\t1.5\r\nK\t0\r\n";
  first_use_test::WriteBytes(folder / "QAVI5_PST_TextAdjust.txt", file);
  Start();
  ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);
  const auto* p = static_cast<const TextAdjustParams*>(gQaviGlobals->textAdjustParams);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->trackingMin, -20);
  EXPECT_EQ(p->trackingMax, 10);
  EXPECT_EQ(p->tracking, 4);
  EXPECT_EQ(p->scaleStart, 1.5);
  EXPECT_EQ(p->shrinkOnly, 0);
  EXPECT_EQ(first_use_test::ReadBytes(folder / "QAVI5_PST_TextAdjust.txt"), file) << "the user's file is kept";
  ASSERT_EQ(driver().Shutdown(), kNoErr);
  EXPECT_EQ(app().Problems(), std::vector<std::string>{});
}

}  // namespace
