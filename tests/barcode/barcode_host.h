// A stand-in host with one open document, the module's suites and a `QaviGlobals` record: what
// the barcode framework needs, without the module's start-up.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/doc/documents.h"
#include "host/host_app.h"
#include "host/suites.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/tag.h"
#include "symbologies/symbology_rows.h"
#include "tests/support/tag_keys.h"
#include "tests/support/temp_dir.h"

namespace barcode_test {

class BarcodeHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::HostOptions options;
    options.home = home_.path();
    options.pluginFile = home_.path() / "plugin" / "QAVI7.aip";
    app_ = std::make_unique<host::HostApp>(options);
    host::doc::Documents(*app_).New(595.2756, 841.8898, kDocCMYKColorModel);
    sSPBasic = app_->suiteObjects().Basic();
    suites_ = std::make_unique<Suites>();
    ASSERT_EQ(suites_->Error(), kNoErr);
    globals_ = std::make_unique<QaviGlobals>();
    gQaviGlobals = globals_.get();
    RegisterSymbologyRows();  // as the module's start-up does
  }
  void TearDown() override {
    gQaviGlobals = nullptr;
    suites_.reset();
    sSPBasic = nullptr;
    const auto problems = app_->Problems();  // prompts left unanswered, suites, leaked lists
    EXPECT_TRUE(problems.empty()) << problems.front();
    app_.reset();
  }

  // A new object of type inside parent (on top), or at the top of the current layer.
  AIArtHandle NewArt(AIArtType type, AIArtHandle parent = nullptr) {
    AIArtHandle art = nullptr;
    EXPECT_EQ(HostSuite<AIArtSuite>()->NewArt(type, parent ? kPlaceInsideOnTop : kPlaceAbove, parent, &art), kNoErr);
    return art;
  }
  void Tag(AIArtHandle art, const char* key, const std::string& value) {
    ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(art, key, kTagString, value.c_str()), kNoErr) << key;
  }
  // The string tag's value, or "<missing>".
  std::string TagText(AIArtHandle art, const char* key) {
    std::string v;
    return HostSuite<AITagSuite>()->GetTag(art, key, kTagString, &v) == kNoErr ? v : "<missing>";
  }
  // The keys of the object's tags, in the order they were written.
  std::vector<std::string> TagKeys(AIArtHandle art) { return testing_support::TagKeysOf(art); }
  void Select(AIArtHandle art, bool on = true) {
    ASSERT_EQ(HostSuite<AIArtSuite>()->SetArtUserAttr(art, kArtSelected, on ? kArtSelected : 0), kNoErr);
  }

  host::HostApp& app() { return *app_; }
  QaviGlobals& globals() { return *globals_; }

 private:
  testing_support::TempDir home_;
  std::unique_ptr<host::HostApp> app_;
  std::unique_ptr<Suites> suites_;
  std::unique_ptr<QaviGlobals> globals_;
};

}  // namespace barcode_test
