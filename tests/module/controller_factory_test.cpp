// The controller factory and the barcode panel switching, with small stand-in controllers in
// place of the symbology controllers: the table of types and modes, the slots, "Last Setting" on
// destruction, the switching rules, unavailable types and failed builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "barcode/barcode_ctrlr.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/panel/panel_names.h"
#include "host/panels.h"
#include "host/suites.h"
#include "host/ui/toolkit.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/panel/mode_classes.h"
#include "merge/run/page_settings.h"
#include "module/controller_factory.h"
#include "plugin/errors.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "symbologies/linear/code128/code128_params.h"
#include "symbologies/matrix/qr/qr_params.h"
#include "symbologies/panel_registration.h"
#include "platform/suites/blocks.h"
#include "tests/plugin/module_fixture.h"

namespace {

// Stand-in controllers' blocks are larger than any panel's block: "Last Setting" is written
// through the real record writer of the type's preset file, which reads the whole record.
constexpr std::size_t kStandInBlockBytes = 32768;
// Type 23 stands in with a block as large as the QR block: its preset file has a record writer.
constexpr std::size_t kQrStandInBlockBytes = sizeof(QrParams);

// The tests compare this log with exact sequences: StandInCtrlr appends "made", "selection N" and
// "deleted", and StandInKumihan appends "kumihan deleted". The fixture clears it just before
// Start, so each test sees only the controllers it builds itself.
std::vector<std::string> events;

// The host's blocks, remembering the preset name that each named block had when it was freed.
class SpyBlocks final : public SPBlocksSuite {
 public:
  // Every call forwards to the host's own block store, so allocation, reallocation and freeing
  // behave as usual. The names_ map from block to allocation name is what lets FreeBlock tell
  // which blocks are parameter blocks.
  explicit SpyBlocks(host::HostApp& app) : app_(app) {}
  // A name is recorded only when the allocation succeeds; after a failure, *block is not read and
  // names_ stays as it was.
  AIErr AllocateBlock(std::size_t size, const char* name, void** block) const override {
    const AIErr e = app_.blocks.Allocate(size, name, block);
    if (e == kNoErr) names_[*block] = name;
    return e;
  }
  AIErr FreeBlock(void* block) const override {
    // Only blocks allocated through this suite are in names_. Freeing any other block skips the
    // record and still frees it.
    if (auto it = names_.find(block); it != names_.end()) {
      // The size check keeps the header read inside the block, so a Params_ block smaller than
      // ParamsHeader is freed without a record.
      if (it->second.starts_with("Params_") && app_.blocks.Size(block) >= sizeof(ParamsHeader)) {
        const char* name = static_cast<const ParamsHeader*>(block)->presetName;
        // strnlen bounds the copy by the presetName array, so a name that fills the array without
        // a terminator is still read within the header. The entry is keyed by block name, so a
        // later free of another block with the same name overwrites it, and the tests read the
        // last one.
        freedAs[it->second].assign(name, strnlen(name, sizeof(ParamsHeader::presetName)));
      }
      names_.erase(it);
    }
    return app_.blocks.Free(block);
  }
  AIErr ReallocateBlock(void* block, std::size_t size, const char* name, void** out) const override {
    return app_.blocks.Reallocate(block, size, name, out);
  }
  std::size_t BlockSize(const void* block) const override { return app_.blocks.Size(block); }

  // This is mutable because the suite's overrides are const. Tests read it after a switch or a
  // shutdown, for example freedAs["Params_JAN13"] == "Last Setting".
  mutable std::map<std::string, std::string> freedAs;  // block name -> its preset name when freed

