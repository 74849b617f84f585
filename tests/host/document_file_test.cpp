// Saving and opening documents: an SVG page with the whole model as canonical JSON in its metadata.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "host/doc/json_write.h"
#include "host/doc/persist.h"
#include "host/render/image.h"
#include "host/render/render.h"
#include "host/text/doc_text.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/table_size.h"
#include "tests/support/xml_text.h"

namespace {

using host::doc::Art;
using host::doc::Color;
using host::doc::Document;
using testing_support::DocumentHost;

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Two saves of one document are the same bytes.
void ExpectSameBytes(const std::string& a, const std::string& b) {
  std::size_t differ = 0;
  while (differ < a.size() && differ < b.size() && a[differ] == b[differ]) ++differ;
  EXPECT_TRUE(a == b) << "the files differ from byte " << differ << ": \"" << a.substr(differ, 40) << "\" / \""
                      << b.substr(differ, 40) << "\"";
}

// Where the model of a file begins (after its opening tag) and ends (at its closing tag).
std::pair<std::size_t, std::size_t> ModelPlace(const std::string& file) {
  const std::string open = "<qavi:document xmlns:qavi=\"urn:qavi7:document\">";
  return {file.find(open) + open.size(), file.find("</qavi:document>")};
}

AIPathSegment Corner(double x, double y) {
  AIPathSegment s;
  s.p = s.in = s.out = {x, y};
  return s;
}

// Nested groups, styled paths, tags in a given order, spot colours, two artboards and every kind
// of object the model holds.
void Seed(Document& doc) {
  auto& c = doc.content();
  c.artboards.push_back({{650, 842, 1245, 0}, "ページ 2"});
  c.activeArtboard = 1;
  c.alignToPixelGrid = true;
  c.spots.push_back({"DIC 156", {kCustomFourColor, {0, 0.8, 1, 0}, {}, 0, 0, 0}});
  c.spots.push_back({"Lab Blue", {kCustomLabColor, {}, {}, 30, 20, -60}});
  c.swatches.push_back({"DIC 156", Color::Spot("DIC 156", 0)});
  c.patterns.push_back("Dots");
  doc.AddLayer("Barcodes").locked = false;

  Art* outer = doc.NewArt(kGroupArt);
  outer->tags = {{"VKT_pvdla_Barcode", host::doc::Tag::Type::kString, "Parent", 0, 0},
                 {"VKT_pvdla_JAN13__", host::doc::Tag::Type::kString, "QAVI4", 0, 0},
                 {"C0", host::doc::Tag::Type::kString, "_0.500000", 0, 0},
                 {"count", host::doc::Tag::Type::kInteger, "", -7, 0},
                 {"ratio", host::doc::Tag::Type::kReal, "", 0, 0.1},
                 // Shift_JIS bytes of a symbol's data, which are no UTF-8.
                 {"H", host::doc::Tag::Type::kString, "\x8a\xbf\x8e\x9a\x81\x5c\xff<1>", 0, 0}};
  Art* inner = doc.NewArt(kGroupArt, kPlaceInsideOnTop, outer);
  Art* bar = doc.NewArt(kPathArt, kPlaceInsideOnTop, inner);
  bar->segments = {Corner(10.25, 20), Corner(10.25, 80.125)};
  bar->style.Edit().fill = false;
  bar->style.Edit().stroke = true;
  bar->style.Edit().width = 0.33;
  bar->style.Edit().strokeColor = Color::Spot("DIC 156", 0.25);
  bar->style.Edit().cap = kAIRoundCap;
  bar->style.Edit().dash = {2, 1.5};
  bar->style.Edit().strokeOverprint = true;
  bar->attr = kArtSelected;
  Art* box = doc.NewArt(kPathArt, kPlaceInsideOnBottom, outer);
  AIPathSegment curve = Corner(0, 0);
  curve.out = {5, 10};
  curve.corner = 0;
  box->segments = {curve, Corner(100, 0), Corner(100, 50)};
  box->closed = true;
  box->style.Edit().fillColor = Color::Rgb(1, 0.5, 0);
  box->opacity = 0.4;
  Art* compound = doc.NewArt(kCompoundPathArt, kPlaceInsideOnBottom, outer);
  Art* ring = doc.NewArt(kPathArt, kPlaceInsideOnTop, compound);
  ring->segments = {Corner(0, 0), Corner(10, 0), Corner(10, 10)};
  ring->style.Edit().fillColor = Color::Cmyk(0.1, 0.2, 0.3, 0.4);
  ring->style.Edit().evenOdd = true;
  Art* text = doc.NewArt(kTextFrameArt, kPlaceInsideOnBottom, outer);
  text->EditDetail().matrix = {1, 0, 0, 1, 30, 12};
  host::text::InitTextArt(*text, host::text::FrameKind::kPoint, host::text::Orientation::kHorizontal);
  text->EditDetail().text.story.Insert(0, u"4 901234 567894");
  Art* placed = doc.NewArt(kPlacedArt);
  placed->EditDetail().file = "/images/photo.png";
  placed->EditDetail().width = 120;
  placed->EditDetail().height = 80;
  placed->EditDetail().matrix = {0.5, 0, 0, 0.5, 200, 300};
  placed->attr = kArtLocked | kArtHidden;
  Art* guide = doc.NewArt(kPathArt);
  guide->guide = true;
  guide->segments = {Corner(0, 0), Corner(595, 842)};
  guide->style.Edit().fillColor = {kPattern, {}, "Dots", 0};
}

TEST(DocumentFile, ASavedAndOpenedDocumentSavesAgainByteIdentically) {
  DocumentHost h;
  Seed(h.doc);
  const auto first = h.home.path() / "first.svg";
  const auto second = h.home.path() / "second.svg";
  ASSERT_EQ(h.docs.Save(h.doc, first.string()), kNoErr);
  host::doc::Document* opened = nullptr;
  std::string why;
  ASSERT_EQ(h.docs.Open(first.string(), &opened, &why), kNoErr) << why;
  ASSERT_NE(opened, &h.doc);
  EXPECT_EQ(host::doc::CanonicalJson(*opened), host::doc::CanonicalJson(h.doc));
  ASSERT_EQ(h.docs.Save(*opened, second.string()), kNoErr);
  ExpectSameBytes(ReadFile(first), ReadFile(second));

  // What came back, read directly.
  const auto& layers = opened->content().layers;
  ASSERT_EQ(layers.size(), 2u);
  const Art& outer = *layers[0]->group->children.back();
  ASSERT_EQ(outer.tags.size(), 6u);
  EXPECT_EQ(outer.tags[0].key, "VKT_pvdla_Barcode");
  EXPECT_EQ(outer.tags[3].integer, -7);
  EXPECT_EQ(outer.tags[4].real, 0.1);
  EXPECT_EQ(outer.tags[5].text, "\x8a\xbf\x8e\x9a\x81\x5c\xff<1>") << "string tags come back byte for byte";
  EXPECT_EQ(opened->content().artboards[1].name, "ページ 2");
  const Art& bar = *outer.children[0]->children[0];
  EXPECT_EQ(bar.style, h.doc.content().layers[0]->group->children.back()->children[0]->children[0]->style);
  EXPECT_TRUE(bar.Selected());
  EXPECT_EQ(opened->Find(bar.id), &bar) << "ids come back";
  EXPECT_FALSE(opened->modified);
}

// A story may hold any UTF-16 unit: every control character (a NUL among them, which ended the
// layout engine's text and stopped the program), DEL and surrogates without their partners. Such a
// story lays out, draws, exports and saves, and comes back from the file as it was, a surrogate
// without its partner as U+FFFD (the file's text is UTF-8).
TEST(DocumentFile, AStoryOfControlCharactersAndLoneSurrogatesDrawsAndSaves) {
  DocumentHost h;
  std::u16string story = u"a";
  for (char16_t c = 0; c < 0x20; ++c) story += c;
  for (const char16_t c : {char16_t{0x7F}, char16_t{0xD800}, char16_t{u'b'}, char16_t{0xDC00}, char16_t{u'c'}}) story += c;
  for (const auto kind : {host::text::FrameKind::kPoint, host::text::FrameKind::kArea}) {
    Art* text = h.doc.NewArt(kTextFrameArt);
    text->EditDetail().matrix = {1, 0, 0, 1, 30, 400};
    host::text::InitTextArt(*text, kind, host::text::Orientation::kHorizontal);
    text->EditDetail().text.story.Insert(0, story);
  }
  std::string why;
  for (const char* name : {"controls.png", "controls.pdf", "controls-export.svg"})
    EXPECT_TRUE(host::render::Export(h.doc, (h.home.path() / name).string(), 72, &why)) << name << ": " << why;
  const auto file = h.home.path() / "controls.svg";
  ASSERT_EQ(h.docs.Save(h.doc, file.string()), kNoErr);
  host::doc::Document* opened = nullptr;
  ASSERT_EQ(h.docs.Open(file.string(), &opened, &why), kNoErr) << why;
  EXPECT_EQ(host::doc::CanonicalJson(*opened), host::doc::CanonicalJson(h.doc));
  std::u16string stored = story;
  std::replace_if(stored.begin(), stored.end(), [](char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }, u'\xFFFD');
  const Art& back = *opened->content().layers[0]->group->children.front();
  EXPECT_EQ(back.Detail().text.story.Text(), stored);
}

// The file holds the model as JSON without indentation, the same JSON the canonical form reads;
// a file written with the model indented (as earlier versions wrote it) opens to the same document.
TEST(DocumentFile, TheFileIsAnSvgPageWithTheModelInItsMetadata) {
  DocumentHost h;
  Seed(h.doc);
  const auto file = h.home.path() / "doc.svg";
  ASSERT_EQ(h.docs.Save(h.doc, file.string()), kNoErr);
  const std::string text = ReadFile(file);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  const auto svg = text.find("<svg");
  const auto meta = text.find("<metadata><qavi:document");
  ASSERT_NE(svg, std::string::npos);
  ASSERT_NE(meta, std::string::npos);
  EXPECT_LT(svg, meta);
  EXPECT_NE(text.find("<path"), std::string::npos) << "the page shows the drawing";
  EXPECT_EQ(h.doc.filePath, file.string());
  EXPECT_EQ(h.doc.fileFormat, host::doc::kDocumentFormat);

  const auto [begin, end] = ModelPlace(text);
  const std::string model = testing_support::XmlUnescaped(text.substr(begin, end - begin));
  EXPECT_EQ(model.find("\n", 1), model.size() - 1) << "one line between the tags";
  EXPECT_EQ(model.find(": "), std::string::npos);
  EXPECT_EQ(text.find("<1>"), std::string::npos) << "texts of the model are escaped in the SVG";
  EXPECT_EQ(nlohmann::json::parse(model), host::doc::ToJson(h.doc));

  const std::string indented = testing_support::XmlEscaped(host::doc::CanonicalJson(h.doc));
  ASSERT_NE(indented.find("\n  "), std::string::npos);
  const auto older = h.home.path() / "older.svg";
  std::ofstream(older, std::ios::binary) << text.substr(0, begin) << "\n" << indented << "\n" << text.substr(end);
  host::doc::Document* opened = nullptr;
  std::string why;
  ASSERT_EQ(h.docs.Open(older.string(), &opened, &why), kNoErr) << why;
  EXPECT_EQ(host::doc::CanonicalJson(*opened), host::doc::CanonicalJson(h.doc));
}

// A document far larger than the buffer the file is written through (many paths, embedded images,
// which the page names by numbers) comes back whole and saves again byte-identically.
TEST(DocumentFile, ALargeDocumentIsWrittenInPiecesAndComesBackWhole) {
  DocumentHost h;
  Seed(h.doc);
  for (int i = 0; i < 7000; ++i) {
    Art* path = h.doc.NewArt(kPathArt);
    const double x = i % 100, y = i / 100;
    path->segments = {Corner(x, y), Corner(x + 0.5, y), Corner(x + 0.5, y + 0.5), Corner(x, y + 0.5)};
    path->closed = true;
    path->tags.push_back({"VKT_pvdla_Barcode", host::doc::Tag::Type::kString, i ? "" : "Loc", 0, 0});
  }
  auto pixels = std::make_shared<host::render::Pixels>();
  pixels->width = pixels->height = 2;
  pixels->argb = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u};
  for (double x : {300.0, 400.0}) {
    Art* image = h.doc.NewArt(kRasterArt);
    image->EditDetail().width = image->EditDetail().height = 2;
    image->EditDetail().matrix = {10, 0, 0, 10, x, 500};
    image->EditDetail().pixels = pixels;
  }
  const auto first = h.home.path() / "first.svg";
  const auto second = h.home.path() / "second.svg";
  ASSERT_EQ(h.docs.Save(h.doc, first.string()), kNoErr);
  const std::string a = ReadFile(first);
  ASSERT_GT(a.size(), 2 * host::doc::JsonWriter::kChunkBytes);
  EXPECT_NE(a.find("id=\"image1\""), std::string::npos) << "the page's images are numbered by their first use";
  host::doc::Document* opened = nullptr;
  std::string why;
  ASSERT_EQ(h.docs.Open(first.string(), &opened, &why), kNoErr) << why;
  EXPECT_EQ(host::doc::CanonicalJson(*opened), host::doc::CanonicalJson(h.doc));
  ASSERT_EQ(h.docs.Save(*opened, second.string()), kNoErr);
  ExpectSameBytes(a, ReadFile(second));
}

