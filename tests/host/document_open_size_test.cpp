// Documents whose lists are long open in time that follows their length: 200,000 tags on one
// object, 200,000 spot colours, a story of 200,000 paragraphs, 1,000,000 small groups, 200,000
// swatches, an opacity mask of 200,000 groups, 200,000 tags on an opacity mask, a story of 200,000
// runs. Each long row is held to a generous bound of processor time that a reading comparing every
// entry with all before it misses by far (such a reading took over 30 s for each of them); a key, a
// name or an id used twice is still refused with its reason, however far apart the two are. Under
// the sanitizers the lists are a tenth as long.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "host/doc/json_write.h"
#include "host/doc/model.h"
#include "host/doc/persist.h"
#include "host/text/doc_text.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace {

using host::doc::Art;
using host::doc::Document;

// A file that holds doc's model as the host's documents do (the page itself left out: opening
// reads the model alone). The text goes to the file a chunk at a time, as the host writes it.
void WriteModelFile(const Document& doc, const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary);
  std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\"><metadata><qavi:document xmlns:qavi=\"urn:qavi7:document\">";
  const auto flush = [&file](std::string& chunk) {
    file << chunk;
    chunk.clear();
  };
  host::doc::JsonWriter out(&text, true, flush);
  host::doc::WriteModelJson(doc, out);
  text += "</qavi:document></metadata></svg>\n";
  file << text;
}

enum class List { kTags, kSpots, kParagraphs, kGroups, kSwatches, kMaskGroups, kMaskTags, kRuns };

// An opacity mask with its own ids (its tree's are apart from the document's), on a path.
Art& MaskOnAPath(Document& doc) {
  auto mask = std::make_unique<Art>();
  mask->id = 1;
  Art& made = *mask;
  doc.NewArt(kPathArt)->EditDetail().mask = std::move(mask);
  return made;
}

// A group of the mask's tree with that id, put at its bottom.
void AddMaskGroup(Art& mask, int id) {
  auto group = std::make_unique<Art>();
  group->id = static_cast<std::uint32_t>(id);
  group->parent = &mask;
  mask.children.push_back(std::move(group));
}

// The opacity mask of the document's one object.
const Art& TheMask(const Document& doc) { return *doc.content().layers[0]->group->children[0]->Detail().mask; }

// A document whose list holds n entries.
void Fill(Document& doc, List list, int n) {
  switch (list) {
    case List::kTags: {
      Art* path = doc.NewArt(kPathArt);
      for (int i = 0; i < n; ++i)
        path->tags.push_back({"key " + std::to_string(i), host::doc::Tag::Type::kInteger, {}, i, 0});
      break;
    }
    case List::kSpots:
      for (int i = 0; i < n; ++i)
        doc.content().spots.push_back({"DIC " + std::to_string(i), {kCustomFourColor, {0, 0.5, 1, 0}, {}, 0, 0, 0}});
      break;
    case List::kParagraphs: {
      // Paragraphs of one letter each, justified in turn left, centred and right.
      Art* text = doc.NewArt(kTextFrameArt);
      host::text::InitTextArt(*text, host::text::FrameKind::kPoint, host::text::Orientation::kHorizontal);
      std::u16string content;
      for (int i = 1; i < n; ++i) content += u"p\r";
      content += u"p";
      host::text::Story& story = text->EditDetail().text.story;
      story.Insert(0, content);
      for (int i = 0; i < n; ++i)
        story.SetParagraph(static_cast<std::size_t>(i), {static_cast<host::text::Justification>(i % 3)});
      break;
    }
    case List::kGroups:
      for (int i = 0; i < n; ++i) doc.NewArt(kGroupArt);
      break;
    case List::kSwatches:
      for (int i = 0; i < n; ++i)
        doc.content().swatches.push_back({"swatch " + std::to_string(i), host::doc::Color::Cmyk(0, 0.5, 1, 0)});
      break;
    case List::kMaskGroups: {
      Art& mask = MaskOnAPath(doc);
      for (int i = 0; i < n; ++i) AddMaskGroup(mask, i + 2);
      break;
    }
    case List::kMaskTags: {
      Art& mask = MaskOnAPath(doc);
      for (int i = 0; i < n; ++i)
        mask.tags.push_back({"key " + std::to_string(i), host::doc::Tag::Type::kInteger, {}, i, 0});
      break;
    }
    case List::kRuns: {
      // Runs of one letter each, in turn of the sizes 10, 11 and 12 pt.
      Art* text = doc.NewArt(kTextFrameArt);
      host::text::InitTextArt(*text, host::text::FrameKind::kPoint, host::text::Orientation::kHorizontal);
      host::text::Story& story = text->EditDetail().text.story;
      story.Insert(0, std::u16string(static_cast<std::size_t>(n), u'r'));
      host::text::CharFeatures f;
      for (int i = 0; i < n; ++i) {
        f.size = 10 + i % 3;
        story.SetCharFeatures(static_cast<std::size_t>(i), 1, f);
      }
      break;
    }
  }
}

