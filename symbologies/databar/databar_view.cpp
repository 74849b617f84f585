/*
 * Drives the DataBar settings panel for all three families. A static row table per family fills
 * the version list, and the current row's flag fields switch the version-dependent controls on and
 * off. Values are shown from the record in base units times the controller's scale. Edits go back
 * either straight into the record or through the controller's setters, and each accepted change
 * ends in RegenerateIfLive. The text controls edit either the linear or the 2-D style, depending
 * on the text-part list. While showing_ is set, OnCommand ignores the notifications caused by its
 * own text updates.
 */
#include "symbologies/databar/databar_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/panel/data_fault.h"
#include "barcode/panel/panel_lists.h"
#include "barcode/text_style.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/ui/dialog_helpers.h"
#include "symbologies/databar/databar_params_ops.h"
#include "symbologies/databar/databar_params_ops.h"
#include "symbologies/databar/databar_versions.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/gs1/gs1_reading.h"

namespace ids = rss_ids;

// clang-format off
const std::array<RSSVersionEntry, 14> RSS14VersionTable = {{
    {"標準型", 0, 0, 0, 0, 0, 1},          {"切詰型", 1, 0, 0, 0, 0, 0},
    {"二層型", 2, 0, 0, 1, 1, 0},          {"標準二層型", 3, 0, 0, 1, 1, 1},
    {"-", -1, 0, 0, 0, 0, 0},
    {"標準型 CC-A", 4, 1, 1, 1, 0, 1},     {"切詰型 CC-A", 5, 1, 1, 1, 0, 0},
    {"二層型 CC-A", 6, 1, 1, 1, 1, 0},     {"標準二層型 CC-A", 7, 1, 1, 1, 1, 1},
    {"-", -1, 0, 0, 0, 0, 0},
    {"標準型 CC-B", 8, 1, 1, 1, 0, 1},     {"切詰型 CC-B", 9, 1, 1, 1, 0, 0},
    {"二層型 CC-B", 10, 1, 1, 1, 1, 0},    {"標準二層型 CC-B", 11, 1, 1, 1, 1, 1},
}};
// Each table has one row per list position, including "-" rows, whose code is -1. So list index,
// table index and the record's version are the same number, and the row counts 14, 8 and 5 match
// RssVersionCount.
const std::array<RSSVersionEntry, 8> RSSExpandedVersionTable = {{
    {"拡張型", 0, 0, 1, 0, 0, 1},          {"拡張多層型", 1, 0, 1, 1, 1, 1},
    {"-", -1, 0, 0, 0, 0, 0},
    {"拡張型 CC-A", 2, 1, 1, 1, 0, 1},     {"拡張多層型 CC-A", 3, 1, 1, 1, 1, 1},
    {"-", -1, 0, 0, 0, 0, 0},
    {"拡張型 CC-B", 4, 1, 1, 1, 0, 1},     {"拡張多層型 CC-B", 5, 1, 1, 1, 1, 1},
}};
const std::array<RSSVersionEntry, 5> RSSLimitedVersionTable = {{
    {"限定型", 0, 0, 0, 0, 0, 1},
    {"-", -1, 0, 0, 0, 0, 0},
    {"限定型 CC-A", 1, 1, 1, 1, 0, 1},
    {"-", -1, 0, 0, 0, 0, 0},
    {"限定型 CC-B", 2, 1, 1, 1, 0, 1},
}};
// clang-format on

std::span<const RSSVersionEntry> RssVersionTableOf(RssFamily family) {
  // Any other family value falls back to the DataBar-14 table.
  switch (family) {
    case RssFamily::k14: return RSS14VersionTable;
    case RssFamily::kExpanded: return RSSExpandedVersionTable;
    case RssFamily::kLimited: return RSSLimitedVersionTable;
  }
  return RSS14VersionTable;
}