 private:
  host::HostApp& app_;
  mutable std::map<const void*, std::string> names_;
};

class StandInCtrlr final : public BarcodeCtrlr {
 public:
  StandInCtrlr() { events.push_back("made"); }
  // The controller deletes the dialog that NewView put in view, then clears the pointer.
  ~StandInCtrlr() override {
    events.push_back("deleted");
    delete view;
    view = nullptr;
  }
  // The force argument is recorded in the log. The switching tests expect "selection 1" right
  // after each "made" that ends in a shown panel, and no such entry when the build fails.
  AIErr OnSelectionChanged(std::int32_t force) override {
    events.push_back("selection " + std::to_string(force));
    return kNoErr;
  }
};

// NewStandIn and InitialValues are the create and initial-values members of the classes registered
// in SetUp. InitialValues writes "initial" into presetName; the first switching test reads this
// back before "Last Setting" replaces it.
BarcodeCtrlr* NewStandIn() { return new StandInCtrlr; }
void InitialValues(ParamsHeader* block) { std::strcpy(block->presetName, "initial"); }

// The dialog of a type: a details area starting at control 1100.
template <int kTemplate>
ui::Dialog* NewView(BarcodeCtrlr*, ui::WindowRef panelWindow) {
  // kTemplate is the id of a template registered in SetUp (101, 131 or 139). If Create fails, the
  // dialog is deleted and the null return makes the build fail.
  auto* dialog = new ui::Dialog(kTemplate);
  if (dialog->Create(panelWindow)) return dialog;
  delete dialog;
  return nullptr;
}
// This always returns null, so a class that uses it never gets a view. The failed-build test
// relies on it to make construction fail after the block is allocated.
ui::Dialog* NoView(BarcodeCtrlr*, ui::WindowRef) { return nullptr; }

// The CODE128 controller builds itself: block into the slot, file by the GS1 flag, view, panel.
BarcodeCtrlr* ConstructCode128(void** slot, std::int32_t gs1) {
  // This is registered for both types 8 and 9. The Code128 test shows that type 8 arrives with gs1
  // zero and type 9 with gs1 nonzero, which matches the gs1Flag column of the table.
  auto* ctrlr = new StandInCtrlr;
  void* block = nullptr;
  // The block is saved through the CODE128 preset writer, which reads a whole block.
  HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(Code128Params), "Params_CODE128", &block);
  // The block is zeroed before the file name is copied in, so every other field starts at zero and
  // presetFile stays terminated.
  std::memset(block, 0, sizeof(Code128Params));
  std::strcpy(static_cast<ParamsHeader*>(block)->presetFile, gs1 ? "QAVI5_PST_EAN128.txt" : "QAVI5_PST_CODE128.txt");
  *slot = block;
  // The slot, the current block and the controller's params all point at the same block, which is
  // the state the first switching test checks for factory-built types.
  gQaviGlobals->currentParams = block;
  ctrlr->params = block;
  // 131 is the CODE128 dialog id in the table. The panel is shown last, once the view exists.
  ctrlr->view = NewView<131>(ctrlr, PanelWindow(ctrlr->panel));
  ctrlr->ShowPanel(0);
  return ctrlr;
}

class StandInKumihan final : public KumihanCtrlr {
 public:
  // The destructor logs its own entry, so the data-merge test can count two destructions, one per
  // mode.
  ~StandInKumihan() override { events.push_back("kumihan deleted"); }
};
KumihanCtrlr* NewSerial() {
  auto* ctrlr = new StandInKumihan;
  void* block = nullptr;
  // A whole page-settings block: the serial preset writer reads every field of it.
  HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(PageSettings), "Params_SBC", &block);
  std::memset(block, 0, sizeof(PageSettings));
  std::strcpy(static_cast<ParamsHeader*>(block)->presetFile, "QAVI5_PST_SerialMtrx.txt");
  // Mode 0 keeps its block in pageSettings. The data-merge test checks that this is null again
  // after HideAndDestroyKumihanCtrlr(0), and that the block was freed as "Last Setting".
  gQaviGlobals->pageSettings = block;
  ctrlr->params = block;
  return ctrlr;
}
KumihanCtrlr* NewOneByOne() {
  auto* ctrlr = new StandInKumihan;
  // Mode 3 owns no block. Its one-path history and the line count 40 are what its destruction must
  // write to the preferences, checked later as filePath_0 and ListLineNum_OneByOne.
  ctrlr->fileHistory = {"/data/list.csv"};
  gQaviGlobals->oneByOneListLines = 40;
  return ctrlr;
}

