// The data-part blocks of QR Code in a started module: a 16-part check leaves one block per part,
// and the module's shutdown frees them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/doc/documents.h"
#include "platform/suites/notifier.h"
#include "plugin/globals.h"
#include "symbologies/matrix/qr/qr_art.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "tests/plugin/module_fixture.h"

namespace {

class QrBlocksTest : public module_test::ModuleTest {
 protected:
  int LiveParts() {
    int n = 0;
    for (const auto& b : app().blocks.LiveBlocks()) n += b.name == "QRDataInfo_rawData";
    return n;
  }
};

TEST_F(QrBlocksTest, ShutdownLeavesNoDataPartBlock) {
  Start();
  host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
  ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);  // first use: the work buffers
  ASSERT_NE(gQaviGlobals, nullptr);
  auto p = std::make_unique<QrParams>();
  SetQrFactoryNumbers(*p, false);
  p->level = 3;
  p->modeChoice = 4;
  StoreQrData(*p, std::string(16 * 1200, 'x'));
  ASSERT_EQ(CheckQrData(*p, nullptr, nullptr), 1);
  EXPECT_EQ(LiveParts(), 16);
  ASSERT_EQ(driver().Shutdown(), kNoErr);
  EXPECT_EQ(LiveParts(), 0);
}

}  // namespace
