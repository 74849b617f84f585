// `RSSViewController`: the panel of the three GS1 DataBar controllers (template 138). On top of the
// shared barcode panel it has the family's version list, the linear and 2-D data with the excluded
// characters, segments per row for Expanded Stacked, module width, 2-D row height and separator
// height, and two sets of text settings (linear part, 2-D part) switched by one combo. The 2-D text
// settings are written straight into the record; everything else goes through the controller.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "barcode/panel/barcode_view.h"
#include "symbologies/databar/databar_ctrlr.h"

namespace rss_ids {
inline constexpr int kTemplate = 138;
inline constexpr int kVersion = 1887;
inline constexpr int kSegmentsLabel = 1888, kSegments = 1889;
inline constexpr int kLinearLabel = 1910, kLinearData = 1965, kHiddenData = 1966, kLinearText = 1891;
inline constexpr int kCheckDigitFlag = 1028, kExcludedNote = 1892;
inline constexpr int kCompositeLabel = 1893, kCompositeData = 1021, kCompositeText = 1894;
inline constexpr int kExcludedLabel = 1895, kExcluded = 1896, kSpaceNote = 1466;
inline constexpr int kGs1Hint = 1890;
inline constexpr int kFunctionCodes = 1897;
inline constexpr int kOutlineText = 1898;
inline constexpr int kScale = 1901, kScaleSpin = 1902;
inline constexpr int kSizeBasis = 1903, kSymbolWidth = 1904, kSize = 1906, kSizeSpin = 1907;
inline constexpr int kLive = 1908, kCreate = 1909;
inline constexpr int kModuleWidthLabel = 1912, kModuleWidth = 1913, kModuleWidthSpin = 1914;
inline constexpr int kBarHeightLabel = 1915, kBarHeight = 1916, kBarHeightSpin = 1917;
inline constexpr int kRowHeightLabel = 1918, kRowHeight = 1919, kRowHeightSpin = 1920;
inline constexpr int kSeparatorLabel = 1921, kSeparator = 1922, kSeparatorSpin = 1923;
inline constexpr int kLeftMargin = 1925, kLeftMarginSpin = 1926, kRightMargin = 1927, kRightMarginSpin = 1928;
inline constexpr int kTopMargin = 1930, kTopMarginSpin = 1931, kBottomMargin = 1932, kBottomMarginSpin = 1933;
inline constexpr int kReduction = 1938, kReductionSpin = 1939;
inline constexpr int kTextPart = 2359, kJoined = 23783;
inline constexpr int kFont = 1943, kStandardSize = 1945, kFontSize = 1946, kFontSizeSpin = 1947;
inline constexpr int kPlacement = 1949;
inline constexpr int kOffsetX = 2361, kOffsetXSpin = 2364, kOffsetY = 2362, kOffsetYSpin = 2363;
inline constexpr int kTracking = 1957, kTrackingSpin = 1958, kRatio = 1960, kRatioSpin = 1961;
}  // namespace rss_ids

// One row of a family's version list: the name, its code (-1 for a "-" row) and the flags a 2-D
// part present, b excluded characters enabled, c separator height enabled, d several rows
// (Expanded: segments per row enabled), e linear bar height editable.
struct RSSVersionEntry {
  const char* name;
  std::int16_t code;
  std::int32_t a, b, c, d, e;
};
extern const std::array<RSSVersionEntry, 14> RSS14VersionTable;
extern const std::array<RSSVersionEntry, 8> RSSExpandedVersionTable;
extern const std::array<RSSVersionEntry, 5> RSSLimitedVersionTable;
// The version table of a family.
std::span<const RSSVersionEntry> RssVersionTableOf(RssFamily family);

class RSSViewController : public BarcodeViewController {
 public:
  RSSViewController(RSSCtrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  virtual void DoDataExchange();
  bool OnInitDialog() override;
  void ShowMeasurements() override;
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  void FillLists() override;
  virtual void FillVersionList();
  virtual void SetFunctionCodeCaption(const char16_t* text);
  virtual void SetSegmentsFirstItem(const char16_t* text);
  virtual void UpdateDataControls();
  virtual void ShowTextSettings();
  virtual void ShowTextSizes();
  virtual void RefreshTextControls();
  virtual void ShowDataFields();

  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // ---- handlers
  void OnKillFocusData();
  void OnSelChangeSegmentsPerRow();
  void OnClickedJoinTexts();
  void OnKillFocusSize();
  // The bar height through the controller's setter (the field of the version's height).
  void OnKillFocusBarHeight();
  void OnKillFocusLength(int id);
  // After a size, bar height or length (the module width among them): the record checked again (a
  // height of 0 draws nothing, a reduction that leaves the module no width draws nothing: both refused
  // as invalid data), the width ("?" when refused) and "作成" shown; live regenerates what can be
  // drawn.
  void CheckHeights();
  // After the scale or the bar-width reduction (the shared handlers regenerate): the record checked
  // again, the width ("?" when refused) and "作成" shown.
  void CheckDataAgain() override;
  // The record checked again, the width and "作成" shown; whether the record is accepted.
  bool ShowRecordCheck();
  void OnKillFocusFontSize();
  void OnClickedStandardSize();
  void OnKillFocusTracking();
  void OnKillFocusHorizontalScale();
  void OnSelChangePlacement();
  void OnSelChangeFont();
  void OnKillFocusOffset(int id);

 private:
  RSSCtrlr& Ctrlr() const { return *static_cast<RSSCtrlr*>(ctrlr); }
  Params_RSS& Block() const { return Ctrlr().Block(); }
  const RSSVersionEntry& Row() const;
  // The 2-D part's settings are shown (text-part combo at "２Ｄ部").
  bool CompositePart() const;
  void ShowReal(int id, double value);
  void ShowDataTexts(const std::string& linear, const std::string& composite, const std::string& excluded);
  // The GS1 hint line: the fault of GS1 data the check refused in its place, else the hint.
  void ShowGs1Fault(std::string_view fault);
  std::string gs1Hint_;
  bool gs1HintKept_ = false;

  std::span<const RSSVersionEntry> versions_;
  bool showing_ = false;  // the panel is writing its own fields
};

// The factory's view function of the three DataBar types.
ui::Dialog* NewRssView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