namespace databar_view_detail {
namespace {


// Each role maps to its control and its up-down, where 0 means there is no up-down; BindControls
// wires them in the base class.
constexpr ViewBinding kBindings[] = {
    {ViewRole::kOutlineText, ids::kOutlineText, 0},
    {ViewRole::kScale, ids::kScale, ids::kScaleSpin},
    {ViewRole::kSizeBasis, ids::kSizeBasis, 0},
    {ViewRole::kSymbolWidth, ids::kSymbolWidth, 0},
    {ViewRole::kSymbolHeight, ids::kSize, 0},  // this panel's own handler
    {ViewRole::kLive, ids::kLive, 0},
    {ViewRole::kCreate, ids::kCreate, 0},
    {ViewRole::kBarHeight, ids::kBarHeight, ids::kBarHeightSpin},
    {ViewRole::kLeftMargin, ids::kLeftMargin, ids::kLeftMarginSpin},
    {ViewRole::kRightMargin, ids::kRightMargin, ids::kRightMarginSpin},
    {ViewRole::kTopMargin, ids::kTopMargin, ids::kTopMarginSpin},
    {ViewRole::kBottomMargin, ids::kBottomMargin, ids::kBottomMarginSpin},
    {ViewRole::kBarWidthReduction, ids::kReduction, ids::kReductionSpin},
    {ViewRole::kBarWidthReductionLabel, 1937, 0},
};

// OnInitDialog hands these up-downs to SetUnboundedSpins.
constexpr int kSpins[] = {ids::kScaleSpin,       ids::kSizeSpin,        ids::kModuleWidthSpin,  ids::kBarHeightSpin,
                          ids::kRowHeightSpin,   ids::kSeparatorSpin,   ids::kLeftMarginSpin,   ids::kRightMarginSpin,
                          ids::kTopMarginSpin,   ids::kBottomMarginSpin, ids::kReductionSpin,   ids::kFontSizeSpin,
                          ids::kOffsetXSpin,     ids::kOffsetYSpin,     ids::kTrackingSpin,     ids::kRatioSpin};

// The panel's own edits with up-downs, and the step of one up-down click.
constexpr OwnSpinEdit kOwnSpins[] = {
    {ids::kOffsetXSpin, ids::kOffsetX, 1},     {ids::kOffsetYSpin, ids::kOffsetY, 1},
    {ids::kFontSizeSpin, ids::kFontSize, 1},   {ids::kTrackingSpin, ids::kTracking, 1},
    {ids::kRatioSpin, ids::kRatio, 1},         {ids::kSizeSpin, ids::kSize, 1},
    {ids::kModuleWidthSpin, ids::kModuleWidth, 0.01}, {ids::kRowHeightSpin, ids::kRowHeight, 1},
    {ids::kSeparatorSpin, ids::kSeparator, 1},     {ids::kBarHeightSpin, ids::kBarHeight, 1},
};

// List index i means 2i+2 segments per row; for example, index 1 gives 4. Item 0 is rewritten by
// SetSegmentsFirstItem.
constexpr const char16_t* kSegmentItems[] = {u"2", u"4", u"6", u"8", u"10", u"12", u"14", u"16", u"18", u"20"};
// The index matches the record's sizeBasis.
constexpr const char16_t* kSizeBasisTexts[] = {u"余白を含めた幅(mm)×高さ(mm):", u"バーのみの幅(mm)×高さ(mm):"};
constexpr const char16_t* kFunctionCodeItems[] = {u"入力用機能コード（２Ｄ）", u"<FNC 1>"};
// Index 1 selects the 2-D part, which is what CompositePart tests.
constexpr const char16_t* kTextPartItems[] = {u"リニア部", u"２Ｄ部"};
constexpr const char16_t* kColorPartItems[] = {u"暗バー", u"リニア部／連結時文字", u"2D部文字(非連結時)"};

// The offset range in points, used with either sign by OnKillFocusOffset.
constexpr double kMostOffsetPt = 16383;

// An edit's whole text as UTF-8.
std::string WholeText(ui::WindowRef edit) { return edit ? FromHostText(ui::GetText(edit)) : std::string(); }

}  // namespace
}  // namespace databar_view_detail

namespace dbv = databar_view_detail;

// The span points at one of the static tables above, so it stays valid for the controller's whole
// life.
RSSViewController::RSSViewController(RSSCtrlr* c, ui::WindowRef parent) : BarcodeViewController(ids::kTemplate, parent, c) {
  BindControls(dbv::kBindings);
  versions_ = RssVersionTableOf(c->Family());
}

// Clamps the record's version into the table, and uses row 0 when there is no record. For example,
// -1 gives row 0, and 9 in the Limited table gives row 4.
const RSSVersionEntry& RSSViewController::Row() const {
  const std::int16_t v = Ctrlr().HasBlock() ? Ctrlr().CurrentVersion() : 0;
  return versions_[static_cast<std::size_t>(std::clamp<int>(v, 0, static_cast<int>(versions_.size()) - 1))];
}

bool RSSViewController::CompositePart() const { return ui::GetCurSel(Item(ids::kTextPart)) == 1; }

void RSSViewController::ShowReal(int id, double value) {
  if (ui::WindowRef w = Item(id)) SetWindowReal(value, w);
}

void RSSViewController::DoDataExchange() {}

// ---- start

