// Text frames in documents through the text suites: OCR-B digits under an EAN-13, threads, save and
// open, outlines, the font suite's metrics.
#include <gtest/gtest.h>
#include <zint.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "host/doc/persist.h"
#include "host/render/render.h"
#include "host/text/layout.h"
#include "platform/suites/art.h"
#include "platform/suites/expand.h"
#include "platform/suites/font.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/render_decode.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

using host::doc::Art;
using testing_support::DocumentHost;

constexpr double kMm = 72 / 25.4;

struct TextHost : DocumentHost {
  const AITextFrameSuite* frames = Suite<AITextFrameSuite>();
  const ATETextRangeSuite* ranges = Suite<ATETextRangeSuite>();
  const ATEStorySuite* stories = Suite<ATEStorySuite>();
  const AIFontSuite* fonts = Suite<AIFontSuite>();
  const AIArtSuite* art = Suite<AIArtSuite>();

  AIFontKey Font(const char* name) {
    AIFontKey key = nullptr;
    EXPECT_EQ(fonts->FindFont(name, &key), kNoErr) << name;
    return key;
  }
  // Sets the whole story of frame, with reflow held off as the module does.
  void SetText(AIArtHandle frame, std::u16string_view text, const ATECharFeatures& f) {
    ATETextRange r;
    ASSERT_EQ(frames->GetStoryRange(frame, &r), kNoErr);
    ASSERT_EQ(stories->SuspendReflow(frame), kNoErr);
    ASSERT_EQ(ranges->Replace(&r, text.data(), text.size()), kNoErr);
    ASSERT_EQ(ranges->SetLocalCharFeatures(r, f), kNoErr);
    ASSERT_EQ(stories->ResumeReflow(frame), kNoErr);
  }
  AIArtHandle Rectangle(double l, double t, double r, double b) {
    host::doc::Art* a = doc.NewArt(kPathArt);
    for (AIRealPoint p : {AIRealPoint{l, t}, {r, t}, {r, b}, {l, b}}) a->segments.push_back({p, p, p, 1});
    a->closed = true;
    return Handle(a);
  }
  // The document saved into file and opened again, as it was; null when it did not open.
  host::doc::Document* SaveAndOpen(const std::filesystem::path& file) {
    EXPECT_EQ(docs.Save(doc, file.string()), kNoErr);
    host::doc::Document* opened = nullptr;
    std::string why;
    EXPECT_EQ(docs.Open(file.string(), &opened, &why), kNoErr) << why;
    if (opened) {
      EXPECT_EQ(host::doc::CanonicalJson(*opened), host::doc::CanonicalJson(doc));
    }
    return opened;
  }
  // Two area frames side by side, not linked: 70 x 20 and 70 x 60.
  void TwoAreaFrames(AIArtHandle* first, AIArtHandle* second) {
    ASSERT_EQ(frames->NewInPathText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation,
                                    Rectangle(100, 500, 170, 480), first),
              kNoErr);
    ASSERT_EQ(frames->NewInPathText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation,
                                    Rectangle(200, 500, 270, 440), second),
              kNoErr);
  }
};

