// The values an object holds in its own compact forms (segments with up to four corners inside,
// tags with one inside, texts and styles shared between copies) and the document's table of
// objects by id: each goes through random changes beside a plain vector or map and must agree
// with it after every step, copies and moves included.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/doc/model.h"

namespace {

using host::doc::Art;
using host::doc::ArtIndex;
using host::doc::PathSegments;
using host::doc::PathStyle;
using host::doc::Shared;
using host::doc::SharedText;
using host::doc::Tag;
using host::doc::TagList;

std::vector<AIPathSegment> Read(const PathSegments& s) { return {s.begin(), s.end()}; }

// A corner whose control points are its anchor (what a module path holds), or now and then a
// curve point, which the segments cannot keep as an anchor alone.
AIPathSegment RandomSegment(std::mt19937& rng) {
  const AIRealPoint p{static_cast<double>(rng() % 1000) / 8, static_cast<double>(rng() % 1000) / 8};
  if (rng() % 5 != 0) return {p, p, p, 1};
  return {p, {p.h + 1, p.v}, {p.h, p.v - 1}, static_cast<AIBoolean>(rng() % 2)};
}

TEST(PathSegmentsTest, AgreeWithAVectorThroughPutsSetsResizesCopiesAndMoves) {
  std::mt19937 rng(80);
  PathSegments segments;
  std::vector<AIPathSegment> want;
  for (int step = 0; step < 20000; ++step) {
    switch (rng() % 7) {
      case 0:
      case 1:
        if (want.size() < 12) {
          const AIPathSegment s = RandomSegment(rng);
          segments.push_back(s);
          want.push_back(s);
        }
        break;
      case 2:
        if (!want.empty()) {
          const std::size_t i = rng() % want.size();
          const AIPathSegment s = RandomSegment(rng);
          segments.Set(i, s);
          want[i] = s;
        }
        break;
      case 3: {
        const std::size_t n = rng() % 9;
        const AIPathSegment fill = RandomSegment(rng);
        segments.resize(n, fill);
        want.resize(n, fill);
        break;
      }
      case 4: {
        std::vector<AIPathSegment> fresh(rng() % 7);
        for (auto& s : fresh) s = RandomSegment(rng);
        segments = std::span<const AIPathSegment>(fresh);
        want = fresh;
        break;
      }
      case 5: {
        const PathSegments copy(segments);
        ASSERT_EQ(Read(copy), want);
        ASSERT_TRUE(copy == segments);
        segments = copy;
        break;
      }
      default: {
        PathSegments moved(std::move(segments));
        segments = PathSegments();
        segments = std::move(moved);
        break;
      }
    }
    ASSERT_EQ(segments.size(), want.size()) << "after step " << step;
    ASSERT_EQ(Read(segments), want) << "after step " << step;
  }
}

TEST(PathSegmentsTest, AModulesFourCornersTakeNoBlockAndACurveDoes) {
  const AIPathSegment corner{{1, 2}, {1, 2}, {1, 2}, 1};
  PathSegments module{corner, corner, corner, corner};
  EXPECT_EQ(module.BlockBytes(), 0u);
  const AIPathSegment curve{{1, 2}, {3, 4}, {1, 2}, 0};
  module.Set(2, curve);
  EXPECT_GT(module.BlockBytes(), 0u);
  EXPECT_EQ(module[2], curve);
  EXPECT_EQ(module[3], corner);
}

TEST(TagListTest, AgreesWithAVectorThroughPutsTakesCopiesAndMoves) {
  std::mt19937 rng(81);
  TagList tags;
  std::vector<Tag> want;
  for (int step = 0; step < 20000; ++step) {
    switch (rng() % 6) {
      case 0:
      case 1: {
        if (want.size() >= 6) break;
        Tag t("k" + std::to_string(rng() % 8), Tag::Type::kString, std::string(rng() % 40, 'x'),
              static_cast<std::int32_t>(rng() % 100));
        tags.push_back(t);
        want.push_back(t);
        break;
      }
      case 2: {
        const std::string key = "k" + std::to_string(rng() % 8);
        const auto pred = [&](const Tag& t) { return t.key == key; };
        const std::size_t gone = tags.EraseIf(pred);
        ASSERT_EQ(gone, std::erase_if(want, pred));
        break;
      }
      case 3:
        if (rng() % 8 == 0) {
          tags.clear();
          want.clear();
        }
        break;
      case 4: {
        TagList copy;
        copy = tags;
        ASSERT_TRUE(copy == tags);
        tags = TagList(copy);
        break;
      }
      default: {
        TagList moved(std::move(tags));
        tags = std::move(moved);
        break;
      }
    }
    ASSERT_EQ(std::vector<Tag>(tags.begin(), tags.end()), want) << "after step " << step;
  }
}

TEST(SharedValuesTest, ACopyChangedAloneLeavesItsOriginal) {
  SharedText a("module");
  SharedText b = a;
  EXPECT_EQ(a.c_str(), b.c_str()) << "one text for both";
  b = "changed";
  EXPECT_EQ(a.view(), "module");
  EXPECT_EQ(b.view(), "changed");
  EXPECT_STREQ(SharedText().c_str(), "");

  PathStyle stroked;
  stroked.stroke = true;
  Shared<PathStyle> style(stroked);
  Shared<PathStyle> copy = style;
  EXPECT_TRUE(copy.SameAs(style));
  copy.Edit().stroke = false;
  EXPECT_FALSE(copy.SameAs(style));
  EXPECT_TRUE(style->stroke);
  EXPECT_FALSE(copy->stroke);
  EXPECT_EQ(*Shared<PathStyle>(), PathStyle()) << "an empty box reads as the default style";
}

// The table of objects by id against a map: puts, replacements and takes, as the document makes
// and disposes of objects, with growth and the shrink after a large symbol went.
TEST(ArtIndexTest, FindsWhatAMapFindsThroughPutsAndTakes) {
  std::mt19937 rng(82);
  ArtIndex index;
  std::map<std::uint32_t, std::unique_ptr<Art>> want;
  const auto put = [&](std::uint32_t id) {
    auto a = std::make_unique<Art>();
    a->id = id;
    index.Put(a.get());
    want[id] = std::move(a);
  };
  for (int round = 0; round < 4; ++round) {
    // Fill with a symbol's worth of ids, then take most of them away at random.
    for (std::uint32_t id = 1; id <= 5000; ++id)
      if (rng() % 4 != 0) put(id * 7 + static_cast<std::uint32_t>(round));
    for (int step = 0; step < 8000; ++step) {
      const std::uint32_t id = static_cast<std::uint32_t>(rng() % 36000);
      if (rng() % 5 == 0) put(id);
      else {
        index.Erase(id);
        want.erase(id);
      }
      if (step % 500 == 0) {
        ASSERT_EQ(index.Size(), want.size());
        for (std::uint32_t probe = 0; probe < 36000; probe += 13) {
          const auto it = want.find(probe);
          ASSERT_EQ(index.Find(probe), it == want.end() ? nullptr : it->second.get()) << "id " << probe;
        }
      }
    }
  }
  for (auto& [id, a] : want) ASSERT_EQ(index.Find(id), a.get());
}

// Ids at the edges of pages and of the id range, and what the index holds: a page for each run of
// neighbouring ids in use, none once their objects went, whatever ids were used before.
TEST(ArtIndexTest, HoldsPagesOnlyForIdsInUse) {
  constexpr std::uint32_t kPage = ArtIndex::kPageSize;
  const std::uint32_t edges[] = {0, 1, kPage - 1, kPage, kPage + 1, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF};
  std::vector<std::unique_ptr<Art>> arts;
  ArtIndex index;
  for (std::uint32_t id : edges) {
    arts.push_back(std::make_unique<Art>());
    arts.back()->id = id;
    index.Put(arts.back().get());
  }
  EXPECT_EQ(index.Size(), std::size(edges));
  EXPECT_EQ(index.Pages(), 4u) << "pages 0, 1, the middle one and the last";
  for (std::size_t i = 0; i < std::size(edges); ++i) EXPECT_EQ(index.Find(edges[i]), arts[i].get()) << edges[i];
  EXPECT_EQ(index.Find(2), nullptr);
  EXPECT_EQ(index.Find(0xFFFFFFFD), nullptr);
  for (std::uint32_t id : edges) index.Erase(id);
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_EQ(index.Pages(), 0u);

  // Symbol after symbol: each made above the one before, which then goes.
  std::vector<std::unique_ptr<Art>> symbol;
  std::uint32_t next = 1;
  for (int round = 0; round < 5; ++round) {
    std::vector<std::unique_ptr<Art>> made;
    for (int i = 0; i < 10000; ++i) {
      made.push_back(std::make_unique<Art>());
      made.back()->id = next++;
      index.Put(made.back().get());
    }
    for (auto& a : symbol) index.Erase(a->id);
    symbol = std::move(made);
    ASSERT_EQ(index.Size(), symbol.size());
    EXPECT_LE(index.Pages(), symbol.size() / kPage + 2);
    for (auto& a : symbol) ASSERT_EQ(index.Find(a->id), a.get());
  }
}

}  // namespace