bool RSSViewController::OnInitDialog() {
  // The lists are filled before RefreshFromParams, which selects entries in them by the record's
  // indices.
  const bool result = BarcodeViewController::OnInitDialog();
  FillLists();
  // Only Expanded shows the segments controls; the other families show the excluded-characters
  // note instead.
  const bool expanded = Ctrlr().Family() == RssFamily::kExpanded;
  ui::Show(Item(ids::kSegmentsLabel), expanded);
  ui::Show(Item(ids::kSegments), expanded);
  ui::Show(Item(ids::kExcludedNote), !expanded);
  ui::Show(Item(ids::kCheckDigitFlag), false);
  FillVersionList();
  SetUnboundedSpins(*this, dbv::kSpins);
  ui::SetCurSel(Item(ids::kFunctionCodes), 0);
  ui::Show(Item(ids::kFunctionCodes), false);
  ui::Show(Item(ids::kHiddenData), false);
  fontMenuTexts = FillFontList(Item(ids::kFont));
  ui::SetCurSel(Item(ids::kTextPart), 0);
  firstCompactControl = Item(ids::kVersion);
  lastCompactControl = Item(ids::kSize);
  // Without a record the controls keep their list defaults.
  if (Ctrlr().HasBlock()) RefreshFromParams();
  return result;
}

void RSSViewController::FillLists() {
  FillList(Item(ids::kSegments), dbv::kSegmentItems);
  FillList(Item(ids::kSizeBasis), dbv::kSizeBasisTexts);
  FillList(Item(ids::kFunctionCodes), dbv::kFunctionCodeItems);
  FillList(Item(ids::kTextPart), dbv::kTextPartItems);
  FillList(Item(ids::kPlacement), kMatrixPlacementItems);
  FillList(Control(ViewRole::kColorTarget), dbv::kColorPartItems);
}

// Adds every row, "-" rows included, so that list positions keep matching the table, then selects
// row 0.
void RSSViewController::FillVersionList() {
  ui::WindowRef list = Item(ids::kVersion);
  if (!list) return;
  ui::ResetContent(list);
  for (const RSSVersionEntry& row : versions_) ui::AddItem(list, ToHostText(row.name));
  ui::SetCurSel(list, 0);
}

// Replaces item 0 and restores the earlier selection. An empty list is left alone.
void RSSViewController::SetFunctionCodeCaption(const char16_t* text) {
  ui::WindowRef list = Item(ids::kFunctionCodes);
  if (!list || ui::GetCount(list) == 0) return;
  const int selected = ui::GetCurSel(list);
  ui::DeleteItem(list, 0);
  ui::InsertItem(list, 0, text);
  ui::SetCurSel(list, selected);
}

void RSSViewController::SetSegmentsFirstItem(const char16_t* text) {
  ui::WindowRef list = Item(ids::kSegments);
  if (!list || ui::GetCount(list) == 0) return;
  const int selected = ui::GetCurSel(list);
  ui::DeleteItem(list, 0);
  ui::InsertItem(list, 0, text);
  ui::SetCurSel(list, selected);
}

// ---- showing the record

void RSSViewController::ShowDataTexts(const std::string& linear, const std::string& composite,
                                      const std::string& excluded) {
  // Setting the texts raises edit notifications, and OnCommand drops them while this is set, so
  // the data is not taken again halfway through the update.
  showing_ = true;
  SetWindowTextUtf8(Item(ids::kLinearData), linear);
  SetWindowTextUtf8(Item(ids::kCompositeData), composite);
  SetWindowTextUtf8(Item(ids::kExcluded), excluded);
  showing_ = false;
  // The space note appears only when the excluded characters contain a space.
  ui::Show(Item(ids::kSpaceNote), excluded.find(' ') != std::string::npos);
}

// The first call saves the template's text. An empty fault restores that text.
void RSSViewController::ShowGs1Fault(std::string_view fault) {
  // the template's hint, kept the first time the line is rewritten
  if (!gs1HintKept_) {
    gs1Hint_ = dbv::WholeText(Item(ids::kGs1Hint));
    gs1HintKept_ = true;
  }
  SetWindowTextUtf8(Item(ids::kGs1Hint), fault.empty() ? std::string_view(gs1Hint_) : fault);
}

// Validates into a scratch result. While a text is too long, the fields keep what was typed and
// are not overwritten.
void RSSViewController::ShowDataFields() {
  RssPanelData out;
  const bool valid = Ctrlr().ValidateCode(out) == 0;
  ShowGs1Fault(valid ? std::string_view() : DataFaultNote());
  if (!DataTooLong()) ShowDataTexts(out.linear, out.composite, out.excluded);
  SetChecked(Item(ids::kCheckDigitFlag), out.checkDigitFlag != 0);
  EnableCreateButton(valid);
}

