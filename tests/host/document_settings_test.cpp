// Document settings the data merge reads: the artboard limit of the host's version, the canvas,
// the bleed, the page tiling's imageable area, the guides switch and the cloud flag.
#include <gtest/gtest.h>

#include "host/doc/persist.h"
#include "platform/suites/artboard.h"
#include "platform/suites/document.h"
#include "tests/support/doc_fixture.h"

namespace document_settings_test {

using testing_support::DocumentHost;

TEST(DocumentCanvas, TheArtboardLimitComesFromTheHostVersion) {
  EXPECT_EQ(kArtboardLimitErr, FourCC("LxME"));
  struct Row {
    std::int32_t major;
    std::int32_t limit;
  };
  for (const Row r : {Row{21, 100}, Row{22, 1000}, Row{31, 1000}}) {
    DocumentHost h;
    h.app.SetMajorVersion(r.major);
    auto* boards = h.Suite<AIArtboardSuite>();
    std::int32_t limit = 0;
    ASSERT_EQ(boards->GetArtboardLimit(&limit), kNoErr);
    EXPECT_EQ(limit, r.limit);
    std::int32_t index = -1;
    for (std::int32_t n = 1; n < r.limit; ++n)
      ASSERT_EQ(boards->AddArtboard({0, 100, 100, 0}, nullptr, &index), kNoErr) << r.major << " " << n;
    EXPECT_EQ(index, r.limit - 1);
    EXPECT_EQ(boards->AddArtboard({0, 100, 100, 0}, nullptr, &index), kArtboardLimitErr) << r.major;
    EXPECT_EQ(h.doc.content().artboards.size(), static_cast<std::size_t>(r.limit));
  }
}

TEST(DocumentCanvas, AFileWithTheOldArtboardLimitKeyOpensUnderTheHostsLimit) {
  DocumentHost h;
  h.app.SetMajorVersion(21);
  // Saved by a host that allowed 1000, with 150 artboards: it opens; no artboard can be added.
  auto j = host::doc::ToJson(h.doc);
  ASSERT_EQ(j["artboardLimit"], 1000);
  for (int n = 1; n < 150; ++n) j["artboards"].push_back({{"rect", {0, 100, 100, 0}}, {"name", "b"}});
  std::unique_ptr<host::doc::Document> doc;
  std::string why;
  ASSERT_TRUE(host::doc::FromJson(j, &doc, &why)) << why;
  EXPECT_EQ(doc->content().artboards.size(), 150u);
  host::doc::Document& opened = h.docs.Adopt(std::move(doc));
  auto* boards = h.Suite<AIArtboardSuite>();
  std::int32_t index = -1;
  EXPECT_EQ(boards->AddArtboard({0, 100, 100, 0}, nullptr, &index), kArtboardLimitErr);
  // The key stays as the file had it, so that the file saves again as it was.
  EXPECT_EQ(host::doc::ToJson(opened)["artboardLimit"], 1000);
  // A file without the key (and without canvas and bleed) opens too.
  j.erase("artboardLimit");
  j.erase("canvas");
  j.erase("bleed");
  ASSERT_TRUE(host::doc::FromJson(j, &doc, &why)) << why;
  EXPECT_EQ(doc->content().canvas, (AIRealRect{-8191.5, 8191.5, 8191.5, -8191.5}));
}

TEST(DocumentCanvas, CanvasBleedImageableAreaGuidesAndCloudReadBackAsConfigured) {
  DocumentHost h;
  auto* document = h.Suite<AIDocumentSuite>();
  auto* views = h.Suite<AIDocumentViewSuite>();
  AIRealRect r;
  ASSERT_EQ(document->GetDocumentMaxArtboardBounds(&r), kNoErr);
  EXPECT_EQ(r, (AIRealRect{-8191.5, 8191.5, 8191.5, -8191.5}));
  h.doc.content().canvas = {-2000, 3000, 4000, -1000};
  ASSERT_EQ(document->GetDocumentMaxArtboardBounds(&r), kNoErr);
  EXPECT_EQ(r, (AIRealRect{-2000, 3000, 4000, -1000}));

  ASSERT_EQ(document->GetDocumentBleeds(&r), kNoErr);
  EXPECT_EQ(r, AIRealRect{});
  ASSERT_EQ(document->SetDocumentBleeds({3, 4, 5, 6}), kNoErr);
  EXPECT_EQ(document->SetDocumentBleeds({-1, 0, 0, 0}), kBadParameterErr);
  ASSERT_EQ(document->GetDocumentBleeds(&r), kNoErr);
  EXPECT_EQ(r, (AIRealRect{3, 4, 5, 6}));
  // Saved and opened with the document; undone as a setting.
  std::unique_ptr<host::doc::Document> copy;
  std::string why;
  ASSERT_TRUE(host::doc::FromJson(host::doc::ToJson(h.doc), &copy, &why)) << why;
  EXPECT_EQ(copy->content().bleed, (AIRealRect{3, 4, 5, 6}));
  EXPECT_EQ(copy->content().canvas, (AIRealRect{-2000, 3000, 4000, -1000}));
  ASSERT_TRUE(h.docs.UndoLastStep(h.doc));
  EXPECT_EQ(h.doc.content().bleed, AIRealRect{});

  AIDocumentViewHandle view = nullptr;
  ASSERT_EQ(views->GetNthDocumentView(0, &view), kNoErr);
  ASSERT_EQ(views->GetPageTilingImageableArea(view, &r), kNoErr);
  EXPECT_EQ(r, h.doc.content().artboards[0].rect) << "without a page tiling: the artboard";
  h.doc.imageableArea = AIRealRect{12, 830, 583, 12};
  ASSERT_EQ(views->GetPageTilingImageableArea(view, &r), kNoErr);
  EXPECT_EQ(r, (AIRealRect{12, 830, 583, 12}));

  AIBoolean shown = 0;
  ASSERT_EQ(views->GetShowGuides(view, &shown), kNoErr);
  EXPECT_TRUE(shown);
  ASSERT_EQ(views->SetShowGuides(view, false), kNoErr);
  ASSERT_EQ(views->GetShowGuides(view, &shown), kNoErr);
  EXPECT_FALSE(shown);
  EXPECT_GE(h.app.journal.Find("view.guides off"), 0);

  AIBoolean cloud = 1;
  ASSERT_EQ(document->IsCloudDocument(&cloud), kNoErr);
  EXPECT_FALSE(cloud);
  h.doc.cloud = true;
  ASSERT_EQ(document->IsCloudDocument(&cloud), kNoErr);
  EXPECT_TRUE(cloud);
}

}  // namespace document_settings_test
