// Opening a data-merge mode when any host call on the way fails: the mode is either built whole or
// not at all, and a failed build gives back everything it made (the settings block, the panel
// dialog and its windows), so that the next opening starts clean and shutdown finds nothing left.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/ui/toolkit.h"
#include "module/controller_factory.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "tests/merge/run/run_env.h"

namespace {

class ModeBuildFailureTest : public run_test::StartedModuleTest {
 protected:
  void SetUp() override {
    StartedModuleTest::SetUp();
    // A failed build tells the user; every prompt is answered "OK".
    app().user.SetRefill([this] {
      app().user.Queue(host::Answer{});
      return true;
    });
  }
  void TearDown() override {
    app().faults.Clear();
    ShutDown();
    StartedModuleTest::TearDown();
  }
  // Opens mode `mode` through its menu item, then destroys it as choosing another mode does;
  // returns whether the mode was built.
  bool OpenAndClose(int mode) {
    driver().MenuGo(gQaviGlobals->modeItems[static_cast<std::size_t>(mode)]);
    const bool built = gPlugin->kumihanCtrlr != nullptr;
    HideAndDestroyKumihanCtrlr(gQaviGlobals->currentKumihanMode);
    return built;
  }
  std::size_t LiveBlocks() { return app().blocks.LiveBlocks().size(); }
  std::size_t LiveWindows() { return host::toolkit::State()->live.size(); }
};

TEST_F(ModeBuildFailureTest, AFailureAtAnyHostCallLeavesNothingBehindInEveryMode) {
  for (int mode = 0; mode < kKumihanModeCount; ++mode) {
    // The host calls a clean opening makes, each of which is made to fail once in turn.
    app().faults.Clear();
    ASSERT_TRUE(OpenAndClose(mode)) << "mode " << mode;
    ASSERT_EQ(gPlugin->kumihanCtrlr, nullptr) << "mode " << mode;
    const std::vector<std::pair<std::string, int>> calls = app().faults.CallCounts();
    const std::size_t blocks = LiveBlocks();
    const std::size_t windows = LiveWindows();
    int failedBuilds = 0;
    for (const auto& [op, count] : calls) {
      for (int call = 1; call <= count; ++call) {
        SCOPED_TRACE("mode " + std::to_string(mode) + ", " + op + " fails on call " + std::to_string(call));
        app().faults.Clear();
        app().faults.Fail(op, kOutOfMemoryErr, call);
        const std::size_t shown = app().user.Shown().size();
        const bool built = OpenAndClose(mode);
        app().faults.Clear();
        failedBuilds += !built;
        // A mode that could not be opened says so.
        if (!built) {
          EXPECT_GT(app().user.Shown().size(), shown);
        }
        EXPECT_EQ(gPlugin->kumihanCtrlr, nullptr);
        EXPECT_EQ(LiveBlocks(), blocks);
        EXPECT_EQ(LiveWindows(), windows);
        // The next opening builds the mode.
        EXPECT_TRUE(OpenAndClose(mode));
      }
    }
    EXPECT_GT(failedBuilds, 0) << "mode " << mode;
  }
}

}  // namespace
