// The text-width adjustment preset record: written and read back, the initial settings, values
// from the file kept within what the panel relies on, and its "Last Setting" loaded at first use.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "merge/fit/text_adjust_preset.h"
#include "plugin/globals.h"
#include "tests/plugin/first_use_env.h"
#include "platform/suites/notifier.h"
#include "tests/plugin/module_fixture.h"

namespace {

// Tests the text-width preset record: it is written as key lines and read back, older keys and
// out-of-range values are mapped when read, and a user's "Last Setting" is loaded when the plug-in
// is first used. Every record case starts from Factory, which fills a block through
// SetDefaultTextAdjustParams. ReadTextAdjustPreset then reads a record into that block, with a
// number as its third argument. The first-use test writes a settings file, starts the module and
// sends a document-opened notification. It then checks the params kept in the plug-in globals and
// that the file's bytes are unchanged.
TextAdjustParams Factory() {
  TextAdjustParams p;
  SetDefaultTextAdjustParams(&p);
  return p;
}

// The expected string fixes the record's layout: a "$" line with the name after two tabs, then A
// (minimum), B (maximum), H (spare flag), I (spare tracking), J (ratio, six decimals) and K
// (shrink-only), each line ending in CRLF.
TEST(TextAdjustPreset, WrittenValuesReadBack) {
  TextAdjustParams p = Factory();
  std::strcpy(p.header.presetName, "Narrow");
  p.trackingMin = -120;
  p.trackingMax = 40;
  p.spareTracking = -30;
  p.ratioStart = 0.875;
  p.shrinkOnly = 0;
  p.spareFlag = 1;
  std::string record;
  WriteTextAdjustPresetBlock(record, p);
  EXPECT_EQ(record, "$\t\tNarrow\r\nA\t-120\r\nB\t40\r\nH\t1\r\nI\t-30\r\nJ\t0.875000\r\nK\t0\r\n");
  TextAdjustParams q = Factory();
  ReadTextAdjustPreset(record, q, 0);
  EXPECT_EQ(q.trackingMin, -120);
  EXPECT_EQ(q.trackingMax, 40);
  EXPECT_EQ(q.spareTracking, -30);
  EXPECT_EQ(q.ratioStart, 0.875);
  EXPECT_EQ(q.shrinkOnly, 0);
  EXPECT_EQ(q.spareFlag, 1);
}

// n is passed as ReadTextAdjustPreset's third argument; the other fields are the values expected
// after reading the record.
struct ReadCase {
  const char* what;
  const char* record;
  std::int16_t n;
  std::int16_t min, max, spare;
  double ratio;
  std::int32_t shrinkOnly, spareFlag;
  std::int16_t legacyMode;
};

// The factory block holds -50, 0, 0, 1.0, shrink-only 1, spare flag 0, legacy mode 0 before each
// record; a key that is missing takes the value the record format gives it, not the block's.
TEST(TextAdjustPreset, OlderKeysMissingKeysAndTheInitialSettings) {
  // The cases show how a record is read: a spare tracking outside the bounds is clamped to the
  // nearer bound (-30 becomes -10, 90 becomes 5). A NaN or negative J leaves the ratio at 1.0.
  // With n of -2 the minimum stays -50 although the record holds -10. An older E of 1 gives a
  // maximum of 0 and shrink-only even when K is 0.
  const ReadCase cases[] = {
      {.what = "tracking below the minimum", .record = "$\tx\r\nA\t-10\r\nB\t5\r\nI\t-30\r\nK\t1\r\n",
       .n = 0, .min = -10, .max = 5, .spare = -10, .ratio = 1.0, .shrinkOnly = 1, .spareFlag = 0, .legacyMode = 0},
      {.what = "above the maximum", .record = "$\tx\r\nA\t-10\r\nB\t5\r\nI\t90\r\nK\t0\r\n",
       .n = 0, .min = -10, .max = 5, .spare = 5, .ratio = 1.0, .shrinkOnly = 0, .spareFlag = 0, .legacyMode = 0},
      {.what = "initial settings: minimum -50", .record = "$\tx\r\nA\t-10\r\nB\t5\r\nI\t3\r\n", .n = -2,
       .min = -50, .max = 5, .spare = 3, .ratio = 1.0, .shrinkOnly = 0, .spareFlag = 0, .legacyMode = 0},
      {.what = "ratio not a number", .record = "$\tx\r\nJ\tnan\r\n", .n = 0, .min = -50, .max = 0, .spare = 0,
       .ratio = 1.0, .shrinkOnly = 0, .spareFlag = 0, .legacyMode = 0},
      {.what = "ratio not positive", .record = "$\tx\r\nJ\t-2.5\r\n", .n = 0, .min = -50, .max = 0, .spare = 0,
       .ratio = 1.0, .shrinkOnly = 0, .spareFlag = 0, .legacyMode = 0},
      {.what = "missing H, I and K; J read", .record = "$\tx\r\nJ\t1.25\r\nZ\t7\r\n", .n = 0, .min = -50,
       .max = 0, .spare = 0, .ratio = 1.25, .shrinkOnly = 0, .spareFlag = 0, .legacyMode = 0},
      {.what = "older C 1 without K: shrink-only", .record = "$\tx\r\nA\t-20\r\nB\t30\r\nC\t1\r\n", .n = 0,
       .min = -20, .max = 30, .spare = 0, .ratio = 1.0, .shrinkOnly = 1, .spareFlag = 0, .legacyMode = 1},
      {.what = "F wins over C", .record = "$\tx\r\nC\t1\r\nF\t2\r\n", .n = 0, .min = -50, .max = 0, .spare = 0,
       .ratio = 1.0, .shrinkOnly = 0, .spareFlag = 0, .legacyMode = 2},
      {.what = "K wins over the legacy mode", .record = "$\tx\r\nC\t1\r\nK\t0\r\n", .n = 0, .min = -50, .max = 0,
       .spare = 0, .ratio = 1.0, .shrinkOnly = 0, .spareFlag = 0, .legacyMode = 1},
      {.what = "older E set", .record = "$\tx\r\nA\t-20\r\nB\t30\r\nE\t1\r\nI\t10\r\nK\t0\r\n", .n = 0,
       .min = -20, .max = 0, .spare = 0, .ratio = 1.0, .shrinkOnly = 1, .spareFlag = 0, .legacyMode = 0},
      {.what = "older G set, H kept", .record = "$\tx\r\nB\t30\r\nG\t1\r\nH\t1\r\nJ\t0.9\r\n", .n = 0,
       .min = -50, .max = 0, .spare = 0, .ratio = 0.9, .shrinkOnly = 1, .spareFlag = 1, .legacyMode = 0},
      {.what = "older E and G clear", .record = "$\tx\r\nB\t30\r\nE\t0\r\nG\t0\r\nK\t0\r\n", .n = 0,
       .min = -50, .max = 30, .spare = 0, .ratio = 1.0, .shrinkOnly = 0, .spareFlag = 0, .legacyMode = 0},
  };
  // A fresh factory block for each case keeps one case's values from reaching the next.
  for (const ReadCase& c : cases) {
    TextAdjustParams p = Factory();
    ReadTextAdjustPreset(c.record, p, c.n);
    EXPECT_EQ(p.trackingMin, c.min) << c.what;
    EXPECT_EQ(p.trackingMax, c.max) << c.what;
    EXPECT_EQ(p.spareTracking, c.spare) << c.what;
    EXPECT_EQ(p.ratioStart, c.ratio) << c.what;
    EXPECT_EQ(p.shrinkOnly, c.shrinkOnly) << c.what;
    EXPECT_EQ(p.spareFlag, c.spareFlag) << c.what;
    EXPECT_EQ(p.legacyMode, c.legacyMode) << c.what;
  }
}

using TextAdjustFirstUse = module_test::ModuleTest;

// The module must be started before the notification, and the Last Setting is in place only after
// kAIDocumentOpenedNotifier has been handled.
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
  // The globals hold the params through an untyped pointer; null here would mean nothing was
  // loaded.
  const auto* p = static_cast<const TextAdjustParams*>(gQaviGlobals->textAdjustParams);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->trackingMin, -20);
  EXPECT_EQ(p->trackingMax, 10);
  EXPECT_EQ(p->spareTracking, 4);
  EXPECT_EQ(p->ratioStart, 1.5);
  EXPECT_EQ(p->shrinkOnly, 0);
  // Comparing whole bytes shows that loading reads the file without rewriting it.
  EXPECT_EQ(first_use_test::ReadBytes(folder / "QAVI5_PST_TextAdjust.txt"), file) << "the user's file is kept";
  // Shutdown runs before the problems are read, so anything the host records while shutting down
  // also fails the test.
  ASSERT_EQ(driver().Shutdown(), kNoErr);
  EXPECT_EQ(app().Problems(), std::vector<std::string>{});
}

}  // namespace
