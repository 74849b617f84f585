// Undo steps, document settings, artboards and named colours of the stand-in host's documents.
#include <gtest/gtest.h>

#include "platform/suites/art.h"
#include "platform/suites/artboard.h"
#include "platform/suites/document.h"
#include "platform/suites/path.h"
#include "platform/suites/swatch.h"
#include "platform/suites/tag.h"
#include "platform/suites/undo.h"
#include "tests/support/doc_fixture.h"

namespace {

using testing_support::DocumentHost;

TEST(DocumentUndo, TheLastStepIsUndoneAsAWholeAndHandlesSurvive) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* tags = h.Suite<AITagSuite>();
  auto* undo = h.Suite<AIUndoSuite>();
  AIArtHandle kept = nullptr;
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &kept), kNoErr);
  h.docs.CloseSteps();  // the end of one message to the plug-in

  // The next message: the undo text may come before or after its changes.
  ASSERT_EQ(undo->SetUndoText(u"バーコードQAVI7: JAN13", u"redo"), kNoErr);
  AIArtHandle made = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, kept, &made), kNoErr);
  ASSERT_EQ(tags->SetTag(kept, "VKT_pvdla_Barcode", kTagString, "Parent"), kNoErr);
  h.docs.CloseSteps();
  std::int32_t past = 0;
  ASSERT_EQ(undo->CountTransactions(&past), kNoErr);
  EXPECT_EQ(past, 2);

  ASSERT_TRUE(h.docs.UndoLastStep(h.doc));
  EXPECT_TRUE(art->ValidArt(kept)) << "a handle stays valid across undo";
  EXPECT_FALSE(art->ValidArt(made));
  std::string value;
  EXPECT_EQ(tags->GetTag(kept, "VKT_pvdla_Barcode", kTagString, &value), kTagNotFoundErr);
  EXPECT_GE(h.app.journal.Find("undo.last バーコードQAVI7: JAN13"), 0);

  // Ids of undone objects are not given out again.
  AIArtHandle again = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, kept, &again), kNoErr);
  EXPECT_NE(again, made);
  EXPECT_FALSE(art->ValidArt(made));
}

TEST(DocumentUndo, UndoChangesRevertsOnlyTheOpenStep) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  auto* undo = h.Suite<AIUndoSuite>();
  AIArtHandle first = nullptr, second = nullptr;
  ASSERT_EQ(undo->UndoChanges(), kNoErr) << "nothing changed yet";
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &first), kNoErr);
  h.docs.CloseSteps();
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &second), kNoErr);
  ASSERT_EQ(undo->UndoChanges(), kNoErr);
  EXPECT_TRUE(art->ValidArt(first));
  EXPECT_FALSE(art->ValidArt(second));
  EXPECT_GE(h.app.journal.Find("undo.changes"), 0);
  EXPECT_EQ(h.docs.PastSteps(h.doc), 1u);
}

TEST(DocumentUndo, ARefusedChangeOpensNoStepAndLeavesTheDocumentUnmodified) {
  DocumentHost h;
  auto* art = h.Suite<AIArtSuite>();
  AIArtHandle path = nullptr, group = nullptr, refused = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &path), kNoErr);
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group), kNoErr);
  h.docs.CloseSteps();
  h.doc.modified = false;
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, path, &refused), kBadParameterErr);
  EXPECT_EQ(art->DuplicateArt(group, kPlaceInsideOnTop, path, &refused), kBadParameterErr);
  EXPECT_EQ(art->ReorderArt(group, kPlaceInsideOnTop, group), kBadParameterErr);
  h.docs.CloseSteps();
  EXPECT_EQ(h.docs.PastSteps(h.doc), 1u);
  EXPECT_FALSE(h.doc.modified);
}

TEST(DocumentSettings, PixelGridModelUnitsViewAndModifiedFlag) {
  DocumentHost h;
  auto* doc = h.Suite<AIDocumentSuite>();
  std::int16_t model = -1, units = -1;
  ASSERT_EQ(doc->GetDocumentColorModel(&model), kNoErr);
  EXPECT_EQ(model, kDocCMYKColorModel);
  AIBoolean grid = 1, modified = 1;
  ASSERT_EQ(doc->GetAlignToPixelGrid(&grid), kNoErr);
  EXPECT_FALSE(grid);
  ASSERT_EQ(doc->GetDocumentModified(&modified), kNoErr);
  EXPECT_FALSE(modified);
  ASSERT_EQ(doc->SetAlignToPixelGrid(1), kNoErr);
  ASSERT_EQ(doc->GetAlignToPixelGrid(&grid), kNoErr);
  EXPECT_TRUE(grid);
  ASSERT_EQ(doc->GetDocumentModified(&modified), kNoErr);
  EXPECT_TRUE(modified);
  EXPECT_EQ(doc->SetDocumentRulerUnits(42), kBadParameterErr);
  ASSERT_EQ(doc->GetDocumentRulerUnits(&units), kNoErr);
  EXPECT_EQ(units, kMillimetersUnits);
  ASSERT_EQ(doc->RedrawDocument(), kNoErr);
  EXPECT_EQ(h.doc.redrawCount, 1);

  h.docs.Close(h.doc);
  AIDocumentHandle none = nullptr;
  EXPECT_EQ(doc->GetDocument(&none), kNoDocumentErr);
  EXPECT_EQ(doc->GetDocumentColorModel(&model), kNoDocumentErr);
}