// Damaged or foreign files are refused with a reason and never half-opened.
TEST(DocumentFile, DamagedFilesAreRefused) {
  DocumentHost h;
  const auto good = h.home.path() / "good.svg";
  ASSERT_EQ(h.docs.Save(h.doc, good.string()), kNoErr);
  const std::string text = ReadFile(good);
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    const auto at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
  };
  struct Case {
    const char* name;
    std::string content;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a plain picture", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "no model"},
      {"broken JSON", replace("\"format\"", "\"format"), "not valid JSON"},
      {"unknown entity", replace("\"format\"", "&bogus;\"format\""), "damaged"},
      {"unknown colour model", replace("\"colorModel\":\"cmyk\"", "\"colorModel\":\"hsv\""), "colour model"},
      {"no layers", replace("\"layers\":[", "\"layers\":[],\"x\":["), "at least one layer"},
      // Files of earlier versions name the next id, which must be above every id.
      {"id above the next id", replace("\"gradients\":[]", "\"gradients\":[],\"nextId\":1"), "next id"},
      {"an id past the last one", replace("\"id\":1,", "\"id\":2147483648,"), "out of range: id"},
      {"too many artboards", replace("\"artboardLimit\":1000", "\"artboardLimit\":0"), "out of range"},
  };
  for (auto& c : cases) {
    const auto file = h.home.path() / "bad.svg";
    std::ofstream(file, std::ios::binary) << c.content;
    host::doc::Document* doc = nullptr;
    std::string why;
    EXPECT_EQ(h.docs.Open(file.string(), &doc, &why), kFileErr) << c.name;
    EXPECT_EQ(doc, nullptr) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
  EXPECT_EQ(h.docs.Count(), 1u);

  // An index out of range is clamped, not trusted.
  const auto clamped = h.home.path() / "clamped.svg";
  std::ofstream(clamped, std::ios::binary) << replace("\"currentLayer\":0", "\"currentLayer\":99");
  host::doc::Document* doc = nullptr;
  ASSERT_EQ(h.docs.Open(clamped.string(), &doc), kNoErr);
  EXPECT_EQ(doc->content().currentLayer, 0);
}

