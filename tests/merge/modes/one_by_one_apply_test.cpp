// Applying one item in the stand-in host: a data file that is gone changes nothing, a locked
// current layer refuses a new text, and an item beyond the data empties the selection.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "merge/data/record_tokenizer.h"
#include "merge/modes/one_by_one_apply.h"
#include "platform/suites/art.h"
#include "platform/suites/layer.h"
#include "plugin/suites.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/temp_dir.h"

namespace {

// Each test gets a fresh TemplateHost holding the merge template. The data file is rewritten in an
// in-memory temporary directory. The globals are reset, so no state carries over from one test to
// the next.
class OneByOneApplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host is made before BuildMergeTemplate because the template's objects and the globals
    // that g() returns all live in it.
    host_ = std::make_unique<testing_support::TemplateHost>();
    t_ = testing_support::BuildMergeTemplate(*host_);
    // A header line and one record of two fields. Item 1 reads as "name", as the last test checks.
    // Any item number past the record's fields, such as 7, lies beyond the data.
    UseData("name\tcode\nsecond\t2\n");
    g().oneByOneNumber = 1;
    g().oneByOneListLines = 32;
  }
  // TearDown relies on SetUp having made host_, since it dereferences it without a check.
  void TearDown() override { host_->Finish(); }
  QaviGlobals& g() { return host_->globals(); }
  void UseData(const std::string& bytes) {
    const auto path = testing_support::WriteBytes(dir_.path(), "data.txt", bytes);
    UsePath(path.string());
  }
  void UsePath(const std::string& path) {
    // At most sizeof - 1 bytes are copied, so a longer path is cut short.
    std::strncpy(g().dataFilePath, path.c_str(), sizeof g().dataFilePath - 1);
    // The separator, encoding and BOM settings are fixed, so every test reads the file the same
    // way.
    g().separatorInUse = 1;
    g().dataFileEncoding = 1;
    g().dataFileBom = 0;
  }
  // ValidArt tells whether the handle still names an object in the document. The tests use it to
  // see what the apply step deleted.
  bool Exists(AIArtHandle art) { return HostSuite<AIArtSuite>()->ValidArt(art); }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  std::unique_ptr<testing_support::TemplateHost> host_;
  testing_support::MergeTemplate t_;
};

TEST_F(OneByOneApplyTest, AMissingDataFileChangesNothing) {
  // Nothing is ever written at this path, so opening the data file fails.
  UsePath((dir_.path() / "moved.txt").string());
  testing_support::SelectOnly({t_.pointText, t_.placedImage, t_.jan13});
  // The open error comes back before anything is touched. All three objects stay, and the text
  // keeps its story.
  EXPECT_EQ(ApplyOneByOneItem(1), kDataOpenErr);
  EXPECT_TRUE(Exists(t_.pointText));
  EXPECT_TRUE(Exists(t_.placedImage));
  EXPECT_TRUE(Exists(t_.jan13));
  EXPECT_EQ(testing_support::StoryText(t_.pointText), "Name");
}

// The symbol goes with the texts: the template's own symbol would hold other data than the item.
TEST_F(OneByOneApplyTest, AnItemBeyondTheRecordEmptiesTextsImagesAndSymbols) {
  testing_support::SelectOnly({t_.jan13, t_.pointText, t_.placedImage});
  // An item past the record still succeeds, but it removes every selected object rather than
  // filling it.
  EXPECT_EQ(ApplyOneByOneItem(7), kNoErr);
  EXPECT_FALSE(Exists(t_.pointText));
  EXPECT_FALSE(Exists(t_.placedImage));
  EXPECT_FALSE(Exists(t_.jan13));
}

TEST_F(OneByOneApplyTest, ANewTextNeedsAnOpenCurrentLayer) {
  const auto* layers = HostSuite<AILayerSuite>();
  AILayerHandle layer = nullptr;
  ASSERT_EQ(layers->GetCurrentLayer(&layer), kNoErr);
  // The current layer is locked. With nothing selected, the apply step has to put a new text
  // there.
  ASSERT_EQ(layers->SetLayerEditable(layer, 0), kNoErr);
  testing_support::SelectOnly({});
  EXPECT_EQ(ApplyOneByOneItem(1), kLayerNotEditableErr);
  // After unlocking, the same call succeeds. This shows the refusal came only from the lock.
  ASSERT_EQ(layers->SetLayerEditable(layer, 1), kNoErr);
  EXPECT_EQ(ApplyOneByOneItem(1), kNoErr);
  const auto selected = testing_support::SelectedTemplateObjects();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(testing_support::StoryText(selected[0]), "name");
}

}  // namespace