TEST(TextDocument, OcrBDigitsUnderAnEan13SitWhereTheFrameSaysAndExport) {
  TextHost h;
  auto ref = testing_support::ZintSymbol(BARCODE_EANX, "4901234567894");
  ASSERT_EQ(ref.width, 95);
  const double x0 = 40 * kMm, y0 = 200 * kMm, module = 0.33 * kMm;
  testing_support::DrawStandInBars(h.doc, ref.rows[0], module, 22.85 * kMm, {x0, y0});

  AIArtHandle frame = nullptr;
  ASSERT_EQ(h.frames->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation,
                                   {x0 + 95 * module / 2, y0 - 2.75 * kMm}, &frame),
            kNoErr);
  ATECharFeatures f;
  f.font = h.Font("OCRB-Regular");
  f.fontSize = 8.5;
  f.tracking = 60;
  h.SetText(frame, u"4901234567894", f);
  ATETextRange all;
  ASSERT_EQ(h.frames->GetStoryRange(frame, &all), kNoErr);
  ATEParaFeatures centred;
  centred.justification = kCenterJustify;
  ASSERT_EQ(h.ranges->SetLocalParaFeatures(all, centred), kNoErr);

  AIRealRect box;
  ASSERT_EQ(h.frames->GetLayoutBounds(frame, &box), kNoErr);
  EXPECT_NEAR((box.left + box.right) / 2, x0 + 95 * module / 2, 0.5) << "centred under the symbol";
  EXPECT_GT(box.left, x0);
  EXPECT_LT(box.right, x0 + 95 * module);
  AIRealRect artBounds;
  ASSERT_EQ(h.art->GetArtBounds(frame, &artBounds), kNoErr);
  EXPECT_EQ(artBounds, box) << "the art's bounds are the laid-out text's";

  // The page: the symbol still reads, and the digits' ink lies in the frame's box.
  auto found = testing_support::RenderAndDecode(h.doc, nullptr);
  bool read = false;
  for (auto& d : found) read |= d.format == "EAN-13" && d.text == "4901234567894";
  EXPECT_TRUE(read);
  const double dpi = 288, px = 72 / dpi;
  const AIRealRect area{box.left - 6, box.top + 6, box.right + 6, box.bottom - 6};
  auto image = host::render::RenderGray(h.doc, h.Art(frame), area, dpi);
  AIRealRect ink{1e9, -1e9, -1e9, 1e9};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y) < 128) {
        double hh = area.left + (x + 0.5) * px, v = area.top - (y + 0.5) * px;
        ink = {std::min(ink.left, hh), std::max(ink.top, v), std::max(ink.right, hh), std::min(ink.bottom, v)};
      }
  AIReal digit = 0;
  ASSERT_EQ(h.fonts->GetGlyphHeight(*f.font, U'0', &digit), kNoErr);
  EXPECT_NEAR(ink.bottom, y0 - 2.75 * kMm, 2 * px) << "on the baseline";
  EXPECT_NEAR(ink.top, y0 - 2.75 * kMm + digit * 8.5, 2 * px);
  EXPECT_GE(ink.left, box.left - px);
  EXPECT_LE(ink.right, box.right + px);
  EXPECT_LT(ink.top, y0) << "below the bars";
  const testing_support::TempDir folder;  // its own: test runs side by side write no file of each other's
  const auto png = folder.path() / "ean13.png";
  std::string why;
  ASSERT_TRUE(host::render::ExportPng(h.doc, png.string(), 150, &why)) << why;
}

