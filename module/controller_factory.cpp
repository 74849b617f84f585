#include "module/controller_factory.h"

#include <cstring>
#include <exception>
#include <new>

#include "barcode/barcode_ctrlr.h"
#include "barcode/panel/panel_names.h"
#include "plugin/ai_error.h"
#include "plugin/data_merge_part.h"
#include "plugin/errors.h"
#include "plugin/ui/panels.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"

namespace {

constexpr BarcodeFactoryRow Built(const char* ctrlr, const char* block, const char* file, const char* old,
                                  std::int32_t dialog, std::int16_t slot) {
  return {ctrlr, block, file, old, dialog, slot, false, -1};
}
constexpr BarcodeFactoryRow Constructed(const char* ctrlr, const char* block, const char* file, const char* old,
                                        std::int32_t dialog, std::int16_t slot, std::int8_t gs1 = -1) {
  return {ctrlr, block, file, old, dialog, slot, true, gs1};
}

std::array<BarcodeCtrlrClass, kBarcodeTypeCount>& BarcodeClasses() {
  static std::array<BarcodeCtrlrClass, kBarcodeTypeCount> classes;
  return classes;
}
std::array<KumihanCtrlrConstructor, kKumihanModeCount>& KumihanClasses() {
  static std::array<KumihanCtrlrConstructor, kKumihanModeCount> classes{};
  return classes;
}

void ShowUnavailable(int panelNameIndex) {
  if (const auto* user = HostSuite<AIUserSuite>())
    user->MessageAlert(ToHostText(UnavailablePanelMessage(panelNameIndex)).c_str());
}

// A panel that could not be built says why in the module's error alert instead of staying away
// without a word. Nothing leaves here: the alert's own failure is dropped.
void ShowBuildFailure(const std::exception& failure) {
  const auto* hostError = dynamic_cast<const ai::Error*>(&failure);
  const AIErr code = hostError                                           ? hostError->code()
                     : dynamic_cast<const std::bad_alloc*>(&failure) ? kOutOfMemoryErr
                                                                       : kCantHappenErr;
  try {
    ShowErrorAlert(code);
  } catch (const std::exception&) {
  }
}

void FreeBlock(void* block) {
  if (block) HostSuite<SPBlocksSuite>()->FreeBlock(block);
}

// Takes back a failed build: the object, and the block it made, which may already be the current
// block and fill the type's slot (neither pointer may be left pointing at the freed block: each gets
// back what it held before the build, null when the build followed a destruction). A block that
// was in the slot before the build is not the build's and stays.
void AbandonBuild(BarcodeCtrlr* ctrlr, std::int16_t slot, void* slotBefore, void* currentBefore) {
  QaviGlobals& g = *gQaviGlobals;
  void*& slotted = g.typeParams[static_cast<std::size_t>(slot)];
  void* block = slotted != slotBefore ? slotted : ctrlr ? ctrlr->params : nullptr;
  if (block == slotBefore) block = nullptr;
  if (ctrlr) {
    ctrlr->params = nullptr;
    delete ctrlr;
  }
  if (block) {
    if (g.currentParams == block) g.currentParams = currentBefore;
    if (slotted == block) slotted = slotBefore;
    FreeBlock(block);
  }
}

// Steps 2 to 8 of the factory for a type built here; throws `ai::Error` on a host failure.
BarcodeCtrlr* BuildStepByStep(const BarcodeFactoryRow& row, const BarcodeCtrlrClass& cls, BarcodeCtrlr*& ctrlr) {
  QaviGlobals& g = *gQaviGlobals;
  ctrlr = cls.newController();
  if (!ctrlr) return nullptr;
  ai::Check(ctrlr->PanelError());
  void* block = nullptr;
  ai::Check(HostSuite<SPBlocksSuite>()->AllocateBlock(cls.blockSize, row.blockName, &block));
  std::memset(block, 0, cls.blockSize);
  g.currentParams = block;
  ctrlr->params = block;  // owned by the controller from here, so that a failure frees it
  auto* header = static_cast<ParamsHeader*>(block);
  CopyUtf8Bounded(header->presetFile, row.presetFile);
  CopyUtf8Bounded(header->oldPresetFile, row.oldPresetFile);
  if (cls.initialValues) cls.initialValues(header);
  g.typeParams[static_cast<std::size_t>(row.slot)] = block;

  ui::WindowRef panelWindow = PanelWindow(ctrlr->panel);
  ui::Dialog* view = cls.newView(ctrlr, panelWindow);
  if (!view) throw ai::Error(kCantHappenErr);
  ctrlr->view = view;
  std::int32_t detailsWidth = 0;
  if (ui::WindowRef reference = cls.referenceControlId ? view->Item(cls.referenceControlId) : nullptr)
    detailsWidth = ui::GetWindowRect(view->Hwnd()).right - ui::GetWindowRect(reference).left;
  ctrlr->ShowPanel(detailsWidth);
  return ctrlr;
}

// The destruction every barcode type shares: the panel hidden, the block saved as "Last Setting"
// and freed, the current block and the type's slot cleared, the object deleted.
void SaveAndDeleteBarcodeCtrlr(std::int16_t type) {
  if (!gPlugin || !gPlugin->barcodeCtrlr) return;
  BarcodeCtrlr* ctrlr = gPlugin->barcodeCtrlr;
  HidePanelIfShown(ctrlr->panel);
  if (void* block = ctrlr->params) {
    SaveLastSettingOrAlert(static_cast<ParamsHeader*>(block));
    FreeBlock(block);
    ctrlr->params = nullptr;
  }
  if (gQaviGlobals) {
    gQaviGlobals->currentParams = nullptr;
    if (const std::int16_t slot = BarcodeSlot(type); slot >= 0) gQaviGlobals->typeParams[static_cast<std::size_t>(slot)] = nullptr;
  }
  delete ctrlr;
  gPlugin->barcodeCtrlr = nullptr;
}

}  // namespace

