// The list of a container's objects: puts, takes and finds objects at every place as a vector
// would, whether it has room before its first object or not.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "host/doc/model.h"

namespace {

using host::doc::Art;
using host::doc::ArtList;

std::vector<std::uint32_t> IdsOf(const ArtList& list) {
  std::vector<std::uint32_t> out;
  for (auto& a : list) out.push_back(a->id);
  return out;
}

std::unique_ptr<Art> ArtWithId(std::uint32_t id) {
  auto a = std::make_unique<Art>();
  a->id = id;
  return a;
}

// The list and a vector of ids go through the same puts and takes; they must agree after each.
TEST(ArtList, AgreesWithAVectorAtEveryPlace) {
  struct Case {
    const char* name;
    int topShare;  // of 10 puts: how many on top; the rest anywhere (the bottom included)
  };
  for (const Case c : {Case{"mostly on top", 8}, Case{"anywhere", 0}, Case{"half on top", 5}}) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(7);
    ArtList list;
    std::vector<std::uint32_t> want;
    std::uint32_t next = 1;
    for (int step = 0; step < 3000; ++step) {
      const bool take = !want.empty() && rng() % 3 == 0;
      const std::size_t at = rng() % (want.size() + (take ? 0 : 1));
      if (take) {
        const auto it = list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        want.erase(want.begin() + static_cast<std::ptrdiff_t>(at));
        ASSERT_EQ(it - list.begin(), static_cast<std::ptrdiff_t>(at));
      } else {
        const std::size_t place = static_cast<int>(rng() % 10) < c.topShare ? 0 : at;
        const auto it = list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), ArtWithId(next));
        want.insert(want.begin() + static_cast<std::ptrdiff_t>(place), next);
        ASSERT_EQ((*it)->id, next);
        ++next;
      }
      ASSERT_EQ(IdsOf(list), want) << "after step " << step;
    }
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front()->id, want.front());
    EXPECT_EQ(list.back()->id, want.back());
    std::vector<std::uint32_t> reversed;
    for (auto it = list.rbegin(); it != list.rend(); ++it) reversed.push_back((*it)->id);
    EXPECT_EQ(reversed, std::vector<std::uint32_t>(want.rbegin(), want.rend()));
    for (std::size_t i = 0; i < list.size(); ++i) ASSERT_EQ(list.IndexOf(list[i].get()), i);
    const auto stranger = ArtWithId(0);
    EXPECT_EQ(list.IndexOf(stranger.get()), list.size());

    ArtList moved = std::move(list);
    EXPECT_EQ(IdsOf(moved), want);
    EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    list.push_back(ArtWithId(next));
    EXPECT_EQ(IdsOf(list), std::vector<std::uint32_t>{next});
  }
}

}  // namespace