TEST(TextDocument, AreaTextOverflowsUntilLinkedToASecondFrame) {
  TextHost h;
  AIArtHandle first = nullptr, second = nullptr;
  h.TwoAreaFrames(&first, &second);
  ASSERT_FALSE(HasFatalFailure());
  ATECharFeatures f;
  f.font = h.Font("OCRB-Regular");
  f.fontSize = 10;
  h.SetText(first, u"1111 2222 3333 4444 5555", f);
  AIBoolean overflow = 0;
  ASSERT_EQ(h.frames->HasOverflow(first, &overflow), kNoErr);
  EXPECT_TRUE(overflow);
  std::vector<std::u16string> lines;
  ASSERT_EQ(h.frames->GetLineTexts(first, &lines), kNoErr);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"1111 2222 "}));

  ASSERT_EQ(h.frames->Link(first, second), kNoErr);
  ASSERT_EQ(h.frames->HasOverflow(first, &overflow), kNoErr);
  EXPECT_FALSE(overflow);
  ASSERT_EQ(h.frames->GetLineTexts(second, &lines), kNoErr);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"3333 4444 ", u"5555"}));
  std::int32_t index = -1;
  AIBoolean linked = 0;
  ASSERT_EQ(h.frames->GetFrameIndex(second, &index), kNoErr);
  ASSERT_EQ(h.frames->PartOfLinkedText(second, &linked), kNoErr);
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(linked);
  std::vector<AIArtHandle> thread;
  ASSERT_EQ(h.frames->GetThreadFrames(second, &thread), kNoErr);
  EXPECT_EQ(thread, (std::vector<AIArtHandle>{first, second}));
  // A range through the second frame is the story's.
  ATETextRange r;
  ASSERT_EQ(h.frames->GetStoryRange(second, &r), kNoErr);
  std::u16string text;
  ASSERT_EQ(h.ranges->GetContents(r, &text), kNoErr);
  EXPECT_EQ(text, u"1111 2222 3333 4444 5555");

  // Saved and opened, the thread lays out as before.
  host::doc::Document* opened = h.SaveAndOpen(h.home.path() / "thread.svg");
  ASSERT_NE(opened, nullptr);
  AIArtHandle again = h.docs.Handle(*opened, *opened->Find(h.Art(second)->id));
  ASSERT_EQ(h.frames->GetLineTexts(again, &lines), kNoErr);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"3333 4444 ", u"5555"}));

  // When the first frame goes, the story stays with the frame that is left.
  ASSERT_EQ(h.art->DisposeArt(first), kNoErr);
  ASSERT_EQ(h.frames->GetFrameIndex(second, &index), kNoErr);
  EXPECT_EQ(index, 0);
  ASSERT_EQ(h.frames->GetStoryRange(second, &r), kNoErr);
  ASSERT_EQ(h.ranges->GetContents(r, &text), kNoErr);
  EXPECT_EQ(text, u"1111 2222 3333 4444 5555");
  ASSERT_EQ(h.frames->GetLineTexts(second, &lines), kNoErr);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"1111 2222 ", u"3333 4444 ", u"5555"}));
}

// A file holding doc's model as the host writes it, without the checks of the host's save: what a
// file of another making may hold. edit changes the model's JSON first.
void WriteModelAsIs(const host::doc::Document& doc, const std::filesystem::path& file,
                    const std::function<void(nlohmann::json&)>& edit = {}) {
  nlohmann::json model = host::doc::ToJson(doc);
  if (edit) edit(model);
  std::ofstream(file, std::ios::binary) << "<svg xmlns=\"http://www.w3.org/2000/svg\"><metadata><qavi:document "
                                           "xmlns:qavi=\"urn:qavi7:document\">"
                                        << model.dump() << "</qavi:document></metadata></svg>\n";
}