std::string Template(int id) {
  // Each template is 200 by 100 units with one static control, 1100, covering x from 150 to 200.
  // That is the 50-unit details area that the QR panel leaves out.
  return R"({"id": )" + std::to_string(id) + R"(, "caption": "", "size": [200, 100], "controls": [
    {"id": 1100, "kind": "static", "rect": [150, 0, 50, 10], "text": "Details"}]})";
}

class Factory : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // The panel placement is reset before and after each test, so a location left by an earlier
    // test is never used.
    ThePanelPlacement() = {};
    spy_ = std::make_shared<SpyBlocks>(app());
    // The spy is provided before Start, so blocks allocated at start-up and by every later build
    // go through it and are tracked.
    app().suiteObjects().Provide(SPBlocksSuite::kName, SPBlocksSuite::kVersion, spy_);
    // The templates exist before any view is made. The three ids are the dialogs of type 0, types
    // 8 and 9, and type 23 in the table.
    for (int id : {101, 131, 139}) host::toolkit::RegisterTemplate(id, Template(id));
    events.clear();
    Start();
    // Start-up registered the real panels and modes; the stand-ins take their place afterwards
    // (mode 2 stays unavailable for the test of an unavailable mode).
    RegisterKumihanCtrlrClass(0, NewSerial);
    RegisterKumihanCtrlrClass(3, NewOneByOne);
    RegisterKumihanCtrlrClass(2, nullptr);
    // The class holds the block size, the create and initial-values functions, the view maker and
    // 1100, the details control of the Template dialogs. Type 23 gets a QR-sized block instead,
    // because its preset file's record writer reads a whole QrParams record.
    const BarcodeCtrlrClass standIn{kStandInBlockBytes, NewStandIn, InitialValues, NewView<101>, 1100, nullptr};
    RegisterBarcodeCtrlrClass(0, standIn);
    RegisterBarcodeCtrlrClass(23, {kQrStandInBlockBytes, NewStandIn, InitialValues, NewView<139>, 1100, nullptr});
    // Only construct is set, so types 8 and 9 are built by ConstructCode128, which allocates and
    // fills its own block.
    RegisterBarcodeCtrlrClass(8, {.construct = ConstructCode128});
    RegisterBarcodeCtrlrClass(9, {.construct = ConstructCode128});
  }
  void TearDown() override {
    // Every type is cleared and then the real panels are registered again, and every mode is
    // cleared, so later tests in the same process never see these classes.
    ModuleTest::TearDown();
    for (std::int16_t t = 0; t < kBarcodeTypeCount; ++t) RegisterBarcodeCtrlrClass(t, {});
    RegisterBarcodePanels();
    for (std::int16_t m = 0; m < kKumihanModeCount; ++m) RegisterKumihanCtrlrClass(m, nullptr);
    ThePanelPlacement() = {};
  }
  QaviGlobals& g() { return *gQaviGlobals; }
  bool PanelShown() { return IsPanelShown(gPlugin->barcodePanel); }

  std::shared_ptr<SpyBlocks> spy_;
};