// The base refresh runs first, and the rest is skipped without a record.
void RSSViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  if (!Ctrlr().HasBlock()) return;
  Params_RSS& p = Block();
  // A record made before the host's fonts were known (the factory presets of the first use) names
  // no font: it takes the factory text settings, the standard size for 1.75 mm and the 2-D line
  // above the linear one. Any other style is looked up again with its size kept.
  if (p.linearStyle.fontName[0] == 0) {
    ResolveTextFont(p.linearStyle, kRssTextHeightMm);
    ResolveTextFont(p.compositeStyle, kRssTextHeightMm);
    p.compositeOffsetY = -kRssCompositeLineRatio * p.linearStyle.fontSize;
  } else {
    ResolveTextFont(p.linearStyle, 0);
    ResolveTextFont(p.compositeStyle, p.compositeStyle.fontName[0] == 0 ? kRssTextHeightMm : 0);
  }
  // A record with no version takes the list's current position (0 when nothing is selected) as
  // both its version and its last valid version.
  if (p.version == -1) {
    const int at = std::max(ui::GetCurSel(Item(ids::kVersion)), 0);
    p.version = p.lastValidVersion = static_cast<std::int16_t>(at);
  }
  ui::SetCurSel(Item(ids::kVersion), p.version);
  // Turns the segment count back into a list index: 6 gives 2, and a count below 4 gives 0.
  ui::SetCurSel(Item(ids::kSegments), std::max(p.segmentsPerRow / 2 - 1, 0));
  ShowDataFields();
  // The scale is stored as a fraction and shown as a percentage.
  ShowReal(ids::kScale, p.scale * 100);
  ShowMeasurements();
  ShowReal(ids::kReduction, p.barWidthReduction);
  SetChecked(Item(ids::kLinearText), p.linearTextShown != 0);
  SetChecked(Item(ids::kCheckDigitFlag), p.checkDigitFlag != 0);
  SetChecked(Item(ids::kCompositeText), p.compositeTextShown != 0);
  SetChecked(Item(ids::kOutlineText), p.outlineText != 0);
  SetChecked(Control(ViewRole::kInverted), p.inverted != 0);
  ui::SetCurSel(Item(ids::kSizeBasis), p.sizeBasis);
  UpdateDataControls();
}

// Enables controls from the current row's flag fields, and for Expanded it keeps the segments list
// and the record's count in step.
void RSSViewController::UpdateDataControls() {
  if (!Ctrlr().HasBlock()) return;
  const RSSVersionEntry& row = Row();
  Params_RSS& p = Block();
  if (Ctrlr().Family() == RssFamily::kExpanded) {
    ui::Enable(Item(ids::kSegmentsLabel), row.d != 0);
    ui::Enable(Item(ids::kSegments), row.d != 0);
    if (row.d) {
      // The first segments item reads "2" only at Expanded position 1; elsewhere it reads "-".
      SetSegmentsFirstItem(Ctrlr().CurrentVersion() == 1 ? u"2" : u"-");
      // A component needs at least 4 per row.
      if (ui::GetCurSel(Item(ids::kSegments)) == 0 && row.a) ui::SetCurSel(Item(ids::kSegments), 1);
      // The chosen index is written back as 2*index+2 segments, so a bumped index reaches the
      // record.
      const int index = std::max(ui::GetCurSel(Item(ids::kSegments)), 0);
      Ctrlr().SetSegmentsPerRow(static_cast<std::int16_t>(2 * index + 2));
      ui::SetCurSel(Item(ids::kSegments), index);
    }
    SetWindowTextUtf8(Item(ids::kExcludedLabel), "符号化除外文字(共用):");
  } else {
    SetWindowTextUtf8(Item(ids::kExcludedLabel), "符号化除外文字(2D部):");
  }
  for (int id : {ids::kBarHeightLabel, ids::kBarHeight, ids::kBarHeightSpin}) ui::Enable(Item(id), row.e != 0);
  for (int id : {ids::kSeparatorLabel, ids::kSeparator, ids::kSeparatorSpin}) ui::Enable(Item(id), row.c != 0);
  for (int id : {ids::kExcludedLabel, ids::kExcluded}) ui::Enable(Item(id), row.b != 0);
  for (int id : {ids::kCompositeLabel, ids::kCompositeData}) ui::Enable(Item(id), row.a != 0);
  // The 2-D text box needs a row with a and the linear text shown as well.
  ui::Enable(Item(ids::kCompositeText), row.a != 0 && IsChecked(Item(ids::kLinearText)));
  for (int id : {ids::kRowHeightLabel, ids::kRowHeight, ids::kRowHeightSpin, ids::kJoined})
    ui::Enable(Item(id), row.a != 0);
  SetChecked(Item(ids::kJoined), p.joinedTexts != 0);
  // Joined texts share one setting, so the part list is disabled and, with no 2-D part, reset to
  // the linear part.
  ui::Enable(Item(ids::kTextPart), row.a != 0 && p.joinedTexts == 0);
  if (!row.a) ui::SetCurSel(Item(ids::kTextPart), 0);
  RefreshTextControls();
}