// A thread as long as a document's file holds (1,024 frames; path text of 32,767 points in all)
// saves and opens as it was. One frame more, or a frame whose points pass the bound: the link
// refuses it; a model that holds it all the same is not saved (the file is left as it was); and a
// file that holds it does not open, whether the first frame's story lists every frame of the
// thread (as the host writes it) or its own frame only. Path text is not made along a path of more
// points than that.
TEST(TextDocument, AThreadAtTheBoundRoundTripsAndPastItIsNeitherLinkedNorSavedNorOpened) {
  struct Row {
    const char* name;
    std::vector<std::size_t> points;  // of each frame of the thread; 0: an area frame
    std::size_t extraPoints;          // of the frame linked past the bound
    const char* saveRefused;
    const char* readRefused;     // the file as the host writes it
    const char* ownFrameRefused;  // the file with the first frame's story holding its own frame only
  };
  const std::size_t half = host::text::kMaxPathPoints / 2;
  const Row rows[] = {
      {"frames", std::vector<std::size_t>(host::text::kMaxThreadFrames, 0), 0, "more than 1024 frames",
       "too many entries: frames", "too many entries: thread"},
      {"path points", {half + 1, host::text::kMaxPathPoints - half - 1}, 2, "more than 32767 path points",
       "too many path points", "more than 32767 path points"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TextHost h;
    // An area frame, or path text along a path of that many corners.
    auto frame = [&h](std::size_t points) {
      AIArtHandle made = nullptr;
      if (points == 0) {
        EXPECT_EQ(h.frames->NewInPathText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation,
                                          h.Rectangle(100, 500, 170, 480), &made),
                  kNoErr);
        return made;
      }
      Art* path = h.doc.NewArt(kPathArt);
      for (std::size_t i = 0; i < points; ++i) {
        const AIRealPoint p{static_cast<double>(i % 500), static_cast<double>(i / 500)};
        path->segments.push_back({p, p, p, 1});
      }
      EXPECT_EQ(h.frames->NewOnPathText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation, h.Handle(path), &made),
                kNoErr);
      return made;
    };
    std::vector<AIArtHandle> thread;
    for (std::size_t points : row.points) thread.push_back(frame(points));
    h.SetText(thread[0], u"threaded", ATECharFeatures{});
    for (std::size_t i = 1; i < thread.size(); ++i) ASSERT_EQ(h.frames->Link(thread[0], thread[i]), kNoErr) << i;
    const AIArtHandle extra = frame(row.extraPoints);
    EXPECT_EQ(h.frames->Link(thread[0], extra), kBadParameterErr);
    std::vector<AIArtHandle> linked;
    ASSERT_EQ(h.frames->GetThreadFrames(thread[0], &linked), kNoErr);
    EXPECT_EQ(linked, thread);
    EXPECT_EQ(h.Art(extra)->Detail().text.threadHead, 0u);

    const auto file = h.home.path() / "thread.svg";
    ASSERT_NE(h.SaveAndOpen(file), nullptr);

    // The extra frame put into the thread by hand.
    Art* head = h.Art(thread[0]);
    head->EditDetail().text.thread.push_back(h.Art(extra)->id);
    h.Art(extra)->EditDetail().text.threadHead = head->id;
    const auto bytes = [](const std::filesystem::path& p) {
      std::ifstream in(p, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string saved = bytes(file);
    std::string why;
    EXPECT_EQ(h.docs.Save(h.doc, file.string(), &why), kFileErr);
    EXPECT_NE(why.find(row.saveRefused), std::string::npos) << why;
    EXPECT_EQ(bytes(file), saved) << "the file is left as it was";

    const auto past = h.home.path() / "past.svg";
    const std::pair<const char*, std::function<void(nlohmann::json&)>> files[] = {
        {row.readRefused, {}},
        {row.ownFrameRefused, [](nlohmann::json& model) {
           for (auto& art : model["layers"][0]["children"])
             if (art.contains("text") && !art["text"]["thread"].empty()) {
               auto& frames = art["text"]["story"]["frames"];
               frames.erase(frames.begin() + 1, frames.end());
             }
         }},
    };
    for (const auto& [reason, edit] : files) {
      WriteModelAsIs(h.doc, past, edit);
      std::unique_ptr<host::doc::Document> doc;
      EXPECT_FALSE(host::doc::ReadDocumentFile(past.string(), &doc, &why));
      EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
  }
  // 2,100 curves, each followed in 16 straight pieces: 33,585 points.
  TextHost h;
  Art* path = h.doc.NewArt(kPathArt);
  for (int i = 0; i < 2100; ++i) {
    const double x = i;
    path->segments.push_back({{x, 0}, {x - 0.5, 1}, {x + 0.5, -1}, 0});
  }
  AIArtHandle made = nullptr;
  EXPECT_EQ(h.frames->NewOnPathText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation, h.Handle(path), &made),
            kBadParameterErr);
  EXPECT_EQ(made, nullptr);
}

// What a text-width fitting does between its measurements: queries of a thread, and attribute
// changes that change nothing, keep the story's layout; only a real change lays it out again.
TEST(TextDocument, QueriesAndUnchangedAttributesKeepTheLayout) {
  TextHost h;
  AIArtHandle first = nullptr, second = nullptr;
  h.TwoAreaFrames(&first, &second);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(h.frames->Link(first, second), kNoErr);
  ATECharFeatures f;
  f.font = h.Font("OCRB-Regular");
  f.fontSize = 10;
  f.tracking = 20;
  h.SetText(first, u"1111 2222 3333 4444 5555", f);
  std::vector<std::u16string> lines;
  ASSERT_EQ(h.frames->GetLineTexts(first, &lines), kNoErr);
  const std::uint64_t laidOut = host::text::LayoutsMade();
  AITextOrientation orientation;
  AIBoolean flag = 0;
  std::int32_t index = 0;
  AIRealRect bounds;
  ATETextRange r;
  for (AIArtHandle frame : {first, second}) {
    ASSERT_EQ(h.frames->GetOrientation(frame, &orientation), kNoErr);
    ASSERT_EQ(h.frames->PartOfLinkedText(frame, &flag), kNoErr);
    ASSERT_EQ(h.frames->GetFrameIndex(frame, &index), kNoErr);
    ASSERT_EQ(h.frames->HasOverflow(frame, &flag), kNoErr);
    ASSERT_EQ(h.frames->GetLayoutBounds(frame, &bounds), kNoErr);
    ASSERT_EQ(h.frames->GetLineTexts(frame, &lines), kNoErr);
    ASSERT_EQ(h.frames->GetStoryRange(frame, &r), kNoErr);
  }
  ATECharFeatures same;
  same.tracking = 20;
  ASSERT_EQ(h.ranges->SetLocalCharFeatures(r, same), kNoErr);
  ASSERT_EQ(h.frames->GetLineTexts(second, &lines), kNoErr);
  EXPECT_EQ(host::text::LayoutsMade(), laidOut);
  same.tracking = 30;
  ASSERT_EQ(h.ranges->SetLocalCharFeatures(r, same), kNoErr);
  ASSERT_EQ(h.frames->GetLineTexts(second, &lines), kNoErr);
  EXPECT_EQ(host::text::LayoutsMade(), laidOut + 1);
}

TEST(TextDocument, FeaturesOfARangeAndTheirCommonValues) {
  TextHost h;
  AIArtHandle frame = nullptr;
  ASSERT_EQ(h.frames->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation, {10, 10}, &frame), kNoErr);
  ATECharFeatures f;
  f.font = h.Font("IPAGothic");
  f.fontSize = 12;
  f.fillColor = AIColor{};
  f.fillColor->kind = kFourColor;
  f.fillColor->f = {0, 1, 1, 0};
  h.SetText(frame, u"組版QAVI7", f);
  ATETextRange tail{frame, 2, 7};
  ATECharFeatures wide;
  wide.horizontalScale = 1.5;
  wide.tracking = 100;
  ASSERT_EQ(h.ranges->SetLocalCharFeatures(tail, wide), kNoErr);
  std::vector<ATETextRun> runs;
  ASSERT_EQ(h.ranges->GetRuns({frame, 0, 7}, &runs), kNoErr);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].features.horizontalScale, 1.5);
  EXPECT_EQ(runs[1].features.font, h.Font("IPAGothic"));
  ATECharFeatures common;
  ASSERT_EQ(h.ranges->GetCharFeatures({frame, 0, 7}, &common), kNoErr);
  EXPECT_FALSE(common.horizontalScale) << "differs across the range";
  EXPECT_EQ(common.fontSize, 12);
  ASSERT_TRUE(common.fillColor);
  EXPECT_EQ(common.fillColor->kind, kFourColor);
  EXPECT_EQ(common.fillColor->f.magenta, 1);
  ATETextRange outside{frame, 3, 99};
  EXPECT_EQ(h.ranges->SetLocalCharFeatures(outside, wide), kBadParameterErr);
  EXPECT_EQ(h.stories->ResumeReflow(frame), kBadParameterErr) << "no suspension to end";
}