// One more entry at the end of a filled list of tags, spot colours or mask groups: the first key,
// name or id again.
void AddTheFirstAgain(Document& doc, List list) {
  const host::doc::Tag firstTag{"key 0", host::doc::Tag::Type::kInteger, {}, 0, 0};
  // A mask is shared and never changed in place by the host; this one was made by Fill and is held
  // by this document alone, so the test adds to it where it is rather than copy its long list.
  auto mask = [&doc]() -> Art& { return const_cast<Art&>(TheMask(doc)); };
  switch (list) {
    case List::kTags: doc.content().layers[0]->group->children[0]->tags.push_back(firstTag); break;
    case List::kMaskTags: mask().tags.push_back(firstTag); break;
    case List::kSpots:
      doc.content().spots.push_back({"DIC 0", {kCustomFourColor, {0, 0.5, 1, 0}, {}, 0, 0, 0}});
      break;
    case List::kMaskGroups: AddMaskGroup(mask(), 2); break;
    default: FAIL() << "no entry to add again";
  }
}

// The opened document holds the n entries, in order.
void ExpectWhole(const Document& doc, List list, std::size_t n) {
  const auto& content = doc.content();
  const host::doc::ArtList& objects = content.layers[0]->group->children;
  switch (list) {
    case List::kTags:
      ASSERT_EQ(objects.size(), 1u);
      ASSERT_EQ(objects[0]->tags.size(), n);
      EXPECT_EQ(objects[0]->tags[n - 1].key.view(), "key " + std::to_string(n - 1));
      EXPECT_EQ(objects[0]->tags[n - 1].integer, static_cast<std::int32_t>(n - 1));
      break;
    case List::kSpots:
      ASSERT_EQ(content.spots.size(), n);
      EXPECT_EQ(content.spots.back().name, "DIC " + std::to_string(n - 1));
      break;
    case List::kParagraphs: {
      ASSERT_EQ(objects.size(), 1u);
      const host::text::Story& story = objects[0]->Detail().text.story;
      ASSERT_EQ(story.ParagraphCount(), n);
      for (std::size_t p : {std::size_t{0}, std::size_t{1}, std::size_t{2}, n - 2, n - 1})
        EXPECT_EQ(story.Paragraph(p).justification, static_cast<host::text::Justification>(p % 3)) << p;
      break;
    }
    case List::kGroups: EXPECT_EQ(objects.size(), n); break;
    case List::kSwatches:
      ASSERT_EQ(content.swatches.size(), n);
      EXPECT_EQ(content.swatches.back().name, "swatch " + std::to_string(n - 1));
      break;
    case List::kMaskGroups: {
      const Art& mask = TheMask(doc);
      ASSERT_EQ(mask.children.size(), n);
      EXPECT_EQ(mask.children[n - 1]->id, n + 1);
      EXPECT_EQ(mask.children[n - 1]->parent, &mask);
      break;
    }
    case List::kMaskTags:
      ASSERT_EQ(TheMask(doc).tags.size(), n);
      EXPECT_EQ(TheMask(doc).tags[n - 1].key.view(), "key " + std::to_string(n - 1));
      break;
    case List::kRuns: {
      ASSERT_EQ(objects.size(), 1u);
      const auto& runs = objects[0]->Detail().text.story.Runs();
      ASSERT_EQ(runs.size(), n);
      for (std::size_t r : {std::size_t{0}, std::size_t{1}, std::size_t{2}, n - 2, n - 1}) {
        EXPECT_EQ(runs[r].length, 1u) << r;
        EXPECT_EQ(runs[r].features.size, static_cast<double>(10 + r % 3)) << r;
      }
      break;
    }
  }
}