void RSSViewController::ShowMeasurements() {
  ShowSymbolSize();
  if (!Ctrlr().HasBlock()) return;
  const Params_RSS& p = Block();
  // Every length in the record is multiplied by this scale for display.
  const double s = Ctrlr().Scale();
  double barHeight = 0;
  Ctrlr().GetBarHeight(&barHeight);
  ShowReal(ids::kModuleWidth, p.moduleWidth * s);
  ShowReal(ids::kBarHeight, barHeight * s);
  ShowReal(ids::kRowHeight, p.rowHeight2D * s);
  ShowReal(ids::kSeparator,
           (Ctrlr().Family() == RssFamily::kLimited ? p.limitedSeparatorHeight : p.separatorHeight) * s);
  ShowReal(ids::kLeftMargin, p.leftMargin * s);
  ShowReal(ids::kRightMargin, p.rightMargin * s);
  ShowReal(ids::kTopMargin, p.topMargin * s);
  ShowReal(ids::kBottomMargin, p.bottomMargin * s);
  ShowTextSizes();
}

void RSSViewController::ShowTextSettings() {
  if (!Ctrlr().HasBlock()) return;
  const Params_RSS& p = Block();
  const bool twoD = CompositePart();
  const TextStyle& style = twoD ? p.compositeStyle : p.linearStyle;
  if (ui::WindowRef fonts = Item(ids::kFont)) SelectFontInCombo(style.displayName, style.fontInfoFlag, fonts);
  ui::SetCurSel(Item(ids::kPlacement), twoD ? p.compositePlacement : p.linearPlacement);
  ShowReal(ids::kTracking, twoD ? p.compositeTracking : p.linearTracking);
  ShowReal(ids::kRatio, twoD ? p.compositeRatio : p.linearRatio);
}

// Unlike the other show methods, this one can change the record: a 2-D size outside the scaled
// limits is clamped and stored back divided by the scale. The linear size goes through
// SetFontSize, which can change the value shown.
void RSSViewController::ShowTextSizes() {
  if (!Ctrlr().HasBlock()) return;
  Params_RSS& p = Block();
  const double s = Ctrlr().Scale();
  const bool twoD = CompositePart();
  double size = (twoD ? p.compositeStyle.fontSize : p.linearStyle.fontSize) * s;
  if (twoD) {
    const LimitPair limits{RSSLimitsMin[kRssFontSizeLimit] * s, RSSLimitsMax[kRssFontSizeLimit] * s};
    if (const auto clamped = ClampToLimits(size, limits)) size = *clamped;
    p.compositeStyle.fontSize = size / s;
  } else {
    Ctrlr().SetFontSize(&size);
  }
  ShowReal(ids::kFontSize, size);
  // Without globals the unit falls back to 3.
  const std::int32_t unit = gQaviGlobals ? gQaviGlobals->rulerUnits : 3;
  if (ui::WindowRef x = Item(ids::kOffsetX)) SetWindowMeasurement((twoD ? p.compositeOffsetX : p.linearOffsetX) * s, x, unit);
  if (ui::WindowRef y = Item(ids::kOffsetY)) SetWindowMeasurement((twoD ? p.compositeOffsetY : p.linearOffsetY) * s, y, unit);
}

void RSSViewController::RefreshTextControls() {
  ShowTextSettings();
  ShowTextSizes();
}

// ---- handlers

void RSSViewController::OnKillFocusData() {
  // A "-" row moves on to the next row unless it is the last one; for example, Limited position 1
  // becomes 2. The version is stored before the texts are taken.
  ui::WindowRef list = Item(ids::kVersion);
  int at = std::max(ui::GetCurSel(list), 0);
  if (versions_[static_cast<std::size_t>(at)].code < 0 && at + 1 < static_cast<int>(versions_.size())) ++at;
  ui::SetCurSel(list, at);
  Block().version = Block().lastValidVersion = static_cast<std::int16_t>(at);
  UpdateDataControls();
  // The whole texts: a text longer than its field of the record (255 bytes each part, 31 the
  // excluded characters) is refused whole, never cut; the fields keep what was typed, the fault
  // line names the field and its limit, and the record holds no data meanwhile, so that no later
  // check takes its earlier data for the ones shown. The record keeps the 2-D text with every
  // version, so one it cannot hold is refused with a version without a 2-D part too, never left
  // as the record's earlier text.
  std::string linear = TakeDataField(ids::kLinearData, kRssDataBytes);
  std::string composite = TakeTextField(ids::kCompositeData, kRssDataBytes, "２Ｄ部");
  const std::string excluded = TakeTextField(ids::kExcluded, sizeof Block().excluded - 1, kExcludedFieldName);
  bool valid = false;
  // When a text is too long, SetCode gets empty data texts but the excluded characters and the
  // flag, and the encoded data is cleared, so no later check sees stale data.
  if (DataTooLong()) {
    std::string none, check;
    Ctrlr().SetCode(none, check, {}, excluded, IsChecked(Item(ids::kCheckDigitFlag)) ? 1 : 0);
    if (gQaviGlobals) gQaviGlobals->encodedData[0] = 0;
    ShowGs1Fault(DataTooLongNote());
  } else {
    std::string check;
    // A JAN-13 typed after (01) is completed into a GTIN-14 in front of the user, with a note.
    const std::string note = Gs1CompletionNote(
        ReadGs1Text(linear, Ctrlr().Family() == RssFamily::kExpanded ? std::string_view(excluded) : std::string_view()));
    valid = Ctrlr().SetCode(linear, check, composite, excluded, IsChecked(Item(ids::kCheckDigitFlag)) ? 1 : 0) == 0;
    ShowGs1Fault(valid ? std::string_view(note) : DataFaultNote());
    // Accepted data is shown as the encoder completed it (the GTIN's check digit added or corrected).
    if (valid) linear = std::string(Block().linearText());
    ShowDataTexts(linear, composite, RssExcludedOf(Block(), Ctrlr().Family()));
  }
  // A version change moves the bar height (the field of the version's height) and the size.
  ShowMeasurements();
  // The create button and live regeneration follow only an accepted code; a refused one still
  // leaves the measurements refreshed.
  EnableCreateButton(valid);
  if (valid) RegenerateIfLive();
}

