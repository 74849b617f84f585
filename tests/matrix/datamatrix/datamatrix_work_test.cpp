// The module's work record: the panel and the data merge prepare and encode into the work buffers of
// `QaviGlobals`, and the symbol builder finds the codeword count and the final scheme there after.
#include "symbologies/matrix/datamatrix/datamatrix_work.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plugin/globals.h"
#include "tests/matrix/datamatrix/datamatrix_test_support.h"

namespace {

class DataMatrixModuleWork : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gQaviGlobals;
    globals_ = std::make_unique<QaviGlobals>();
    globals_->rawData_DataMatrix = input_.data();
    globals_->codewords_DataMatrix = reinterpret_cast<std::uint8_t*>(codewords_.data());
    gQaviGlobals = globals_.get();
  }
  void TearDown() override { gQaviGlobals = saved_; }

  QaviGlobals* saved_ = nullptr;
  std::unique_ptr<QaviGlobals> globals_;
  std::vector<std::uint8_t> input_ = std::vector<std::uint8_t>(kRawDataDataMatrixBytes);
  std::vector<std::uint32_t> codewords_ = std::vector<std::uint32_t>(kCodewordsDataMatrixBytes / 4);
};

TEST_F(DataMatrixModuleWork, EncodesIntoTheWorkBuffers) {
  auto p = dm_test::NewParams("ABCDEF");
  char delimiter = 0;
  ASSERT_EQ(PrepareDataMatrixData(false, p->data, p->excludedText(), ModuleDataMatrixWork(), delimiter), 1);
  ASSERT_TRUE(EncodeDataMatrix(*p, ModuleDataMatrixWork(), nullptr));
  EXPECT_EQ(std::string(input_.begin(), input_.begin() + 6), "ABCDEF");
  // Six capitals in C40 (see the automatic-choice table): read by the next caller.
  const DataMatrixWork& work = ModuleDataMatrixWork();
  EXPECT_EQ(work.inputLength, 6);
  EXPECT_EQ(work.codewordCount, 5);
  EXPECT_EQ(work.finalScheme, DataMatrixScheme::kC40);
  EXPECT_EQ(codewords_[0], 230u);
}

TEST_F(DataMatrixModuleWork, NothingBeforeTheBuffersExist) {
  globals_->rawData_DataMatrix = nullptr;
  auto p = dm_test::NewParams("ABC");
  char delimiter = 0;
  EXPECT_EQ(PrepareDataMatrixData(false, p->data, p->excludedText(), ModuleDataMatrixWork(), delimiter), 0);
  EXPECT_FALSE(EncodeDataMatrix(*p, ModuleDataMatrixWork(), nullptr));
}

}  // namespace
