// The keys of an object's tags as the module's tag suite lists them, for tests that check which
// tags an operation left.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/suites.h"
#include "platform/suites/tag.h"

namespace testing_support {

// The keys of art's tags, in the order they were first set.
inline std::vector<std::string> TagKeysOf(AIArtHandle art) {
  std::int32_t n = 0;
  EXPECT_EQ(HostSuite<AITagSuite>()->CountTags(art, &n), kNoErr);
  std::vector<std::string> keys;
  for (std::int32_t i = 0; i < n; ++i) {
    const char* key = nullptr;
    EXPECT_EQ(HostSuite<AITagSuite>()->GetNthTagInfo(art, i, &key), kNoErr);
    keys.emplace_back(key ? key : "");
  }
  return keys;
}

}  // namespace testing_support