// Applies the same rule as UpdateDataControls: a row with both a and d cannot use index 0, so it
// moves to 1, which is 4 segments.
void RSSViewController::OnSelChangeSegmentsPerRow() {
  const RSSVersionEntry& row = Row();
  int index = std::max(ui::GetCurSel(Item(ids::kSegments)), 0);
  if (row.a && row.d && index == 0) {
    index = 1;
    ui::SetCurSel(Item(ids::kSegments), index);
  }
  Ctrlr().SetSegmentsPerRow(static_cast<std::int16_t>(2 * index + 2));
  ShowSymbolSize();
  RegenerateIfLive();
}

// Turning joining on forces the linear part, because the 2-D part's own settings no longer apply.
void RSSViewController::OnClickedJoinTexts() {
  const bool on = IsChecked(Item(ids::kJoined));
  Block().joinedTexts = on ? 1 : 0;
  if (on) ui::SetCurSel(Item(ids::kTextPart), 0);
  ui::Enable(Item(ids::kTextPart), !on && Row().a != 0);
  RefreshTextControls();
  RegenerateIfLive();
}

// SetSize can adjust the value it is given, and the size change also moves the bar height, so both
// are shown again. The checks are skipped when the size was refused.
void RSSViewController::OnKillFocusSize() {
  double value = ReadEditNumber(Item(ids::kSize), FieldUnit::kMillimetres);
  const std::int32_t sized = Ctrlr().SetSize(&value);
  ShowReal(ids::kSize, value);
  double barHeight = 0;
  Ctrlr().GetBarHeight(&barHeight);
  ShowReal(ids::kBarHeight, barHeight * Ctrlr().Scale());
  if (!SizeRefused(sized)) CheckHeights();
  WrapTabFocus(false);
}

void RSSViewController::OnKillFocusBarHeight() {
  double value = TakeBarLength(ReadEditNumber(Item(ids::kBarHeight), FieldUnit::kMillimetres), kBarHeightField);
  const bool taken = std::isfinite(value);
  Ctrlr().SetBarHeight(&value);
  ShowReal(ids::kBarHeight, value);
  if (taken) CheckHeights();  // a refused height changed nothing
}

bool RSSViewController::ShowRecordCheck() {
  RssPanelData out;
  const bool valid = Ctrlr().ValidateCode(out) == 0;
  ShowSymbolSize();
  EnableCreateButton(valid);
  return valid;
}

void RSSViewController::CheckDataAgain() { ShowRecordCheck(); }

void RSSViewController::CheckHeights() {
  if (ShowRecordCheck()) RegenerateIfLive();
}

// Only the module width, row height and separator are routed here, so the default case is the
// separator.
void RSSViewController::OnKillFocusLength(int id) {
  double value = ReadEditNumber(Item(id), FieldUnit::kMillimetres);
  // Rows of the 2-D part, or separator bars, of no height are no rows: refused and told.
  if (id == ids::kRowHeight) value = TakeBarLength(value, "２Ｄ部の行の高さ");
  if (id == ids::kSeparator) value = TakeBarLength(value, "セパレータバーの高さ");
  const bool taken = std::isfinite(value);
  switch (id) {
    case ids::kModuleWidth: Ctrlr().SetModuleWidth(&value); break;
    case ids::kRowHeight: Ctrlr().SetRowHeight2D(&value); break;
    default: Ctrlr().SetSeparatorHeight(&value); break;
  }
  ShowReal(id, value);
  if (taken) CheckHeights();  // a refused length changed nothing
}