// clang-format off
const std::array<BarcodeFactoryRow, kBarcodeTypeCount> kBarcodeFactory = {{
    Built("JAN13Ctrlr", "Params_JAN13", "QAVI5_PST_JAN13_EAN13.txt", "QAVI4_PST_JAN13_EAN13.txt", 101, 0),
    Built("JAN8Ctrlr", "Params_JAN8", "QAVI5_PST_JAN8_EAN8.txt", "QAVI4_PST_JAN8_EAN8.txt", 101, 1),
    Built("UPCACtrlr", "Params_UPCA", "QAVI5_PST_UPCA.txt", "QAVI4_PST_UPCA.txt", 101, 2),
    Built("UPCECtrlr", "Params_UPCE", "QAVI5_PST_UPCE.txt", "QAVI4_PST_UPCE.txt", 101, 3),
    Built("BOOKCtrlr", "Params_BOOK", "QAVI5_PST_Book_ISBN.txt", "QAVI4_PST_Book_ISBN.txt", 127, 4),
    Built("MAGZCtrlr", "Params_MAGZ", "QAVI5_PST_Magazine_J.txt", "QAVI4_PST_Magazine_J.txt", 128, 5),
    Built("NW7Ctrlr", "Params_NW7", "QAVI5_PST_NW7.txt", "QAVI4_PST_NW7.txt", 129, 6),
    Built("CODE39Ctrlr", "Params_CODE39", "QAVI5_PST_CODE39.txt", "QAVI4_PST_CODE39.txt", 130, 7),
    Constructed("CODE128Ctrlr", "Params_CODE128", "QAVI5_PST_CODE128.txt", "QAVI4_PST_CODE128_EAN128.txt", 131, 8, 0),
    Constructed("CODE128Ctrlr", "Params_CODE128", "QAVI5_PST_EAN128.txt", "QAVI4_PST_CODE128_EAN128.txt", 131, 9, 1),
    Built("CODE11Ctrlr", "Params_CODE11", "QAVI5_PST_CODE11.txt", "QAVI4_PST_CODE11.txt", 134, 16),
    Constructed("CODE93Ctrlr", "Params_CODE93", "QAVI5_PST_CODE93.txt", "QAVI4_PST_CODE93.txt", 135, 17),
    Built("ITFCtrlr", "Params_ITF", "QAVI5_PST_ITF_J.txt", "QAVI4_PST_ITF_J.txt", 132, 10),
    Built("TwoOf5Ctrlr", "Params_TOF", "QAVI5_PST_Interleaved2of5.txt", "QAVI4_PST_Interleaved2of5.txt", 133, 11),
    Built("CodeTOFCtrlr", "Params_TOF", "QAVI5_PST_Code2of5.txt", "QAVI4_PST_Code2of5.txt", 133, 12),
    Built("MtrxTOFCtrlr", "Params_TOF", "QAVI5_PST_Matrix2of5.txt", "QAVI4_PST_Matrix2of5.txt", 133, 13),
    Built("NecTOFCtrlr", "Params_TOF", "QAVI5_PST_NEC2of5.txt", "QAVI4_PST_NEC2of5.txt", 133, 14),
    Built("MSIPlssyCtrlr", "Params_TOF", "QAVI5_PST_MSIPlessey.txt", "QAVI4_PST_MSIPlessey.txt", 133, 15),
    Constructed("POSTCtrlr", "Params_POST", "QAVI5_PST_Post_J.txt", "QAVI4_PST_Post_J.txt", 136, 18),
    Constructed("PostNetCtrlr", "Params_PostNet", "QAVI5_PST_PostNet.txt", "QAVI4_PST_PostNet.txt", 137, 19),
    Built("RSS14Ctrlr", "Params_RSS", "QAVI5_PST_GS1DBType1.txt", "QAVI4_PST_RSS14.txt", 138, 20),
    Built("RSSLimitedCtrlr", "Params_RSS", "QAVI5_PST_GS1DBType2.txt", "QAVI4_PST_RSSLimited.txt", 138, 21),
    Built("RSSExpandedCtrlr", "Params_RSS", "QAVI5_PST_GS1DBType3.txt", "QAVI4_PST_RSSExpanded.txt", 138, 22),
    Built("QRCtrlr", "Params_QR", "QAVI5_PST_QR.txt", "QAVI4_PST_QR.txt", 139, 23),
    Constructed("MicroQRCtrlr", "Params_MicroQR", "QAVI5_PST_MicroQR.txt", "QAVI4_PST_MicroQR.txt", 140, 24),
    Constructed("rMQRCtrlr", "Params_rMQR", "QAVI7_PST_rMQR.txt", "", 849, 25),
    Constructed("DataMatrixCtrlr", "Params_DataMatrix", "QAVI5_PST_DataMatrix.txt", "QAVI4_PST_DataMatrix.txt", 152, 26),
    Constructed("PDF417Ctrlr", "Params_PDF417", "QAVI5_PST_PDF417.txt", "", 156, 27),
}};