// Under AddressSanitizer every allocation and access is checked, several times slower: the bounds
// widen by as much, still far under what a reading that walks its list for every entry takes.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowdown = 8;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kSlowdown = 8;
#else
constexpr double kSlowdown = 1;
#endif
#else
constexpr double kSlowdown = 1;
#endif
// The long lists: whole in the release build; under the sanitizers, where the million groups take
// minutes to write and read, a twentieth of each passes through the same reading.
constexpr int kLongList = static_cast<int>(testing_support::TableSize(200'000, 10'000));
constexpr int kManyGroups = static_cast<int>(testing_support::TableSize(1'000'000, 50'000));

TEST(DocumentOpenSize, LongListsOpenInTimeThatFollowsTheirLength) {
  struct Row {
    const char* name;
    List list;
    int n;
    bool twice = false;
    const char* refused = nullptr;  // the reason, when the file does not open
    double maxSeconds = 5;          // of processor time; generous: a linear reading takes a small part of it
  };
  const Row rows[] = {
      {.name = "tags on one object", .list = List::kTags, .n = kLongList},
      {.name = "tags, a key twice", .list = List::kTags, .n = kLongList, .twice = true,
       .refused = "a tag key is used twice: key 0"},
      {.name = "spot colours", .list = List::kSpots, .n = kLongList},
      {.name = "spot colours, a name twice", .list = List::kSpots, .n = kLongList, .twice = true,
       .refused = "a spot colour name is used twice: DIC 0"},
      {.name = "paragraphs of a story", .list = List::kParagraphs, .n = kLongList},
      {.name = "runs of a story", .list = List::kRuns, .n = kLongList},
      {.name = "swatches", .list = List::kSwatches, .n = kLongList},
      {.name = "groups of an opacity mask", .list = List::kMaskGroups, .n = kLongList},
      {.name = "groups of an opacity mask, an id twice", .list = List::kMaskGroups, .n = kLongList, .twice = true,
       .refused = "an object id is used twice: 2"},
      {.name = "tags on an opacity mask", .list = List::kMaskTags, .n = kLongList},
      {.name = "tags on an opacity mask, a key twice", .list = List::kMaskTags, .n = kLongList, .twice = true,
       .refused = "a tag key is used twice: key 0"},
      // No bound of its own worth holding: it shows that such a document opens whole.
      {.name = "small groups", .list = List::kGroups, .n = kManyGroups, .maxSeconds = 60},
  };
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "long.svg";
  // A row with a key or name twice takes the document of the row before it (the same list, as
  // long) and adds the first entry again.
  std::unique_ptr<Document> doc;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.twice) {
      ASSERT_TRUE(doc);
      AddTheFirstAgain(*doc, row.list);
    } else {
      doc = std::make_unique<Document>(595, 842, kDocCMYKColorModel);
      Fill(*doc, row.list, row.n);
    }
    WriteModelFile(*doc, file);
    if (&row + 1 == std::end(rows) || !(&row + 1)->twice) doc.reset();  // held only for the row after it
    std::unique_ptr<Document> opened;
    std::string why;
    const std::clock_t start = std::clock();
    const bool ok = host::doc::ReadDocumentFile(file.string(), &opened, &why);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, row.maxSeconds * kSlowdown);
    if (row.refused) {
      EXPECT_FALSE(ok);
      EXPECT_NE(why.find(row.refused), std::string::npos) << why;
    } else {
      ASSERT_TRUE(ok) << why;
      ExpectWhole(*opened, row.list, static_cast<std::size_t>(row.n));
    }
  }
}

// A text frame of three paragraphs in runs of two sizes, its paragraphs justified in turn.
void StyledText(Art& text) {
  host::text::InitTextArt(text, host::text::FrameKind::kArea, host::text::Orientation::kHorizontal);
  host::text::Story& story = text.EditDetail().text.story;
  story.Insert(0, u"one\rtwo\rthree");
  host::text::CharFeatures large;
  large.size = 20;
  story.SetCharFeatures(2, 5, large);
  for (std::size_t p = 0; p < 3; ++p) story.SetParagraph(p, {static_cast<host::text::Justification>(p)});
}