// ---- a file of any content: only what the model keeps is built

// Where Inserted puts its text: after the first at (after the first after, when given); npos when
// the file holds no such place.
std::size_t InsertionPoint(const std::string& file, const std::string& at, const std::string& after = "") {
  const std::size_t where = file.find(at, after.empty() ? 0 : file.find(after));
  EXPECT_NE(where, std::string::npos) << at;
  return where == std::string::npos ? where : where + at.size();
}

// The file with text put in after the first at (after the first after, when given).
std::string Inserted(std::string file, const std::string& at, const std::string& text, const std::string& after = "") {
  const std::size_t where = InsertionPoint(file, at, after);
  if (where != std::string::npos) file.insert(where, text);
  return file;
}

// Writes the file Inserted makes to path, in its three pieces: a text of many megabytes is not
// copied into a whole file first.
void WriteInserted(const std::filesystem::path& path, const std::string& file, const std::string& at,
                   const std::string& text, const std::string& after = "") {
  const std::size_t where = InsertionPoint(file, at, after);
  std::ofstream out(path, std::ios::binary);
  if (where == std::string::npos) return;
  out.write(file.data(), static_cast<std::streamsize>(where));
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.write(file.data() + where, static_cast<std::streamsize>(file.size() - where));
}

constexpr const char* kModelStart = "<qavi:document xmlns:qavi=\"urn:qavi7:document\">\n{";