// Modes 0 and 1 keep page settings in a block saved as presets; modes 1 to 3 keep a data-file
// history under their prefix.
const std::array<KumihanFactoryRow, kKumihanModeCount> kKumihanFactory = {{
    {"SerialBCCtrlr", "Params_SBC", "QAVI5_PST_SerialMtrx.txt", "QAVI4_PST_Serial.txt", "", 158},
    {"LayoutCtrlr", "Params_Lay", "QAVI5_PST_RecordMtrx.txt", "QAVI4_PST_Layout.txt", "BCQDialog_Lay", 157},
    {"PageCtrlr", "", "", "", "BCQDialog_Page", 150},
    {"OneByOneCtrlr", "", "", "", "BCQDialog_OneByOne", 151},
}};
// clang-format on

std::int16_t BarcodeSlot(std::int16_t type) {
  if (type < 0 || type >= kBarcodeTypeCount) return -1;
  if (type >= 12 && type <= 17) return static_cast<std::int16_t>(type - 2);
  if (type == 10 || type == 11) return static_cast<std::int16_t>(type + 6);
  return type;
}

void RegisterBarcodeCtrlrClass(std::int16_t type, const BarcodeCtrlrClass& cls) {
  if (type >= 0 && type < kBarcodeTypeCount) BarcodeClasses()[static_cast<std::size_t>(type)] = cls;
}

const BarcodeCtrlrClass& BarcodeCtrlrClassOf(std::int16_t type) {
  static const BarcodeCtrlrClass none;
  return type >= 0 && type < kBarcodeTypeCount ? BarcodeClasses()[static_cast<std::size_t>(type)] : none;
}

void RegisterKumihanCtrlrClass(std::int16_t mode, KumihanCtrlrConstructor construct) {
  if (mode >= 0 && mode < kKumihanModeCount) KumihanClasses()[static_cast<std::size_t>(mode)] = construct;
}

std::string UnavailablePanelMessage(int panelNameIndex) {
  return "「" + std::string(PanelName(panelNameIndex)) + "」のパネルはこのバージョンではまだ使えません。\n［QAVI7］";
}

