// Documents whose lists are long open in time that follows their length: 200,000 tags on one
// object, 200,000 spot colours, a story of 200,000 paragraphs, 1,000,000 small groups. Each long
// row is held to a generous bound of processor time that a reading comparing every entry with all
// before it misses by far (such a reading took over 30 s for each of them); a key or a name used
// twice is still refused with its reason, however far apart the two are.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "host/doc/json_write.h"
#include "host/doc/model.h"
#include "host/doc/persist.h"
#include "host/text/doc_text.h"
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

enum class List { kTags, kSpots, kParagraphs, kGroups };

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
  }
}

// One more entry at the end of a filled list of tags or spot colours: the first key or name again.
void AddTheFirstAgain(Document& doc, List list) {
  if (list == List::kTags)
    doc.content().layers[0]->group->children[0]->tags.push_back({"key 0", host::doc::Tag::Type::kInteger, {}, 0, 0});
  else
    doc.content().spots.push_back({"DIC 0", {kCustomFourColor, {0, 0.5, 1, 0}, {}, 0, 0, 0}});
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
  }
}

// Under AddressSanitizer every allocation and access is checked, several times slower: the bounds
// widen by as much, still far under what a reading that walks its list for every entry takes.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowdown = 8;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kSlowdown = 8;
#define QAVI_TEST_ADDRESS_SANITIZER 1
#else
constexpr double kSlowdown = 1;
#endif
#else
constexpr double kSlowdown = 1;
#endif
// The million groups take minutes to write and read under AddressSanitizer; a tenth of them passes
// through the same reading there, and the release suite opens the million.
#if defined(__SANITIZE_ADDRESS__) || defined(QAVI_TEST_ADDRESS_SANITIZER)
constexpr int kManyGroups = 100'000;
#else
constexpr int kManyGroups = 1'000'000;
#endif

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
      {.name = "tags on one object", .list = List::kTags, .n = 200'000},
      {.name = "tags, a key twice", .list = List::kTags, .n = 200'000, .twice = true,
       .refused = "a tag key is used twice: key 0"},
      {.name = "spot colours", .list = List::kSpots, .n = 200'000},
      {.name = "spot colours, a name twice", .list = List::kSpots, .n = 200'000, .twice = true,
       .refused = "a spot colour name is used twice: DIC 0"},
      {.name = "paragraphs of a story", .list = List::kParagraphs, .n = 200'000},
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

// The entries of the long lists go to the containers that hold them however they nest: tags of a
// group read before and after its objects, groups three deep with tags at every level, a compound
// path, an opacity mask with tags and objects of its own, a second layer, spot colours. The file
// opens as the model read whole from its JSON tree does, and saves again as it was.
TEST(DocumentOpenSize, EntriesReadOneByOneGoToTheContainersThatHoldThem) {
  Document doc(595, 842, kDocCMYKColorModel);
  doc.content().spots.push_back({"DIC 1", {kCustomFourColor, {0, 0.5, 1, 0}, {}, 0, 0, 0}});
  doc.content().spots.push_back({"Lab", {kCustomLabColor, {}, {}, 30, 20, -60}});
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
  mask->children.push_back(std::move(maskPath));
  masked->EditDetail().mask = std::move(mask);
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