TEST(TextDocument, OutlinesKeepTheFramesTagsAndPlace) {
  TextHost h;
  const AITagSuite* tags = h.Suite<AITagSuite>();
  AIArtHandle frame = nullptr;
  ASSERT_EQ(h.frames->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation, {50, 50}, &frame), kNoErr);
  ATECharFeatures f;
  f.font = h.Font("OCRB-Regular");
  f.fontSize = 20;
  h.SetText(frame, u"0 8", f);
  ASSERT_EQ(tags->SetTag(frame, "VKT_pvdla_Barcode", kTagString, ""), kNoErr);
  AIRealRect before;
  ASSERT_EQ(h.art->GetArtBounds(frame, &before), kNoErr);
  AIArtHandle group = nullptr;
  ASSERT_EQ(h.frames->CreateOutline(frame, &group), kNoErr);
  EXPECT_FALSE(h.art->ValidArt(frame));
  Art* g = h.Art(group);
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->FindTag("VKT_pvdla_Barcode"));
  ASSERT_EQ(g->children.size(), 2u) << "one compound path per character with ink";
  EXPECT_EQ(g->children[0]->type, kCompoundPathArt);
  EXPECT_EQ(g->children[0]->children.size(), 2u) << "the zero's outer edge and counter";
  EXPECT_EQ(g->children[1]->children.size(), 3u) << "the eight's edge and two counters";
  AIRealRect after;
  ASSERT_EQ(h.art->GetArtBounds(group, &after), kNoErr);
  EXPECT_GE(after.left, before.left - 0.5);
  EXPECT_LE(after.right, before.right + 0.5);
  EXPECT_NEAR(after.bottom, 50, 0.5) << "on the baseline";

  // Expanding a group outlines the text frames inside it, as the symbol builder asks.
  const AIExpandSuite* expand = h.Suite<AIExpandSuite>();
  AIArtHandle symbol = nullptr, digits = nullptr;
  ASSERT_EQ(h.art->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &symbol), kNoErr);
  ASSERT_EQ(h.frames->NewPointText(kPlaceInsideOnTop, symbol, kHorizontalTextOrientation, {0, 0}, &digits), kNoErr);
  h.SetText(digits, u"12", f);
  ASSERT_EQ(expand->Expand(symbol, kExpandText, 1), kNoErr);
  EXPECT_FALSE(h.art->ValidArt(digits));
  ASSERT_EQ(h.Art(symbol)->children.size(), 1u);
  EXPECT_EQ(h.Art(symbol)->children[0]->type, kGroupArt);
  EXPECT_EQ(h.Art(symbol)->children[0]->children.size(), 2u);
}

TEST(TextDocument, FontSuiteDefaultsAndMetrics) {
  TextHost h;
  AIFontKey digits = nullptr;
  ASSERT_EQ(h.fonts->GetDefaultFont(0, &digits), kNoErr);
  std::string name;
  ASSERT_EQ(h.fonts->GetFontName(digits, &name), kNoErr);
  EXPECT_EQ(name, "OCRB-Regular");
  AIReal ascent = 0, descent = 0, height = 0;
  ASSERT_EQ(h.fonts->GetFontMetrics(digits, &ascent, &descent), kNoErr);
  EXPECT_GT(ascent, 0);
  EXPECT_GT(descent, 0);
  EXPECT_EQ(h.fonts->GetGlyphHeight(digits, U'組', &height), FourCC("!Gly"));
  EXPECT_EQ(h.fonts->GetGlyphHeight(h.Font("IPAGothic"), U'組', &height), kNoErr);
  AIFontKey none = nullptr;
  EXPECT_EQ(h.fonts->FindFont("NoSuchFont-Regular", &none), kNotFoundErr);
  EXPECT_EQ(h.fonts->GetDefaultFont(7, &none), kBadParameterErr);
}

}  // namespace