BarcodeCtrlr* CreateBarcodeCtrlr(std::int16_t type) {
  if (type < 0 || type >= kBarcodeTypeCount || !gQaviGlobals) return nullptr;
  const BarcodeFactoryRow& row = kBarcodeFactory[static_cast<std::size_t>(type)];
  const BarcodeCtrlrClass& cls = BarcodeClasses()[static_cast<std::size_t>(type)];
  if (!cls.Buildable()) {
    ShowUnavailable(type);
    return nullptr;
  }
  gQaviGlobals->dataEdited = 0;
  void* const slotBefore = gQaviGlobals->typeParams[static_cast<std::size_t>(row.slot)];
  void* const currentBefore = gQaviGlobals->currentParams;
  BarcodeCtrlr* ctrlr = nullptr;
  try {
    if (cls.construct) {
      ctrlr = cls.construct(&gQaviGlobals->typeParams[static_cast<std::size_t>(row.slot)], row.gs1Flag);
      if (ctrlr) ai::Check(ctrlr->PanelError());
    } else {
      ctrlr = BuildStepByStep(row, cls, ctrlr);
    }
    if (!ctrlr) AbandonBuild(nullptr, row.slot, slotBefore, currentBefore);
    return ctrlr;
  } catch (const std::exception& e) {
    AbandonBuild(ctrlr, row.slot, slotBefore, currentBefore);
    ShowBuildFailure(e);
    return nullptr;
  }
}

void DestroyBarcodeCtrlr(std::int16_t type) {
  if (type == 8 || type == 9) return DestroyCode128Ctrlr(type);
  SaveAndDeleteBarcodeCtrlr(type);
}

void DestroyCode128Ctrlr(std::int16_t type) { SaveAndDeleteBarcodeCtrlr(type); }

AIErr HideAndDestroyBarcodeCtrlr(std::int16_t type) {
  if (!gPlugin) return kNoErr;
  if (gPlugin->barcodePanel && gPlugin->barcodeCtrlr) HidePanelIfShown(gPlugin->barcodePanel);
  DestroyBarcodeCtrlr(type);
  return kNoErr;
}

void SwitchBarcodeType(std::int16_t type, bool fromMenu) {
  if (!gPlugin || !gQaviGlobals) return;
  QaviGlobals& g = *gQaviGlobals;
  BarcodeCtrlr* current = gPlugin->barcodeCtrlr;
  if (current && IsPanelShown(current->panel)) {
    if (type == g.currentBarcodeType) {
      // Choosing the shown panel's type from the menu hides it; editing a selected symbol of the
      // shown type shows it again.
      if (fromMenu)
        HidePanelIfShown(gPlugin->barcodePanel);
      else
        HostSuite<AIPanelSuite>()->Show(current->panel, true);
      return;
    }
  }
  // Another type, or a hidden panel: the controller is rebuilt from its "Last Setting".
  HideAndDestroyBarcodeCtrlr(g.currentBarcodeType);
  g.currentBarcodeType = type;
  gPlugin->barcodeCtrlr = CreateBarcodeCtrlr(type);
  if (gPlugin->barcodeCtrlr) gPlugin->barcodeCtrlr->OnSelectionChanged(1);
}

KumihanCtrlr* CreateKumihanCtrlr(std::int16_t mode) {
  if (mode < 0 || mode >= kKumihanModeCount) return nullptr;
  const KumihanCtrlrConstructor construct = KumihanClasses()[static_cast<std::size_t>(mode)];
  if (!construct) {
    ShowUnavailable(kFirstKumihanPanelName + mode);
    return nullptr;
  }
  const DataMergePart& part = TheDataMergePart();
  KumihanCtrlr* ctrlr = nullptr;
  try {
    ctrlr = construct();
    if (ctrlr && part.panelError) ai::Check(part.panelError(*ctrlr));
    return ctrlr;
  } catch (const std::exception& e) {
    if (ctrlr && part.discard) part.discard(ctrlr);
    ShowBuildFailure(e);
    return nullptr;
  }
}

void DestroyKumihanCtrlr(std::int16_t mode) {
  if (!gPlugin || !gPlugin->kumihanCtrlr) return;
  if (const auto destroy = TheDataMergePart().destroy) destroy(gPlugin->kumihanCtrlr, mode);
  gPlugin->kumihanCtrlr = nullptr;
}

AIErr HideAndDestroyKumihanCtrlr(std::int16_t mode) {
  if (!gPlugin) return kNoErr;
  if (gPlugin->kumihanPanel && gPlugin->kumihanCtrlr) HidePanelIfShown(gPlugin->kumihanPanel);
  DestroyKumihanCtrlr(mode);
  return kNoErr;
}