TEST(FactoryTable, EveryTypeAndModeHasItsBlockPresetFilesSlotAndDialog) {
  struct Expect {
    const char* block;
    const char* file;
    const char* old;
    std::int16_t slot;
    std::int32_t dialog;
  };
  // clang-format off
  const Expect types[kBarcodeTypeCount] = {
      {"Params_JAN13", "QAVI5_PST_JAN13_EAN13.txt", "QAVI4_PST_JAN13_EAN13.txt", 0, 101},
      {"Params_JAN8", "QAVI5_PST_JAN8_EAN8.txt", "QAVI4_PST_JAN8_EAN8.txt", 1, 101},
      {"Params_UPCA", "QAVI5_PST_UPCA.txt", "QAVI4_PST_UPCA.txt", 2, 101},
      {"Params_UPCE", "QAVI5_PST_UPCE.txt", "QAVI4_PST_UPCE.txt", 3, 101},
      {"Params_BOOK", "QAVI5_PST_Book_ISBN.txt", "QAVI4_PST_Book_ISBN.txt", 4, 127},
      {"Params_MAGZ", "QAVI5_PST_Magazine_J.txt", "QAVI4_PST_Magazine_J.txt", 5, 128},
      {"Params_NW7", "QAVI5_PST_NW7.txt", "QAVI4_PST_NW7.txt", 6, 129},
      {"Params_CODE39", "QAVI5_PST_CODE39.txt", "QAVI4_PST_CODE39.txt", 7, 130},
      {"Params_CODE128", "QAVI5_PST_CODE128.txt", "QAVI4_PST_CODE128_EAN128.txt", 8, 131},
      {"Params_CODE128", "QAVI5_PST_EAN128.txt", "QAVI4_PST_CODE128_EAN128.txt", 9, 131},
      {"Params_CODE11", "QAVI5_PST_CODE11.txt", "QAVI4_PST_CODE11.txt", 16, 134},
      {"Params_CODE93", "QAVI5_PST_CODE93.txt", "QAVI4_PST_CODE93.txt", 17, 135},
      {"Params_ITF", "QAVI5_PST_ITF_J.txt", "QAVI4_PST_ITF_J.txt", 10, 132},
      {"Params_TOF", "QAVI5_PST_Interleaved2of5.txt", "QAVI4_PST_Interleaved2of5.txt", 11, 133},
      {"Params_TOF", "QAVI5_PST_Code2of5.txt", "QAVI4_PST_Code2of5.txt", 12, 133},
      {"Params_TOF", "QAVI5_PST_Matrix2of5.txt", "QAVI4_PST_Matrix2of5.txt", 13, 133},
      {"Params_TOF", "QAVI5_PST_NEC2of5.txt", "QAVI4_PST_NEC2of5.txt", 14, 133},
      {"Params_TOF", "QAVI5_PST_MSIPlessey.txt", "QAVI4_PST_MSIPlessey.txt", 15, 133},
      {"Params_POST", "QAVI5_PST_Post_J.txt", "QAVI4_PST_Post_J.txt", 18, 136},
      {"Params_PostNet", "QAVI5_PST_PostNet.txt", "QAVI4_PST_PostNet.txt", 19, 137},
      {"Params_RSS", "QAVI5_PST_GS1DBType1.txt", "QAVI4_PST_RSS14.txt", 20, 138},
      {"Params_RSS", "QAVI5_PST_GS1DBType2.txt", "QAVI4_PST_RSSLimited.txt", 21, 138},
      {"Params_RSS", "QAVI5_PST_GS1DBType3.txt", "QAVI4_PST_RSSExpanded.txt", 22, 138},
      {"Params_QR", "QAVI5_PST_QR.txt", "QAVI4_PST_QR.txt", 23, 139},
      {"Params_MicroQR", "QAVI5_PST_MicroQR.txt", "QAVI4_PST_MicroQR.txt", 24, 140},
      {"Params_rMQR", "QAVI7_PST_rMQR.txt", "", 25, 849},
      {"Params_DataMatrix", "QAVI5_PST_DataMatrix.txt", "QAVI4_PST_DataMatrix.txt", 26, 152},
      {"Params_PDF417", "QAVI5_PST_PDF417.txt", "", 27, 156},
  };
  // clang-format on
  std::set<std::int16_t> slots;
  // Types and slots differ from type 10 to type 17. For example, type 10 (CODE11) takes slot 16
  // and type 12 (ITF) takes slot 10, so a slot must come from the row or from BarcodeSlot, not
  // from the type number.
  for (std::int16_t t = 0; t < kBarcodeTypeCount; ++t) {
    const BarcodeFactoryRow& row = kBarcodeFactory[static_cast<std::size_t>(t)];
    const Expect& e = types[t];
    EXPECT_STREQ(row.blockName, e.block) << "type " << t;
    EXPECT_STREQ(row.presetFile, e.file) << "type " << t;
    EXPECT_STREQ(row.oldPresetFile, e.old) << "type " << t;
    EXPECT_EQ(row.slot, e.slot) << "type " << t;
    EXPECT_EQ(BarcodeSlot(t), e.slot) << "type " << t;
    EXPECT_EQ(row.dialogId, e.dialog) << "type " << t;
    slots.insert(row.slot);
    // The preset store knows every file; its older name is the same where it keeps one.
    const PresetFileRow* file = FindPresetFileRow(row.presetFile);
    ASSERT_NE(file, nullptr) << row.presetFile;
    // The older name is compared only when the store's row keeps one. For types 25 and 27 the
    // expected older name is empty as well.
    if (*file->oldFileName) {
      EXPECT_STREQ(file->oldFileName, row.oldPresetFile) << row.presetFile;
    }
  }
  // 28 distinct values mean no two types share a slot, not even types 8 and 9, which share the
  // block name Params_CODE128 and the dialog 131.
  EXPECT_EQ(slots.size(), 28u) << "each type its own slot";
  // BarcodeSlot answers -1 on both sides of the range 0 to 27.
  EXPECT_EQ(BarcodeSlot(28), -1);
  EXPECT_EQ(BarcodeSlot(-1), -1);
  EXPECT_EQ(kBarcodeFactory[8].gs1Flag, 0);
  EXPECT_EQ(kBarcodeFactory[9].gs1Flag, 1);
  // Types in the first list build themselves through a constructor. Types in the second list are
  // built from the block size, the initial values and the view members.
  for (int t : {8, 9, 11, 18, 19, 24, 25, 26, 27}) EXPECT_TRUE(kBarcodeFactory[static_cast<std::size_t>(t)].constructor) << t;
  for (int t : {0, 10, 12, 17, 20, 23}) EXPECT_FALSE(kBarcodeFactory[static_cast<std::size_t>(t)].constructor) << t;

  struct Mode {
    const char* block;
    const char* file;
    const char* history;
    std::int32_t dialog;
  };
  const Mode modes[kKumihanModeCount] = {
      {"Params_SBC", "QAVI5_PST_SerialMtrx.txt", "", 158},
      {"Params_Lay", "QAVI5_PST_RecordMtrx.txt", "BCQDialog_Lay", 157},
      {"", "", "BCQDialog_Page", 150},
      {"", "", "BCQDialog_OneByOne", 151},
  };
  // Modes 2 and 3 have no block or preset file, so the store check below is skipped for them. Mode
  // 0 has no history prefix.
  for (std::size_t m = 0; m < std::size(modes); ++m) {
    const KumihanFactoryRow& row = kKumihanFactory[m];
    EXPECT_STREQ(row.blockName, modes[m].block) << "mode " << m;
    EXPECT_STREQ(row.presetFile, modes[m].file) << "mode " << m;
    EXPECT_STREQ(row.historyPrefix, modes[m].history) << "mode " << m;
    EXPECT_EQ(row.dialogId, modes[m].dialog) << "mode " << m;
    if (*row.presetFile) {
      const PresetFileRow* file = FindPresetFileRow(row.presetFile);
      ASSERT_NE(file, nullptr) << row.presetFile;
      // Unlike the types, a mode row's older name must equal the store's older name exactly,
      // whether it is empty or not.
      EXPECT_STREQ(file->oldFileName, row.oldPresetFile);
    }
  }
}