// Values of every kind under a key the model does not know, at every level of the model (the
// document, a style and its colour, a layer, an object, a text, its story, a run, a frame): the
// document opens as if they were not there.
TEST(DocumentFile, KeysTheModelDoesNotKnowAreSkippedAtEveryLevel) {
  DocumentHost h;
  Seed(h.doc);
  const auto good = h.home.path() / "good.svg";
  ASSERT_EQ(h.docs.Save(h.doc, good.string()), kNoErr);
  const std::string junk = testing_support::XmlEscaped(
      "\"zz\":{\"deep\":" + std::string(300, '[') + "1" + std::string(300, ']') + ",\"long\":\"" +
      std::string(1 << 20, 'x') + "\",\"mixed\":[1,2.5e300,true,null,{\"a\":\"<&>\"}],\"children\":[[[]]]},");
  std::string text = ReadFile(good);
  for (const char* at : {kModelStart, "\"currentStyle\":{", "\"fillColor\":{", "\"layers\":[{", "\"children\":[{",
                         "\"text\":{", "\"story\":{", "\"runs\":[{", "\"frames\":[{"})
    text = Inserted(text, at, junk);
  const auto file = h.home.path() / "junk.svg";
  std::ofstream(file, std::ios::binary) << text;
  host::doc::Document* opened = nullptr;
  std::string why;
  ASSERT_EQ(h.docs.Open(file.string(), &opened, &why), kNoErr) << why;
  EXPECT_EQ(host::doc::CanonicalJson(*opened), host::doc::CanonicalJson(h.doc));
}

