// A started module with one new document that has had its first use: what the run tests start
// from.
#pragma once
#include <gtest/gtest.h>

#include "host/doc/documents.h"
#include "platform/suites/notifier.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"

namespace run_test {

class StartedModuleTest : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    Start();
    host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
    ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);  // first use
  }
  // Shuts the module down (with the host's problems expected to be none) before the host goes.
  void ShutDown() {
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
  }
};

}  // namespace run_test