TEST_F(Factory, SwitchingJan13ToQrSavesAndFreesJan13AndFillsTheQrSlot) {
  // No controller exists yet, so this builds the JAN13 controller: one "made", then "selection 1".
  SwitchBarcodeType(0, true);
  ASSERT_NE(gPlugin->barcodeCtrlr, nullptr);
  EXPECT_TRUE(PanelShown());
  void* jan13 = g().typeParams[0];
  ASSERT_NE(jan13, nullptr);
  EXPECT_EQ(g().currentParams, jan13);
  EXPECT_EQ(gPlugin->barcodeCtrlr->params, jan13);
  // The two file names in the header come from row 0 of the factory table, while presetName comes
  // from InitialValues.
  const auto* header = static_cast<const ParamsHeader*>(jan13);
  EXPECT_STREQ(header->presetFile, "QAVI5_PST_JAN13_EAN13.txt");
  EXPECT_STREQ(header->oldPresetFile, "QAVI4_PST_JAN13_EAN13.txt");
  EXPECT_STREQ(header->presetName, "initial");
  EXPECT_TRUE(app().blocks.IsLive("Params_JAN13"));
  EXPECT_EQ(events, (std::vector<std::string>{"made", "selection 1"}));

  // Switching to type 23 destroys the JAN13 controller first. Its block is freed with presetName
  // set to "Last Setting" and slot 0 becomes null; only after that is the QR controller made.
  SwitchBarcodeType(23, true);
  EXPECT_EQ(spy_->freedAs["Params_JAN13"], "Last Setting");
  EXPECT_FALSE(app().blocks.IsLive("Params_JAN13"));
  EXPECT_EQ(g().typeParams[0], nullptr);
  ASSERT_NE(g().typeParams[23], nullptr);
  EXPECT_TRUE(app().blocks.IsLive("Params_QR"));
  EXPECT_EQ(g().currentParams, g().typeParams[23]);
  EXPECT_EQ(g().currentBarcodeType, 23);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(events, (std::vector<std::string>{"made", "selection 1", "deleted", "made", "selection 1"}));
  // The panel shows the QR dialog, without its details area (50 units = 75 pixels).
  const host::panels::Panel* panel = host::panels::Find(app(), gPlugin->barcodePanel);
  EXPECT_EQ(host::ToUtf8(panel->title), std::string(kBarcodePanelTitle) + std::string(PanelName(23)));
  // The template is 200 units wide, which is 300 pixels at the scale the existing comment gives
  // (50 units = 75 pixels). Without the details area the panel is therefore 225 pixels wide.
  EXPECT_EQ(panel->size.width, 300 - 75);
  // ControlTarget is where control actions are sent, so finding control 1100 there shows that it
  // now points at the QR dialog.
  EXPECT_EQ(ui::GetControlId(ui::GetItem(host::toolkit::ControlTarget(), 1100)), 1100)
      << "control actions reach the shown panel's dialog";
}

