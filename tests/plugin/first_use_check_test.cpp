// The first-use check and its work buffers: version and installation checks, a retry after a failed
// allocation, and shutdown freeing every block whether or not first use ran.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "tests/plugin/module_fixture.h"

namespace {

using module_test::ModuleTest;

// The blocks that first use allocates, by the names under which the host records them.
const char* const kWorkBuffers[] = {"g->longOCRText",         "g->bitStr_RSSExp",  "g->rawData_QR",
                                    "g->rawData_DataMatrix",  "g->codewords_DataMatrix",
                                    "g->rawData_PDF417",      "g->codewords_PDF417"};

// Counts live blocks by name, so a block allocated twice shows up as 2 rather than being hidden.
std::map<std::string, int> LiveCounts(host::HostApp& app) {
  std::map<std::string, int> counts;
  for (auto& b : app.blocks.LiveBlocks()) ++counts[b.name];
  return counts;
}

TEST_F(ModuleTest, FirstUseAllocatesWorkBuffersOnceAndShutdownFreesThem) {
  Start();
  ASSERT_EQ(CheckHostAndAllocateWorkBuffers(driver().Self(), nullptr), kNoErr);
  EXPECT_EQ(gQaviGlobals->firstUseDone, 1);
  auto counts = LiveCounts(app());
  for (const char* name : kWorkBuffers) EXPECT_EQ(counts[name], 1) << name;
  const std::size_t before = app().blocks.LiveBlocks().size();
  // firstUseDone is already 1, so the second call must not add a single block.
  ASSERT_EQ(CheckHostAndAllocateWorkBuffers(driver().Self(), nullptr), kNoErr);
  EXPECT_EQ(app().blocks.LiveBlocks().size(), before) << "a second call allocates nothing";
  ASSERT_EQ(driver().Shutdown(), kNoErr);
  // An empty problem list from the host after Shutdown is the check that every block was freed.
  EXPECT_EQ(app().Problems(), std::vector<std::string>{});
}

TEST_F(ModuleTest, RetryAfterFailedAllocationKeepsWhatTheFirstTryMade) {
  Start();
  // The count 1 makes only the first request for this block fail, so the retry below can succeed.
  app().faults.Fail("block:g->codewords_DataMatrix", kOutOfMemoryErr, 1);
  EXPECT_EQ(CheckHostAndAllocateWorkBuffers(driver().Self(), nullptr), kOutOfMemoryErr);
  gQaviGlobals->firstUseDone = 0;  // what the caller of first use does on failure
  ASSERT_EQ(CheckHostAndAllocateWorkBuffers(driver().Self(), nullptr), kNoErr);
  auto counts = LiveCounts(app());
  // Every count is still 1: the retry allocates only what the failed try lacked and does not
  // duplicate what it kept.
  for (const char* name : kWorkBuffers) EXPECT_EQ(counts[name], 1) << name;
  ASSERT_EQ(driver().Shutdown(), kNoErr);
  EXPECT_EQ(app().Problems(), std::vector<std::string>{});
}

TEST_F(ModuleTest, ShutdownAfterFailedFirstUseLeavesNoBlock) {
  Start();
  // No count is given, so every request for this block fails and first use stops partway.
  app().faults.Fail("block:g->rawData_PDF417", kOutOfMemoryErr);
  EXPECT_EQ(CheckHostAndAllocateWorkBuffers(driver().Self(), nullptr), kOutOfMemoryErr);
  ASSERT_EQ(driver().Shutdown(), kNoErr);
  EXPECT_EQ(app().Problems(), std::vector<std::string>{});
}

TEST_F(ModuleTest, WrongHostVersionShowsItsMessageAndStaysUninitialised) {
  // Major version 30 is not accepted. The call still returns kNoErr, but it shows the message,
  // sets no flag and allocates no buffer.
  app().SetMajorVersion(30);
  Start();
  app().user.Queue({});
  EXPECT_EQ(CheckHostAndAllocateWorkBuffers(driver().Self(), nullptr), kNoErr);
  EXPECT_EQ(gQaviGlobals->firstUseDone, 0);
  ASSERT_EQ(app().user.Shown().size(), 1u);
  EXPECT_EQ(app().user.Shown()[0],
            "message: 「バーコードQAVI7」または「組版QAVI7」は、ご利用の Illustrator "
            "バージョン用のものではありません。ご確認の上、インストールしなおしてください。");
  EXPECT_EQ(app().blocks.IsLive("g->rawData_QR"), false);
}

TEST_F(ModuleTest, UnusablePresetStoreFailsUnlessShiftAndAltWereHeld) {
  Start();
  // With the preset store marked unusable, the call fails with 'InvI' and shows an alert. The same
  // call succeeds once shiftAltHeld is 1.
  gQaviGlobals->presetStoreUsable = 0;
  app().user.Queue({});
  EXPECT_EQ(CheckHostAndAllocateWorkBuffers(driver().Self(), nullptr), FourCC("InvI"));
  EXPECT_EQ(gQaviGlobals->firstUseDone, 0);
  ASSERT_EQ(app().user.Shown().size(), 1u);
  EXPECT_EQ(app().user.Shown()[0].rfind("error: バーコードQAVI7または組版QAVI7に必要なファイルが見つかりません。\n", 0), 0u);
  gQaviGlobals->shiftAltHeld = 1;
  EXPECT_EQ(CheckHostAndAllocateWorkBuffers(driver().Self(), nullptr), kNoErr);
  EXPECT_EQ(gQaviGlobals->firstUseDone, 1);
}

TEST_F(ModuleTest, ShiftAndAltHeldAtStartUpAreRecorded) {
  // Keys 0 and 1 are shift and alt; they must be down before Start, since that is when the module
  // records them.
  app().keysDown = {0, 1};  // shift, alt
  Start();
  EXPECT_EQ(gQaviGlobals->shiftAltHeld, 1);
}

}  // namespace
