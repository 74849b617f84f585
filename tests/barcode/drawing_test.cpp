// The drawing record's allocators: paths with their point room, and the "TextInfo" block from the
// host's named blocks, including a failed allocation.
#include <gtest/gtest.h>

#include <string>

#include "barcode/drawing.h"
#include "host/host_app.h"
#include "host/suites.h"
#include "platform/suites/basic.h"
#include "platform/suites/blocks.h"
#include "tests/support/temp_dir.h"

namespace {

host::HostOptions Options(const std::filesystem::path& home) {
  host::HostOptions o;
  o.home = home;
  o.pluginFile = home / "plugin" / "QAVI7.aip";
  return o;
}

TEST(BarcodeDrawing, AllocPathsGivesEveryEntryItsPointRoom) {
  BarcodeDrawing d;
  d.pathCount = 3;
  d.stepFlag = 1;
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  EXPECT_EQ(d.stepFlag, 0);
  EXPECT_EQ(d.paths[1].points, d.paths[0].points + kFirstPathPointRoom);
  EXPECT_EQ(d.paths[2].points, d.paths[1].points + kPathPointRoom);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.paths[i].pointCount, 0);
    EXPECT_EQ(d.paths[i].lineCap, 0);
    EXPECT_EQ(d.paths[i].groupLevel, 2);
    EXPECT_EQ(d.paths[i].colorSlot, 0);
  }
  d.pathCount = 0;
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  EXPECT_EQ(d.paths, nullptr);
  d.pathCount = -1;
  EXPECT_EQ(d.AllocPaths(), kBadParameterErr);
}

TEST(BarcodeDrawing, TextInfoIsANamedHostBlockInitialisedAndFreed) {
  testing_support::TempDir home;
  host::HostApp app(Options(home.path()));
  const SPBlocksSuite* blocks = nullptr;
  ASSERT_EQ(AcquireSuite(app.suiteObjects().Basic(), &blocks), kNoErr);
  HostBlockTextInfoAllocator allocator(blocks);
  {
    BarcodeDrawing d;
    d.textCount = 2;
    ASSERT_EQ(d.AllocTextInfo(allocator), kNoErr);
    EXPECT_TRUE(app.blocks.IsLive("TextInfo"));
    EXPECT_EQ(blocks->BlockSize(d.textInfo), 3 * sizeof(TextInfo)) << "textCount + 1 entries";
    for (int i = 0; i < 2; ++i) {
      // The host poisons new blocks: the fields the geometry builders leave are set in every entry
      // counted; the builders write the rest of each record they count.
      EXPECT_EQ(d.textInfo[i].leading, 0);
      EXPECT_EQ(d.textInfo[i].groupLevel, 2);
      EXPECT_EQ(d.textInfo[i].colorSlot, 1);
    }
  }
  EXPECT_FALSE(app.blocks.IsLive("TextInfo")) << "the drawing frees its block";

  app.faults.Fail("block:TextInfo", kOutOfMemoryErr);
  BarcodeDrawing failed;
  failed.textCount = 4;
  EXPECT_EQ(failed.AllocTextInfo(allocator), kOutOfMemoryErr);
  EXPECT_EQ(failed.textInfo, nullptr);
  EXPECT_EQ(failed.textCapacity(), 0);
  app.suiteObjects().Basic()->ReleaseSuite(SPBlocksSuite::kName, SPBlocksSuite::kVersion);
  EXPECT_TRUE(app.Problems().empty());
}

TEST(BarcodeDrawing, TextIsCutAtACharacterBoundary) {
  TextInfo info;
  std::string longText(254, 'x');
  longText += "\xC3\xA9";  // 'é' across the 255-byte limit
  SetTextInfoText(info, longText);
  EXPECT_EQ(TextInfoText(info), std::string(254, 'x'));
}

}  // namespace