TEST_F(Factory, TheShownTypeChosenAgainHidesThePanelAndAThirdChoiceRebuildsIt) {
  // The order of calls in this test shows the rules. A false call on the shown type keeps it
  // shown. A true call on the shown type hides the panel but keeps the controller. A true call on
  // the hidden type destroys the controller and rebuilds it.
  SwitchBarcodeType(0, true);
  const BarcodeCtrlr* first = gPlugin->barcodeCtrlr;
  SwitchBarcodeType(0, false);  // editing a selected symbol of the shown type: shown, kept
  EXPECT_EQ(gPlugin->barcodeCtrlr, first);
  EXPECT_TRUE(PanelShown());
  // The panel is hidden, while the controller, its block and the event log stay as they were.
  SwitchBarcodeType(0, true);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(gPlugin->barcodeCtrlr, first) << "hidden, not yet destroyed";
  EXPECT_EQ(events, (std::vector<std::string>{"made", "selection 1"}));
  // The rebuild frees the old JAN13 block as "Last Setting" and allocates a new block into slot 0.
  SwitchBarcodeType(0, true);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(events, (std::vector<std::string>{"made", "selection 1", "deleted", "made", "selection 1"}))
      << "a hidden panel's controller is rebuilt";
  EXPECT_EQ(spy_->freedAs["Params_JAN13"], "Last Setting");
  EXPECT_NE(g().typeParams[0], nullptr);
}

TEST_F(Factory, Code128AndGs1128ShareTheClassButNotFilesOrSlots) {
  SwitchBarcodeType(8, true);
  ASSERT_NE(g().typeParams[8], nullptr);
  EXPECT_STREQ(static_cast<const ParamsHeader*>(g().typeParams[8])->presetFile, "QAVI5_PST_CODE128.txt");
  // Both types use the block name Params_CODE128, so freedAs here records the type 8 block. The
  // new type 9 block carries the EAN128 file chosen by its gs1 flag.
  SwitchBarcodeType(9, true);
  EXPECT_EQ(g().typeParams[8], nullptr);
  ASSERT_NE(g().typeParams[9], nullptr);
  EXPECT_STREQ(static_cast<const ParamsHeader*>(g().typeParams[9])->presetFile, "QAVI5_PST_EAN128.txt");
  EXPECT_EQ(spy_->freedAs["Params_CODE128"], "Last Setting");
  EXPECT_TRUE(PanelShown());
}