// A 2-D size outside the scaled limits leaves the stored size unchanged and shows it again. The
// linear size is left to SetFontSize.
void RSSViewController::OnKillFocusFontSize() {
  double value = ReadEditNumber(Item(ids::kFontSize), FieldUnit::kPoints);
  if (CompositePart()) {
    const double s = Ctrlr().Scale();
    const LimitPair limits{RSSLimitsMin[kRssFontSizeLimit] * s, RSSLimitsMax[kRssFontSizeLimit] * s};
    if (const auto clamped = ClampToLimits(value, limits)) {
      value = *clamped;
      Block().compositeStyle.fontSize = value / s;
    } else {
      value = Block().compositeStyle.fontSize * s;
    }
  } else {
    Ctrlr().SetFontSize(&value);
  }
  ShowReal(ids::kFontSize, value);
  RegenerateIfLive();
}

// The 2-D part is set to the standard size directly; the linear part is reset through the
// controller, which returns the size to show.
void RSSViewController::OnClickedStandardSize() {
  double shown = 0;
  if (CompositePart()) {
    Block().compositeStyle.fontSize = StandardTextSize(kRssTextHeightPt, 0);
    shown = Block().compositeStyle.fontSize * Ctrlr().Scale();
  } else {
    shown = Ctrlr().ResetTextSize();
  }
  ShowReal(ids::kFontSize, shown);
  RegenerateIfLive();
}

// Tracking and horizontal scale use unscaled limits, unlike font size. A 2-D value that is refused
// shows the stored value again.
void RSSViewController::OnKillFocusTracking() {
  double value = ReadEditNumber(Item(ids::kTracking), FieldUnit::kEm);
  if (CompositePart()) {
    if (const auto clamped = ClampToLimits(value, {RSSLimitsMin[kRssTrackingLimit], RSSLimitsMax[kRssTrackingLimit]})) {
      value = *clamped;
      Block().compositeTracking = value;
    } else {
      value = Block().compositeTracking;
    }
  } else {
    Ctrlr().SetTracking(&value);
  }
  ShowReal(ids::kTracking, value);
  RegenerateIfLive();
}

void RSSViewController::OnKillFocusHorizontalScale() {
  double value = ReadEditNumber(Item(ids::kRatio), FieldUnit::kPercent);
  if (CompositePart()) {
    if (const auto clamped = ClampToLimits(value, {RSSLimitsMin[kRssRatioLimit], RSSLimitsMax[kRssRatioLimit]})) {
      value = *clamped;
      Block().compositeRatio = value;
    } else {
      value = Block().compositeRatio;
    }
  } else {
    Ctrlr().SetHorizontalScale(&value);
  }
  ShowReal(ids::kRatio, value);
  RegenerateIfLive();
}

// A placement change clears that part's offsets.
void RSSViewController::OnSelChangePlacement() {
  const auto placement = static_cast<std::int16_t>(std::max(ui::GetCurSel(Item(ids::kPlacement)), 0));
  Params_RSS& p = Block();
  if (CompositePart()) {
    p.compositePlacement = placement;
    p.compositeOffsetX = p.compositeOffsetY = 0;
  } else {
    Ctrlr().SetTextPlacement(placement);
    p.linearOffsetX = p.linearOffsetY = 0;
  }
  ShowTextSizes();
  RegenerateIfLive();
}

// SelectFont returns the earlier index, and for the 2-D part the earlier index is read before
// storing the new one, capped at 32767. An unchanged pick does nothing, and a negative pick
// reselects the earlier item. When the item's text fails to match, the name and style stay as they
// were.
void RSSViewController::OnSelChangeFont() {
  ui::WindowRef fonts = Item(ids::kFont);
  const int index = ui::GetCurSel(fonts);
  const bool twoD = CompositePart();
  TextStyle& style = twoD ? Block().compositeStyle : Block().linearStyle;
  std::int32_t previous = 0;
  if (twoD) {
    previous = style.fontIndex;
    if (index >= 0) style.fontIndex = static_cast<std::int16_t>(std::min(index, 32767));
  } else {
    previous = Ctrlr().SelectFont(index);
  }
  if (index == previous) return;
  if (index < 0) {
    ui::SetCurSel(fonts, previous);
    return;
  }
  std::string item = FromHostText(ui::GetItemText(fonts, index));
  std::int32_t kind = style.styleKind;
  if (MatchFontListItem(item, &kind) != kNoErr) return;
  if (twoD) {
    SetTextStyleFontName(style, item);
    style.styleKind = kind;
  } else {
    Ctrlr().SetFontStyle(static_cast<std::int16_t>(kind));
    Ctrlr().SetFontName(item);
  }
  RegenerateIfLive();
}