// Nesting far deeper than any document, under keys the model knows and keys it does not, is
// refused where it passes the bound; at a key the model knows, a list where it takes objects, a
// list longer than it takes and an entry it cannot read (an object without its keys, a tag of no
// items: a million of them) are refused where they stand. Texts of 10 MB open: kept under a key the
// model knows, skipped under another.
TEST(DocumentFile, DeepNestingAndOverlongListsAreRefusedWhereTheyStand) {
  DocumentHost h;
  Art* path = h.doc.NewArt(kPathArt);
  path->segments = {Corner(0, 0), Corner(10, 10)};
  const auto good = h.home.path() / "good.svg";
  ASSERT_EQ(h.docs.Save(h.doc, good.string()), kNoErr);
  const std::string text = ReadFile(good);
  const auto lists = [](std::size_t n) { return std::string(n, '[') + std::string(n, ']'); };
  const auto objects = [](const char* key, std::size_t n) {
    const std::string open = std::string("{\"") + key + "\":[";
    std::string s;
    s.reserve((open.size() + 2) * n);
    for (std::size_t i = 0; i < n; ++i) s += open;
    for (std::size_t i = 0; i < n; ++i) s += "]}";
    return s;
  };
  const auto repeated = [](const std::string& entry, std::size_t n) {
    std::string s;
    s.reserve(entry.size() * n);
    for (std::size_t i = 0; i < n; ++i) s += entry;
    return s;
  };
  const std::string tooDeep = "nested more than " + std::to_string(host::doc::kMaxDocumentJsonDepth) + " deep";
  // Millions deep and a million entries; under the sanitizers a tenth (still far past what a reader
  // that nests a call per level could take on its stack).
  const std::size_t deep = testing_support::TableSize(4'000'000, 400'000);
  const std::size_t many = testing_support::TableSize(1'000'000, 100'000);
  // Each row's text is made when its file is written (some are tens of megabytes).
  struct Row {
    const char* name;
    const char* at;  // the text goes in after this
    std::function<std::string()> inserted;
    std::string reason;
  };
  const Row rows[] = {
      {"lists 10,000 deep, unknown key", kModelStart, [&] { return "\"zz\":" + lists(10'000) + ","; }, tooDeep},
      {"lists millions deep, unknown key", kModelStart, [&] { return "\"zz\":" + lists(deep) + ","; }, tooDeep},
      {"objects 10,000 deep, unknown key", kModelStart, [&] { return "\"zz\":" + objects("zz", 10'000) + ","; },
       tooDeep},
      {"objects millions deep, unknown key", kModelStart, [&] { return "\"zz\":" + objects("zz", deep) + ","; },
       tooDeep},
      {"lists 10,000 deep, known key", "\"children\":[", [&] { return lists(10'000) + ","; },
       "a list where none belongs at \"children\""},
      {"objects 10,000 deep, known key", "\"children\":[", [&] { return objects("children", 10'000) + ","; },
       tooDeep},
      {"objects millions deep, known key", "\"children\":[", [&] { return objects("children", deep) + ","; },
       tooDeep},
      {"lists millions deep, known key", "\"children\":[", [&] { return lists(deep) + ","; },
       "a list where none belongs at \"children\""},
      {"more segments than a path holds", "\"segments\":[", [&] { return repeated("[1,2,3,4,5,6,true],", 40000); },
       "too many entries: segments"},
      {"empty objects among a layer's objects", "\"children\":[", [&] { return repeated("{},", many); },
       "missing \"attr\" at \"children\""},
      {"tags of no items", "\"tags\":[", [&] { return repeated("[],", many); }, "too few entries at \"tags\""},
  };
  for (const Row& r : rows) {
    const auto file = h.home.path() / "bad.svg";
    WriteInserted(file, text, r.at, r.inserted());
    host::doc::Document* doc = nullptr;
    std::string why;
    EXPECT_EQ(h.docs.Open(file.string(), &doc, &why), kFileErr) << r.name;
    EXPECT_NE(why.find(r.reason), std::string::npos) << r.name << ": " << why;
  }

  const std::string longText(10 << 20, 'x');
  const auto named = h.home.path() / "named.svg";
  WriteInserted(named, text, "\"name\":\"", longText, "\"layers\":[");
  host::doc::Document* doc = nullptr;
  std::string why;
  ASSERT_EQ(h.docs.Open(named.string(), &doc, &why), kNoErr) << why;
  EXPECT_EQ(doc->content().layers[0]->name.size(), longText.size() + h.doc.content().layers[0]->name.size());
  const auto skipped = h.home.path() / "skipped.svg";
  WriteInserted(skipped, text, kModelStart, "\"zz\":\"" + longText + "\",");
  ASSERT_EQ(h.docs.Open(skipped.string(), &doc, &why), kNoErr) << why;
  EXPECT_EQ(host::doc::CanonicalJson(*doc), host::doc::CanonicalJson(h.doc));
}

// The bound on nesting never refuses a document the model takes: groups nested as deep as the model
// takes them, with a text and its story at the bottom, open, in the document's tree and in an
// opacity mask's (the mask a level below the object that holds it); one level more is refused by
// the model, for its groups.
TEST(DocumentFile, GroupsNestedAsDeepAsTheModelTakesThemOpen) {
  for (const bool inMask : {false, true}) {
    for (const int depth : {host::doc::kMaxDepth, host::doc::kMaxDepth + 1}) {
      SCOPED_TRACE(std::string(inMask ? "in a mask, " : "") + std::to_string(depth) + " deep");
      DocumentHost h;
      const auto fill = [](Art& text) {
        host::text::InitTextArt(text, host::text::FrameKind::kArea, host::text::Orientation::kHorizontal);
        text.EditDetail().text.story.Insert(0, u"底の文字");
      };
      if (inMask) {
        // A path at the top, its mask a group below it, groups in that down to the text.
        auto mask = std::make_unique<Art>();
        mask->id = 1;
        Art* parent = mask.get();
        for (int level = 3; level < depth; ++level) {
          auto group = std::make_unique<Art>();
          group->id = static_cast<std::uint32_t>(level);
          group->parent = parent;
          parent->children.push_back(std::move(group));
          parent = parent->children.back().get();
        }
        auto text = std::make_unique<Art>();
        text->type = kTextFrameArt;
        fill(*text);
        text->id = 2;
        text->parent = parent;
        parent->children.push_back(std::move(text));
        h.doc.NewArt(kPathArt)->EditDetail().mask = std::move(mask);
      } else {
        Art* parent = nullptr;
        for (int level = 1; level < depth; ++level) parent = h.doc.NewArt(kGroupArt, kPlaceInsideOnTop, parent);
        fill(*h.doc.NewArt(kTextFrameArt, kPlaceInsideOnTop, parent));
      }
      const auto file = h.home.path() / "deep.svg";
      ASSERT_EQ(h.docs.Save(h.doc, file.string()), kNoErr);
      host::doc::Document* opened = nullptr;
      std::string why;
      std::unique_ptr<Document> whole;
      std::string wholeWhy;
      const bool readWhole = host::doc::FromJson(host::doc::ToJson(h.doc), &whole, &wholeWhy);
      if (depth == host::doc::kMaxDepth) {
        ASSERT_EQ(h.docs.Open(file.string(), &opened, &why), kNoErr) << why;
        EXPECT_EQ(host::doc::CanonicalJson(*opened), host::doc::CanonicalJson(h.doc));
        EXPECT_TRUE(readWhole) << wholeWhy;
      } else {
        EXPECT_EQ(h.docs.Open(file.string(), &opened, &why), kFileErr);
        EXPECT_NE(why.find("groups nested too deeply"), std::string::npos) << why;
        EXPECT_FALSE(readWhole);
        EXPECT_NE(wholeWhy.find("groups nested too deeply"), std::string::npos) << wholeWhy;
      }
    }
  }
}

TEST(DocumentFile, AFailedSaveLeavesTheOldFileAndTheDocumentAsTheyWere) {
  DocumentHost h;
  const auto file = h.home.path() / "doc.svg";
  ASSERT_EQ(h.docs.Save(h.doc, file.string()), kNoErr);
  const std::string before = ReadFile(file);
  h.doc.NewArt(kGroupArt);
  h.doc.modified = true;
  std::string why;
  EXPECT_EQ(h.docs.Save(h.doc, (h.home.path() / "missing" / "doc.svg").string(), &why), kFileErr);
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(h.doc.modified);
  EXPECT_EQ(h.doc.filePath, file.string());
  EXPECT_EQ(ReadFile(file), before);
}

}  // namespace