TEST_F(Factory, ATypeNotAvailableYetShowsAMessageInsteadOfAPanel) {
  // One answer is queued, for the message about type 20; the later call for type 28 shows no
  // alert.
  app().user.Queue(host::Answer{});
  SwitchBarcodeType(0, true);
  // The real DataBar class is saved here and registered again right after the switch, so only that
  // one switch sees type 20 as empty.
  const BarcodeCtrlrClass dataBar = BarcodeCtrlrClassOf(20);
  RegisterBarcodeCtrlrClass(20, {});  // DataBar without its panel
  SwitchBarcodeType(20, true);
  RegisterBarcodeCtrlrClass(20, dataBar);
  // The failed switch still destroyed the JAN13 controller, leaving no controller, no current
  // block and an empty slot 0.
  EXPECT_EQ(gPlugin->barcodeCtrlr, nullptr);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(g().currentParams, nullptr);
  EXPECT_EQ(g().typeParams[0], nullptr);
  EXPECT_GE(app().journal.Find("alert.message " + UnavailablePanelMessage(20)), 0);
  EXPECT_NE(UnavailablePanelMessage(20).find(PanelName(20)), std::string::npos);
  EXPECT_EQ(CreateBarcodeCtrlr(28), nullptr) << "no type 28, and no message";
}

TEST_F(Factory, AFailedBuildFreesItsBlockAndClearsTheCurrentBlockAndTheSlot) {
  // The three answers are for three error alerts: kCantHappenErr from the missing view,
  // kOutOfMemoryErr from the failed allocation, and the missing view again for type 0.
  for (int i = 0; i < 3; ++i) app().user.Queue(host::Answer{});  // each failed build says so
  // NoView makes the build fail after the block is allocated. The log shows "made" and then
  // "deleted" with no "selection", so the controller was destroyed before any selection was sent.
  RegisterBarcodeCtrlrClass(23, {kQrStandInBlockBytes, NewStandIn, InitialValues, NoView, 0, nullptr});
  SwitchBarcodeType(23, true);
  EXPECT_GE(app().journal.Find("alert.error " + ErrorAlertText(kCantHappenErr)), 0);
  EXPECT_EQ(gPlugin->barcodeCtrlr, nullptr);
  EXPECT_EQ(g().typeParams[23], nullptr);
  EXPECT_EQ(g().currentParams, nullptr);
  EXPECT_FALSE(app().blocks.IsLive("Params_QR"));
  EXPECT_EQ(events, (std::vector<std::string>{"made", "deleted"}));

  // A block that cannot be allocated gives no controller either.
  RegisterBarcodeCtrlrClass(23, {kQrStandInBlockBytes, NewStandIn, InitialValues, NewView<139>, 0, nullptr});
  // The fault is keyed by the block name, so only the Params_QR allocation fails. It is cleared
  // right after the call, so the JAN13 build below can still allocate.
  app().faults.Fail("block:Params_QR", kOutOfMemoryErr);
  EXPECT_EQ(CreateBarcodeCtrlr(23), nullptr);
  app().faults.Clear();
  EXPECT_GE(app().journal.Find("alert.error " + ErrorAlertText(kOutOfMemoryErr)), 0);
  EXPECT_EQ(g().currentParams, nullptr);
  EXPECT_EQ(g().typeParams[23], nullptr);

  // A failed build never takes the block of the controller that is there.
  SwitchBarcodeType(0, true);
  void* jan13 = g().typeParams[0];
  ASSERT_NE(jan13, nullptr);
  // Type 0 is registered again with NoView while its controller is shown. CreateBarcodeCtrlr then
  // allocates a second Params_JAN13 block, and it must free that block without touching slot 0 or
  // the current block.
  RegisterBarcodeCtrlrClass(0, {kStandInBlockBytes, NewStandIn, InitialValues, NoView, 0, nullptr});
  EXPECT_EQ(CreateBarcodeCtrlr(0), nullptr);
  EXPECT_EQ(g().typeParams[0], jan13);
  EXPECT_EQ(g().currentParams, jan13);
  const auto live = app().blocks.LiveBlocks();
  // The blocks are counted by name: exactly one live Params_JAN13 means the failed build's block
  // was freed and the shown one was kept.
  EXPECT_EQ(std::count_if(live.begin(), live.end(), [](const auto& b) { return b.name == "Params_JAN13"; }), 1)
      << "the failed build's block is freed, the shown controller's stays";
}

