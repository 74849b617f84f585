// The store art objects are made in: objects made and freed in any order never share memory, a
// symbol replaced again and again is made in the memory of the one before last, and what is freed
// goes back to the system once most of the store is empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "host/doc/art_blocks.h"
#include "host/doc/model.h"

namespace {

using host::doc::Art;
namespace art_blocks = host::doc::art_blocks;

// More objects than one slab holds, so that every test walks several slabs.
constexpr std::uint32_t kSymbolPaths = 40000;

// An object that carries its number in fields at both ends of its block.
std::unique_ptr<Art> Stamped(std::uint32_t n) {
  auto a = std::make_unique<Art>();
  a->id = n;
  a->opacity = n;
  a->segments = {AIPathSegment{{static_cast<AIReal>(n), 1}, {static_cast<AIReal>(n), 1}, {static_cast<AIReal>(n), 1}, 1}};
  return a;
}

bool HoldsStamp(const Art& a, std::uint32_t n) {
  return a.id == n && a.opacity == n && a.segments.size() == 1 && a.segments[0].p.h == static_cast<AIReal>(n);
}

std::vector<std::unique_ptr<Art>> Symbol(std::uint32_t first) {
  std::vector<std::unique_ptr<Art>> paths;
  paths.reserve(kSymbolPaths);
  for (std::uint32_t i = 0; i < kSymbolPaths; ++i) paths.push_back(Stamped(first + i));
  return paths;
}

// Objects made and freed in a seeded order: after every round each live object still holds what
// was written into it (no block is handed out twice), and the store counts the live blocks.
TEST(ArtBlocks, ObjectsMadeAndFreedInAnyOrderNeverShareMemory) {
  const std::size_t inUseBefore = art_blocks::BytesInUse();
  std::mt19937 rng(118);
  std::vector<std::unique_ptr<Art>> live;
  std::vector<std::uint32_t> stamps;
  std::uint32_t next = 1;
  for (int round = 0; round < 12; ++round) {
    // Make a burst, then free a random share of everything live, from anywhere.
    const std::uint32_t burst = 2000 + rng() % 20000;
    for (std::uint32_t i = 0; i < burst; ++i) {
      live.push_back(Stamped(next));
      stamps.push_back(next++);
    }
    for (std::size_t i = 0; i < live.size();) {
      if (rng() % 5 < 2) {
        live[i] = std::move(live.back());
        stamps[i] = stamps.back();
        live.pop_back();
        stamps.pop_back();
      } else {
        ++i;
      }
    }
    for (std::size_t i = 0; i < live.size(); ++i) ASSERT_TRUE(HoldsStamp(*live[i], stamps[i])) << "round " << round;
    if (art_blocks::InSlabs()) {
      ASSERT_EQ(art_blocks::BytesInUse(), inUseBefore + live.size() * art_blocks::BlockBytes()) << "round " << round;
    }
  }
  live.clear();
  if (art_blocks::InSlabs()) {
    EXPECT_EQ(art_blocks::BytesInUse(), inUseBefore);
  }
}

// A symbol regenerated on every keystroke: the new one is made while the old one stands, then the
// old one goes. From the second replacement on, the new symbol is made in memory the store already
// holds (no slab is asked of the system); once every symbol is gone, the slabs it keeps empty are
// no more than those that hold objects, and the rest went back to the system.
TEST(ArtBlocks, ASymbolReplacedAgainAndAgainIsMadeInTheMemoryOfTheOneBeforeLast) {
  if (!art_blocks::InSlabs()) GTEST_SKIP() << "objects are heap blocks in this build";
  std::uint32_t first = 1;
  auto shown = Symbol(first);
  std::size_t slabsAfterFirst = 0;
  for (int keystroke = 1; keystroke <= 6; ++keystroke) {
    first += kSymbolPaths;
    auto made = Symbol(first);
    shown = std::move(made);  // the old symbol goes after the new one is whole
    for (std::uint32_t i = 0; i < kSymbolPaths; ++i) ASSERT_TRUE(HoldsStamp(*shown[i], first + i));
    if (keystroke == 1) {
      slabsAfterFirst = art_blocks::SlabsMade();
    } else {
      EXPECT_EQ(art_blocks::SlabsMade(), slabsAfterFirst) << "keystroke " << keystroke;
    }
  }
  const std::size_t heldWithSymbol = art_blocks::BytesHeld();
  shown.clear();
  const std::size_t empty = art_blocks::BytesKeptEmpty();
  EXPECT_LE(empty, art_blocks::BytesHeld() - empty);
  EXPECT_LT(art_blocks::BytesHeld(), heldWithSymbol);
}

}  // namespace