TEST(DocumentArtboards, HaveNamesAnActiveIndexAndALimit) {
  DocumentHost h;
  auto* boards = h.Suite<AIArtboardSuite>();
  h.doc.content().artboardLimit = 2;
  std::int32_t index = -1;
  ASSERT_EQ(boards->AddArtboard({600, 842, 1195, 0}, "Page 2", &index), kNoErr);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(boards->AddArtboard({1200, 842, 1795, 0}, "Page 3", &index), kArtboardLimitErr);
  EXPECT_EQ(boards->AddArtboard({10, 0, 5, 10}, "upside down", &index), kBadParameterErr);
  ASSERT_EQ(boards->SetActiveArtboard(1), kNoErr);
  std::string name;
  ASSERT_EQ(boards->GetArtboardName(1, &name), kNoErr);
  EXPECT_EQ(name, "Page 2");
  ASSERT_EQ(boards->DeleteArtboard(1), kNoErr);
  std::int32_t active = -1;
  ASSERT_EQ(boards->GetActiveArtboard(&active), kNoErr);
  EXPECT_EQ(active, 0);
  EXPECT_EQ(boards->DeleteArtboard(0), kBadParameterErr) << "the last artboard stays";
}

TEST(DocumentColors, SpotColoursAndSwatchesAreFoundByName) {
  DocumentHost h;
  auto* custom = h.Suite<AICustomColorSuite>();
  auto* swatches = h.Suite<AISwatchListSuite>();
  auto* art = h.Suite<AIArtSuite>();
  auto* styles = h.Suite<AIPathStyleSuite>();
  AICustomColorHandle spot = nullptr;
  EXPECT_EQ(custom->GetCustomColorByName("DIC 156", &spot), kNameNotFoundErr);
  AICustomColor def;
  def.kind = kCustomFourColor;
  def.f = {0, 0.8, 1, 0};
  ASSERT_EQ(custom->NewCustomColor(def, "DIC 156", &spot), kNoErr);
  EXPECT_EQ(custom->NewCustomColor(def, "DIC 156", &spot), kBadParameterErr) << "names are unique";
  ASSERT_EQ(custom->GetCustomColorByName("DIC 156", &spot), kNoErr);

  AISwatchListRef list = nullptr;
  ASSERT_EQ(swatches->GetSwatchList(nullptr, &list), kNoErr);
  AISwatchRef sw = nullptr;
  EXPECT_EQ(swatches->GetSwatchByName(list, "DIC 156", &sw), kNameNotFoundErr);
  ASSERT_EQ(swatches->InsertNthSwatch(list, -1, &sw), kNoErr);
  ASSERT_EQ(swatches->SetSwatchName(sw, "DIC 156"), kNoErr);
  AIColor color;
  color.kind = kCustomColor;
  color.c = {spot, 0.25};
  ASSERT_EQ(swatches->SetSwatchColor(sw, color), kNoErr);
  AISwatchRef found = nullptr;
  ASSERT_EQ(swatches->GetSwatchByName(list, "DIC 156", &found), kNoErr);
  EXPECT_EQ(swatches->CountSwatches(list), 1);

  // A path painted with the spot colour keeps it by name.
  AIArtHandle path = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, nullptr, &path), kNoErr);
  AIPathStyle style;
  style.fill.color = color;
  ASSERT_EQ(styles->SetPathStyle(path, style), kNoErr);
  EXPECT_EQ(h.Art(path)->style.fillColor, host::doc::Color::Spot("DIC 156", 0.25));
  AIPathStyle back;
  ASSERT_EQ(styles->GetPathStyle(path, &back), kNoErr);
  EXPECT_EQ(back.fill.color.kind, kCustomColor);
  EXPECT_EQ(back.fill.color.c.color, spot);
  AIColor stale = color;
  stale.c.color = reinterpret_cast<AICustomColorHandle>(std::uintptr_t{12345});
  style.fill.color = stale;
  EXPECT_EQ(styles->SetPathStyle(path, style), kBadParameterErr);
}

}  // namespace
