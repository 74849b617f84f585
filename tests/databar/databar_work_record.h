// The work record the DataBar and composite edge functions read and write: a fresh zeroed record
// with the base-928 power table, installed as `gQaviGlobals` for one test.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "plugin/globals.h"
#include "symbologies/databar/composite/base928.h"

namespace databar_testing {

class DataBarWorkRecord : public testing::Test {
 protected:
  void SetUp() override {
    globals_ = std::make_unique<QaviGlobals>();
    gQaviGlobals = globals_.get();
  }
  void TearDown() override { gQaviGlobals = nullptr; }
  std::unique_ptr<QaviGlobals> globals_;
};

// The same with an Expanded bit-string buffer of the test's own in place of the one the module
// allocates at first use.
class ExpandedWorkRecord : public DataBarWorkRecord {
 protected:
  void SetUp() override {
    DataBarWorkRecord::SetUp();
    globals_->bitStr_RSSExp = bits_.data();
  }
  void TearDown() override {
    globals_->bitStr_RSSExp = nullptr;
    DataBarWorkRecord::TearDown();
  }
  std::array<char, kBitStrRssExpBytes> bits_{};
};

// s (at most 255 bytes) as a length-prefixed text.
inline PascalText ToPascalText(const std::string& s) {
  PascalText p{};
  p[0] = static_cast<std::uint8_t>(std::min<std::size_t>(s.size(), 255));
  std::copy_n(s.begin(), p[0], p.begin() + 1);
  return p;
}

}  // namespace databar_testing