// Edits the record's field through a reference. The text is read in ruler units, limited to the
// offset range in points, and stored divided by the scale.
void RSSViewController::OnKillFocusOffset(int id) {
  ui::WindowRef edit = Item(id);
  if (!edit) return;
  const std::int32_t unit = gQaviGlobals ? gQaviGlobals->rulerUnits : 3;
  std::u16string text;
  Params_RSS& p = Block();
  const bool twoD = CompositePart();
  double& field = id == ids::kOffsetX ? (twoD ? p.compositeOffsetX : p.linearOffsetX)
                                      : (twoD ? p.compositeOffsetY : p.linearOffsetY);
  double points = field * Ctrlr().Scale();
  if (!ReadRulerLength(edit, -dbv::kMostOffsetPt, dbv::kMostOffsetPt, &text, &points, unit)) {
    SetWindowMeasurement(field * Ctrlr().Scale(), edit, unit);  // refused: the offset stays and is shown again
    return;
  }
  field = points / Ctrlr().Scale();
  ui::SetText(edit, text);
  RegenerateIfLive();
}

void RSSViewController::OnCommand(int id, ui::Notification code) {
  // Ignored without a record, or while the panel is writing its own texts.
  if (!Ctrlr().HasBlock() || showing_) return;
  using N = ui::Notification;
  switch (id) {
    case ids::kVersion:
      // A version change runs the whole data handler, because it can change which texts and
      // controls apply.
      if (code == N::kSelChange) OnKillFocusData();
      return;
    case ids::kExcluded:
    case ids::kCompositeData:
      if (code == N::kKillFocus) OnKillFocusData();
      return;
    case ids::kLinearData:
      if (code == N::kKillFocus) {
        OnKillFocusData();
        WrapTabFocus(true);
      }
      return;
    case ids::kSegments:
      if (code == N::kSelChange) OnSelChangeSegmentsPerRow();
      return;
    case ids::kLinearText:
      if (code == N::kClicked) {
        Block().linearTextShown = IsChecked(Item(id)) ? 1 : 0;
        ui::Enable(Item(ids::kCompositeText), Row().a != 0 && Block().linearTextShown != 0);
        RegenerateIfLive();
      }
      return;
    case ids::kCompositeText:
      if (code == N::kClicked) {
        Block().compositeTextShown = IsChecked(Item(id)) ? 1 : 0;
        RegenerateIfLive();
      }
      return;
    case ids::kJoined:
      if (code == N::kClicked) OnClickedJoinTexts();
      return;
    case ids::kTextPart:
      if (code == N::kSelChange) RefreshTextControls();
      return;
    case ids::kSize:
      if (code == N::kKillFocus) OnKillFocusSize();
      return;
    case ids::kBarHeight:
      if (code == N::kKillFocus) OnKillFocusBarHeight();
      return;
    case ids::kModuleWidth:
    case ids::kRowHeight:
    case ids::kSeparator:
      if (code == N::kKillFocus) OnKillFocusLength(id);
      return;
    case ids::kFontSize:
      if (code == N::kKillFocus) OnKillFocusFontSize();
      return;
    case ids::kStandardSize:
      if (code == N::kClicked) OnClickedStandardSize();
      return;
    case ids::kTracking:
      if (code == N::kKillFocus) OnKillFocusTracking();
      return;
    case ids::kRatio:
      if (code == N::kKillFocus) OnKillFocusHorizontalScale();
      return;
    case ids::kPlacement:
      if (code == N::kSelChange) OnSelChangePlacement();
      return;
    case ids::kFont:
      if (code == N::kSelChange) OnSelChangeFont();
      return;
    case ids::kOffsetX:
    case ids::kOffsetY:
      if (code == N::kKillFocus) OnKillFocusOffset(id);
      return;
    case ids::kScale:
      if (code == N::kKillFocus) {
        // The base class stores the scale; every length shown depends on it, so they are all shown
        // again.
        BarcodeViewController::OnCommand(id, code);
        ShowMeasurements();
      }
      return;
    default: break;
  }
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t RSSViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // The panel's own up-downs are stepped here, and only while a record exists; all other messages
  // go to the base class.
  if (message == ui::kMsgSpinDelta && Ctrlr().HasBlock() && StepOwnSpin(dbv::kOwnSpins, wParam, lParam)) return 0;
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

// Returns null for a controller that is not a DataBar one, and deletes the view when Create fails.
ui::Dialog* NewRssView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* rss = dynamic_cast<RSSCtrlr*>(ctrlr);
  if (!rss) return nullptr;
  auto* view = new RSSViewController(rss, panelWindow);
  if (view->Create()) return view;
  delete view;
  return nullptr;
}

bool RSSViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const Params_RSS*>(ctrlr->params);
  // The module width is given scaled.
  out = {p.barWidthReduction, p.moduleWidth * p.scale, kDataBarProofRange, RssNarrowest(p)};
  return true;
}