// The entries of the long lists go to the containers that hold them however they nest: tags of a
// group read before and after its objects, groups three deep with tags at every level, a compound
// path, opacity masks with tags, objects and texts of their own (on a group beside its objects,
// and a mask on an object of a mask, its ids apart again), a second layer, spot colours, swatches,
// pattern and gradient names, the runs and paragraphs of texts. The file opens as the model read
// whole from its JSON tree does, and saves again as it was.
TEST(DocumentOpenSize, EntriesReadOneByOneGoToTheContainersThatHoldThem) {
  Document doc(595, 842, kDocCMYKColorModel);
  doc.content().spots.push_back({"DIC 1", {kCustomFourColor, {0, 0.5, 1, 0}, {}, 0, 0, 0}});
  doc.content().spots.push_back({"Lab", {kCustomLabColor, {}, {}, 30, 20, -60}});
  doc.content().swatches.push_back({"DIC 1", host::doc::Color::Spot("DIC 1", 0.5)});
  doc.content().swatches.push_back({"orange", host::doc::Color::Cmyk(0, 0.5, 1, 0)});
  doc.content().patterns = {"dots", "stripes"};
  doc.content().gradients = {"fade"};
  auto tag = [](const std::string& key, int value) {
    return host::doc::Tag{key, host::doc::Tag::Type::kInteger, {}, value, 0};
  };
  Art* outer = doc.NewArt(kGroupArt);
  outer->tags = {tag("outer a", 1), tag("outer b", 2)};
  Art* middle = doc.NewArt(kGroupArt, kPlaceInsideOnTop, outer);
  middle->tags = {tag("middle", 3)};
  Art* inner = doc.NewArt(kGroupArt, kPlaceInsideOnTop, middle);
  for (int i = 0; i < 3; ++i) doc.NewArt(kPathArt, kPlaceInsideOnTop, inner)->tags = {tag("path", i)};
  Art* compound = doc.NewArt(kCompoundPathArt, kPlaceInsideOnBottom, outer);
  doc.NewArt(kPathArt, kPlaceInsideOnTop, compound)->tags = {tag("ring", 4)};
  Art* masked = doc.NewArt(kPathArt, kPlaceInsideOnBottom, middle);
  masked->tags = {tag("masked", 5)};
  auto mask = std::make_unique<Art>();
  mask->id = 1;
  mask->tags = {tag("mask", 6)};
  auto maskPath = std::make_unique<Art>();
  maskPath->type = kPathArt;
  maskPath->id = 2;
  maskPath->tags = {tag("mask path", 7)};
  maskPath->parent = mask.get();
  // A mask on an object of the mask: ids of its own again.
  auto innerMask = std::make_unique<Art>();
  innerMask->id = 1;
  AddMaskGroup(*innerMask, 2);
  innerMask->children[0]->tags = {tag("inner mask group", 9)};
  maskPath->EditDetail().mask = std::move(innerMask);
  mask->children.push_back(std::move(maskPath));
  auto maskText = std::make_unique<Art>();
  maskText->type = kTextFrameArt;
  maskText->id = 3;
  StyledText(*maskText);
  maskText->parent = mask.get();
  mask->children.push_back(std::move(maskText));
  masked->EditDetail().mask = std::move(mask);
  // A mask on a group beside the group's own objects.
  auto groupMask = std::make_unique<Art>();
  groupMask->id = 5;
  groupMask->tags = {tag("group mask", 10)};
  AddMaskGroup(*groupMask, 6);
  inner->EditDetail().mask = std::move(groupMask);
  StyledText(*doc.NewArt(kTextFrameArt, kPlaceInsideOnTop, outer));
  doc.AddLayer("second");
  doc.NewArt(kPathArt)->tags = {tag("second layer", 8)};

  testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "nested.svg";
  WriteModelFile(doc, file);
  std::unique_ptr<Document> opened, whole;
  std::string why;
  ASSERT_TRUE(host::doc::ReadDocumentFile(file.string(), &opened, &why)) << why;
  ASSERT_TRUE(host::doc::FromJson(host::doc::ToJson(doc), &whole, &why)) << why;
  EXPECT_EQ(host::doc::CanonicalJson(*opened), host::doc::CanonicalJson(*whole));
  EXPECT_EQ(host::doc::CanonicalJson(*opened), host::doc::CanonicalJson(doc));
  // The objects know their containers.
  const Art& top = *opened->content().layers[0]->group;
  for (const auto& child : top.children) EXPECT_EQ(child->parent, &top);
}

}  // namespace
