// The barcode controller base in a started module: the Create button and its caption, live
// changes, selection changes (live off, the data-edit flag, a data-merge run) and presets from the
// flyout, with a stand-in symbology and panel.
#include <gtest/gtest.h>

#include "plugin/ui/panels.h"
#include "plugin/presets/preset_store.h"
#include "tests/barcode/barcode_ctrlr_support.h"

namespace {

using ctrlr_test::CtrlrTest;
using ctrlr_test::gBuilds;
using ctrlr_test::gRefreshes;

// Writes the selected flag for on and 0 for off, so the same helper both adds a group to the
// selection and takes it out.
void Select(AIArtHandle group, bool on = true) {
  ASSERT_EQ(HostSuite<AIArtSuite>()->SetArtUserAttr(group, kArtSelected, on ? kArtSelected : 0), kNoErr);
}
void DeselectAll() { ASSERT_EQ(HostSuite<AIMatchingArtSuite>()->DeselectAll(), kNoErr); }

// The first press makes a symbol, selects it and switches the caption from 作成 to 再生; the second
// press rebuilds that symbol rather than adding one, so builds reach 2 while the symbol count
// stays 1.
TEST_F(CtrlrTest, CreateTwiceGivesOneSymbolRegeneratedInPlace) {
  EXPECT_EQ(Caption(), "作成");
  ASSERT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  EXPECT_EQ(Caption(), "再生");
  EXPECT_EQ(ctrlr().existing, 1);
  const AIArtHandle first = SelectedSymbol();
  ASSERT_NE(first, nullptr) << "a new symbol is selected";

  ASSERT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  EXPECT_EQ(gBuilds, 2);
  EXPECT_EQ(SymbolCount(), 1) << "regenerated in place, not a second symbol";
  // The old handle going invalid shows the rebuild replaces the art object instead of editing it.
  EXPECT_FALSE(HostSuite<AIArtSuite>()->ValidArt(first));
  EXPECT_NE(SelectedSymbol(), nullptr);
  EXPECT_EQ(Caption(), "再生");
  EXPECT_TRUE(app().user.Shown().empty());
}

// With two symbols selected there is no single symbol to rebuild, so the press draws nothing,
// raises no alert and resets existing and the caption to 作成.
TEST_F(CtrlrTest, RegenerateWithTwoSymbolsSelectedDrawsNothingAndTurnsBackToCreate) {
  ASSERT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  const AIArtHandle first = SelectedSymbol();
  // Without this reset the second press would rebuild the first symbol instead of making a second.
  ctrlr().existing = 0;  // the caption read "作成" when the second was made
  ASSERT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  ASSERT_EQ(SymbolCount(), 2);
  // The second symbol is already selected after its creation; adding the first makes two selected.
  Select(first);
  ASSERT_EQ(Caption(), "再生");

  ASSERT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  EXPECT_EQ(gBuilds, 2) << "nothing drawn";
  EXPECT_EQ(SymbolCount(), 2);
  EXPECT_TRUE(app().user.Shown().empty()) << "no alert";
  EXPECT_EQ(ctrlr().existing, 0);
  EXPECT_EQ(Caption(), "作成");

  // The next press makes a new symbol.
  ASSERT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  // Because existing went back to 0, this press creates rather than regenerates.
  EXPECT_EQ(SymbolCount(), 3);
}

// An argument of 0 is the live path: with no selected symbol it builds nothing and the caption
// stays 作成.
TEST_F(CtrlrTest, ALiveChangeWithoutASelectedSymbolDrawsNothing) {
  ASSERT_EQ(ctrlr().CreateOrUpdate(0), kNoErr);
  EXPECT_EQ(gBuilds, 0);
  EXPECT_EQ(SymbolCount(), 0);
  EXPECT_EQ(Caption(), "作成");
}

// For each live value, deselecting and reselecting reloads the block from the symbol, overwriting
// the edits made while nothing was selected, and costs exactly one refresh.
TEST_F(CtrlrTest, SelectionReadsTheSymbolWhetherLiveIsOnOrOff) {
  ASSERT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  const AIArtHandle symbol = SelectedSymbol();
  for (const std::int32_t live : {0, 1}) {
    SCOPED_TRACE(live);
    DeselectAll();
    SelectionChanged();
    EXPECT_EQ(Caption(), "作成");
    // Dirty values make the reload visible: "ABC" and 10 come only from the symbol.
    std::strcpy(block().data, "XYZ");
    block().barHeight = 4;
    const int refreshes = gRefreshes;
    ctrlr().live = live;
    Select(symbol);
    SelectionChanged();
    EXPECT_EQ(Caption(), "再生");
    EXPECT_STREQ(block().data, "ABC") << "the selected symbol's parameters";
    EXPECT_EQ(block().barHeight, 10);
    EXPECT_EQ(gRefreshes, refreshes + 1);
  }
}

// The flag is cleared on every selection change, but it keeps the typed block only when its group
// matches the selected group; otherwise the symbol's data is reloaded.
TEST_F(CtrlrTest, TheDataEditFlagMakesOneSelectionChangeBeIgnored) {
  ASSERT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  std::strcpy(block().data, "ABCD");  // typed after the symbol was made
  // A flag standing for another symbol than the one selected is no reason to ignore the change.
  g().dataEdited = 1;
  // The globals' own address can never equal a symbol group, so this flag cannot match.
  g().dataEditedGroup = &g();
  SelectionChanged();
  EXPECT_EQ(g().dataEdited, 0);
  EXPECT_STREQ(block().data, "ABC") << "the selected symbol's own data";
  std::strcpy(block().data, "ABCD");
  g().dataEdited = 1;
  g().dataEditedGroup = g().selectedGroup;  // the symbol the typed data made, selected
  SelectionChanged();
  EXPECT_EQ(g().dataEdited, 0);
  EXPECT_STREQ(block().data, "ABCD") << "the typed text stays";
  EXPECT_EQ(Caption(), "再生");

  // The flag was spent on the previous change, so this one reloads "ABC".
  SelectionChanged();
  EXPECT_STREQ(block().data, "ABC") << "the next change is followed again";
}

// While a run is in progress, selection changes leave the caption and existing untouched, and
// RefreshAndRegenerate returns kNoErr without refreshing or building.
TEST_F(CtrlrTest, NothingHappensDuringADataMergeRun) {
  ASSERT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  std::strcpy(block().data, "XYZ");
  DeselectAll();
  const int refreshes = gRefreshes;
  g().runInProgress = 1;
  SelectionChanged();
  EXPECT_EQ(Caption(), "再生");
  EXPECT_EQ(ctrlr().existing, 1);
  EXPECT_EQ(ctrlr().RefreshAndRegenerate(), kNoErr);
  EXPECT_EQ(gRefreshes, refreshes);
  EXPECT_EQ(gBuilds, 1);
  g().runInProgress = 0;
}

// Closing the only document makes OnSelectionChanged report kNoDocumentErr, yet it still resets
// existing and the caption; Create then builds nothing and shows no alert.
TEST_F(CtrlrTest, WithoutADocumentTheCaptionTurnsBackAndCreateDoesNothing) {
  ASSERT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  auto& docs = host::doc::Documents(app());
  docs.Close(*docs.Current());
  EXPECT_EQ(ctrlr().OnSelectionChanged(0), kNoDocumentErr);
  EXPECT_EQ(ctrlr().existing, 0);
  EXPECT_EQ(Caption(), "作成");
  EXPECT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  EXPECT_EQ(gBuilds, 1);
  EXPECT_TRUE(app().user.Shown().empty());
}

// A failed preset load shows one alert naming the message, the file and the cause, and leaves both
// the symbol and the block's edited bar height as they were.
TEST_F(CtrlrTest, AFlyoutPresetThatFailsToLoadRegeneratesNothing) {
  ASSERT_EQ(ctrlr().CreateOrUpdate(1), kNoErr);
  block().barHeight = 7;
  const int refreshes = gRefreshes;
  g().presetStoreUsable = 0;  // every load fails
  g().shiftAltHeld = 0;
  // Queues one answer for the alert that the failed load raises.
  app().user.Queue({});
  HandleBarcodeFlyout(gPlugin->barcodePanel, kFlyoutInitialSettings);
  ASSERT_EQ(app().user.Shown().size(), 1u);
  const std::string& shown = app().user.Shown()[0];
  EXPECT_TRUE(shown.starts_with(std::string("message: ") + kBrokenPresetFileMessage + "\n")) << shown;
  EXPECT_NE(shown.find("QAVI5_PST_StandIn.txt\n原因："), std::string::npos) << "the file and the cause named: " << shown;
  EXPECT_EQ(gBuilds, 1) << "the selected symbol is not regenerated";
  EXPECT_EQ(gRefreshes, refreshes);
  EXPECT_EQ(block().barHeight, 7);
}

}  // namespace