TEST_F(Factory, DataMergeModesSaveWhatTheyKeepOnDestruction) {
  // Mode 0 is built by NewSerial. The assertion below shows that the first data-merge controller
  // also creates kumihanPanel.
  gPlugin->kumihanCtrlr = CreateKumihanCtrlr(0);
  ASSERT_NE(gPlugin->kumihanCtrlr, nullptr);
  ASSERT_NE(gPlugin->kumihanPanel, nullptr) << "the first data-merge controller makes the panel";
  // Destruction writes "Last Setting" into the SerialMtrx block before freeing it, and clears
  // pageSettings together with kumihanCtrlr.
  HideAndDestroyKumihanCtrlr(0);
  EXPECT_EQ(gPlugin->kumihanCtrlr, nullptr);
  EXPECT_EQ(g().pageSettings, nullptr);
  EXPECT_EQ(spy_->freedAs["Params_SBC"], "Last Setting");

  gPlugin->kumihanCtrlr = CreateKumihanCtrlr(3);
  ASSERT_NE(gPlugin->kumihanCtrlr, nullptr);
  HideAndDestroyKumihanCtrlr(3);
  std::string path;
  // The history is written under the mode 3 prefix BCQDialog_OneByOne. filePath_31 reads back
  // empty, which shows that the entries past the single path are written too.
  ASSERT_EQ(app().preferences.Get("BCQDialog_OneByOne", "filePath_0", &path), kNoErr);
  EXPECT_EQ(path, "/data/list.csv");
  ASSERT_EQ(app().preferences.Get("BCQDialog_OneByOne", "filePath_31", &path), kNoErr);
  EXPECT_EQ(path, "");
  std::int32_t lines = 0;
  ASSERT_EQ(app().preferences.Get("BCQDialog_OneByOne", "ListLineNum_OneByOne", &lines), kNoErr);
  EXPECT_EQ(lines, 40);
  EXPECT_EQ(events, (std::vector<std::string>{"kumihan deleted", "kumihan deleted"}));

  // Mode 4 is past the four modes, so the call returns null without an alert; that is why no
  // answer is queued for it.
  EXPECT_EQ(CreateKumihanCtrlr(4), nullptr);
  app().user.Queue(host::Answer{});
  // Mode 2 was registered as nullptr in SetUp, and its message names the panel
  // kFirstKumihanPanelName + 2.
  EXPECT_EQ(CreateKumihanCtrlr(2), nullptr);
  EXPECT_GE(app().journal.Find("alert.message " + UnavailablePanelMessage(kFirstKumihanPanelName + 2)), 0);
}

TEST_F(Factory, ShutdownSavesTheCurrentControllerAndStoresThePanelLocation) {
  SwitchBarcodeType(23, true);
  // Shutdown destroys the QR controller, which records "Last Setting", and saves the panel
  // location. The problem list must then hold no entry starting with panel or leak.
  driver().Shutdown();
  EXPECT_EQ(spy_->freedAs["Params_QR"], "Last Setting");
  AIPoint location;
  EXPECT_EQ(app().preferences.Get(kBarcodePanelPrefix, "Location", &location), kNoErr);
  for (const auto& p : app().Problems()) EXPECT_FALSE(p.starts_with("panel") || p.starts_with("leak")) << p;
}

}  // namespace
