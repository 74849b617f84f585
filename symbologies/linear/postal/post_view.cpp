/*
 * Implements the panel shared by Japan Post and POSTNET; the controller's panel picks the ids. The
 * block holds lengths unscaled, so each shown length is the stored value times Scale(), and each
 * entered text position is divided by it. A value is committed when its field loses focus, or by a
 * spin delta, which steps the edit and then runs the same commit. A commit updates the check text,
 * the symbol size or the create button as it needs, and regenerates a live symbol.
 * RefreshFromParams redraws everything from the block.
 */
#include "symbologies/linear/postal/post_view.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "barcode/fonts.h"
#include "barcode/panel/panel_lists.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "symbologies/linear/postal/post_params_ops.h"

namespace {

// The placement list of the postal panels: values 0, 1, 2.
constexpr const char16_t* kPostTextPlacementItems[] = {u"左", u"中央", u"右"};

// For example, a spin delta of 3 adds 0.03 to a bar width, or to the POSTNET ratio.
constexpr double kDimensionStep = 0.01;  // mm (or ratio) per up-down step
constexpr double kTextPositionStep = 1;  // one ruler unit per up-down step

// With no globals, unit 3 is used.
std::int32_t RulerUnit() { return gQaviGlobals ? gQaviGlobals->rulerUnits : 3; }

// A null controller gets the Japan Post ids.
const PostViewIds& IdsOf(const POSTCtrlr* c) {
  return c && c->Panel() == PostPanel::kPostNet ? kPostNetViewIds : kPostViewIds;
}

// "%g" without the locale.
std::string General(double v) {
  char text[64];
  // This uses six significant digits in general format, as %g does, but to_chars ignores the
  // locale. On failure the text is "?".
  const auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6);
  return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("?");
}

}  // namespace

POSTViewController::POSTViewController(POSTCtrlr* c, ui::WindowRef parent)
    : BarcodeViewController(IdsOf(c).templateId, parent, c), ids(IdsOf(c)) {
  // Only these controls get shared roles. The data, text switch, bar width, pitch, bar heights and
  // text position are handled in OnCommand and OnMessage below.
  const ViewBinding bindings[] = {
      {ViewRole::kOutlineText, ids.outlineText, 0},
      {ViewRole::kScale, ids.scale, ids.scaleSpin},
      {ViewRole::kLive, ids.live, 0},
      {ViewRole::kCreate, ids.create, 0},
      {ViewRole::kLeftMargin, ids.leftMargin, ids.leftMarginSpin},
      {ViewRole::kRightMargin, ids.rightMargin, ids.rightMarginSpin},
      {ViewRole::kTopMargin, ids.topMargin, ids.topMarginSpin},
      {ViewRole::kBottomMargin, ids.bottomMargin, ids.bottomMarginSpin},
      {ViewRole::kBarWidthReduction, ids.barWidthReduction, ids.barWidthReductionSpin},
      {ViewRole::kBarWidthReductionLabel, ids.barWidthReductionLabel, 0},
      {ViewRole::kFont, ids.font, 0},
      {ViewRole::kFontSize, ids.fontSize, ids.fontSizeSpin},
      {ViewRole::kTextPlacement, ids.textPlacement, 0},
      {ViewRole::kTracking, ids.tracking, ids.trackingSpin},
      {ViewRole::kHorizontalScale, ids.horizontalScale, ids.horizontalScaleSpin},
  };
  BindControls(bindings);
}

double POSTViewController::Scale() const {
  const double s = Ctrlr().Block().scale;
  // A scale of zero or less is taken as 1, so the divisions by Scale() in OnTextPositionDone never
  // divide by zero.
  return s > 0 ? s : 1.0;
}

void POSTViewController::ShowReal(int id, double value) {
  // A control that does not exist is skipped silently.
  if (ui::WindowRef w = Item(id)) SetWindowReal(value, w);
}

// ---- start

bool POSTViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return false;
  FillLists();
  // All these spins are unbounded; values are held by the controller setters and the ruler read,
  // not by the spin controls.
  const std::array<int, 13> spins{ids.scaleSpin,         ids.barWidthSpin,    ids.pitchSpin,
                                  ids.longBarSpin,       ids.timingBarSpin,   ids.leftMarginSpin,
                                  ids.rightMarginSpin,   ids.topMarginSpin,   ids.bottomMarginSpin,
                                  ids.barWidthReductionSpin, ids.fontSizeSpin, ids.textXSpin,
                                  ids.textYSpin};
  SetUnboundedSpins(*this, spins);
  const std::array<int, 2> textSpins{ids.trackingSpin, ids.horizontalScaleSpin};
  SetUnboundedSpins(*this, textSpins);
  fontMenuTexts = FillFontList(Item(ids.font));
  firstCompactControl = Item(ids.data);
  lastCompactControl = Item(ids.scale);
  // Without a block the controls keep their initial contents.
  if (HasBlock()) RefreshFromParams();
  return true;
}

void POSTViewController::FillLists() {
  FillList(Item(ids.textPlacement), kPostTextPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kBarsAndTextColorItems);
}

// ---- showing the block

void POSTViewController::ShowCodeData() {
  std::string data, check;
  // Data counts as encodable only when the check returns 0; the create button follows that result.
  const bool encodable = Ctrlr().CheckCodeData(data, check) == 0;
  // While DataTooLong() holds, the data field is not rewritten; the check text always is.
  if (!DataTooLong()) SetWindowTextUtf8(Item(ids.data), data);
  SetWindowTextUtf8(Item(ids.checkText), check);
  EnableCreateButton(encodable);
}

void POSTViewController::ShowSymbolSize() {
  ui::WindowRef field = Item(ids.symbolSize);
  if (!field || !HasBlock()) return;
  double width = 0, height = 0;
  // The size is shown only when SymbolSize succeeds, otherwise "?".
  SetWindowTextUtf8(field, Ctrlr().SymbolSize(&width, &height) ? General(width) + " x " + General(height) : "?");
}

void POSTViewController::ShowTextPosition(int id, double points) {
  // Text positions are shown in the ruler unit, not in millimetres.
  if (ui::WindowRef w = Item(id)) SetWindowMeasurement(points, w, RulerUnit());
}

void POSTViewController::ShowMeasurements() {
  ShowSymbolSize();
  if (!HasBlock()) return;
  const PostParams& p = Ctrlr().Block();
  // For example, a stored bar width of 0.3 at scale 2 is shown as 0.6.
  const double s = Scale();
  ShowReal(ids.barWidth, p.barWidth * s);
  // Only Japan Post shows a scaled pitch here; the POSTNET field holds the unscaled ratio, which
  // RefreshFromParams shows.
  if (Ctrlr().Panel() == PostPanel::kJapanPost) ShowReal(ids.pitch, p.barPitch * s);
  ShowReal(ids.longBar, p.longBarHeight * s);
  ShowReal(ids.timingBar, p.timingBarHeight * s);
  ShowReal(ids.leftMargin, p.leftMargin * s);
  ShowReal(ids.rightMargin, p.rightMargin * s);
  ShowReal(ids.topMargin, p.topMargin * s);
  ShowReal(ids.bottomMargin, p.bottomMargin * s);
  double fontSize = p.textStyle.fontSize * s;
  // The setter gets the scaled size by pointer, and whatever value it leaves there is shown.
  Ctrlr().SetFontSize(&fontSize);
  ShowReal(ids.fontSize, fontSize);
  ShowTextPosition(ids.textX, p.textX * s);
  ShowTextPosition(ids.textY, p.textY * s);
}

void POSTViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  if (!HasBlock()) return;
  PostParams& p = Ctrlr().Block();
  // The font found again by its stored name; its size stays.
  const double size = p.textStyle.fontSize;
  ResolveTextFont(p.textStyle, 0);
  p.textStyle.fontSize = size;
  if (ui::WindowRef fonts = Item(ids.font)) SelectFontInCombo(p.textStyle.displayName, p.textStyle.fontInfoFlag, fonts);
  ui::SetCurSel(Item(ids.textPlacement), p.textPlacement);
  ShowReal(ids.tracking, p.tracking);
  ShowReal(ids.horizontalScale, p.horizontalScale);
  ShowCodeData();
  // The factor is shown as a percentage: 1.0 is shown as 100.
  ShowReal(ids.scale, p.scale * 100);
  ShowMeasurements();
  // This runs after ShowMeasurements, which leaves the POSTNET pitch field alone.
  if (Ctrlr().Panel() == PostPanel::kPostNet) ShowReal(ids.pitch, p.spaceRatio());
  ShowReal(ids.barWidthReduction, p.barWidthCorrection);
  SetChecked(Item(ids.textShown), p.textShown);
  SetChecked(Item(ids.outlineText), p.outlineText);
  SetChecked(Control(ViewRole::kInverted), p.inverted);
}

// ---- handlers

void POSTViewController::OnDataDone() {
  // At most kPostPanelDataBytes of the typed data are taken.
  std::string data = TakeDataField(ids.data, kPostPanelDataBytes), check;
  const bool encodable = Ctrlr().SetCodeData(data, check) == 0;
  if (!DataTooLong()) SetWindowTextUtf8(Item(ids.data), data);
  SetWindowTextUtf8(Item(ids.checkText), check);
  ShowSymbolSize();
  EnableCreateButton(encodable);
  // Only encodable data regenerates a live symbol.
  if (encodable) RegenerateIfLive();
}

void POSTViewController::OnDimensionDone(int id, std::int32_t (POSTCtrlr::*set)(double*)) {
  const bool postNet = Ctrlr().Panel() == PostPanel::kPostNet;
  // POSTNET's pitch field holds the ratio of space to bar, every other dimension is a length.
  double value = ReadEditNumber(Item(id), postNet && id == ids.pitch ? FieldUnit::kPlain : FieldUnit::kMillimetres);
  // Bars of no height are no bars: refused and told.
  if (id == ids.longBar) value = TakeBarLength(value, postNet ? "フルバーの高さ" : "ロングバーの高さ");
  if (id == ids.timingBar) value = TakeBarLength(value, postNet ? "ハーフバーの高さ" : "タイミングバーの高さ");
  (Ctrlr().*set)(&value);
  ShowReal(id, value);
  // A bar width or pitch of 0, or a bar width the bar-width correction leaves no width, is refused
  // by the data check: "作成" follows it.
  ShowCodeData();
  ShowSymbolSize();
  RegenerateIfLive();
}

void POSTViewController::OnTextPositionDone(int id, double PostParams::*field) {
  ui::WindowRef edit = Item(id);
  if (!edit) return;
  PostParams& p = Ctrlr().Block();
  const double s = Scale();
  std::u16string shown;
  // points starts at the current shown position.
  double points = p.*field * s;
  if (!ReadRulerLength(edit, -kPostTextPositionLimit, kPostTextPositionLimit, &shown, &points, RulerUnit())) {
    ShowTextPosition(id, p.*field * s);  // refused: the position stays and is shown again
    return;
  }
  // The position is stored unscaled. For example, 20 points entered at scale 2 stores 10.
  p.*field = points / s;
  // At most 128 characters of the shown text are written back to the field.
  ui::SetText(edit, std::u16string_view(shown).substr(0, 128));
  RegenerateIfLive();
}

void POSTViewController::OnCommand(int id, ui::Notification code) {
  // Without a block, every command is ignored, including those meant for the shared panel.
  if (!HasBlock()) return;
  using N = ui::Notification;
  const struct {
    int id;
    std::int32_t (POSTCtrlr::*set)(double*);
  } dimensions[] = {{ids.barWidth, &POSTCtrlr::SetBarWidth},
                    {ids.pitch, &POSTCtrlr::SetPitchOrRatio},
                    {ids.longBar, &POSTCtrlr::SetLongBarHeight},
                    {ids.timingBar, &POSTCtrlr::SetTimingBarHeight}};
  for (const auto& d : dimensions)
    if (id == d.id) {
      // Only kill focus commits a dimension. Other notifications for these fields are swallowed
      // and never reach the base class.
      if (code == N::kKillFocus) OnDimensionDone(d.id, d.set);
      return;
    }
  if (id == ids.data) {
    if (code == N::kKillFocus) {
      OnDataDone();
      WrapTabFocus(true);
    }
    return;
  }
  if (id == ids.textX || id == ids.textY) {
    if (code == N::kKillFocus) OnTextPositionDone(id, id == ids.textX ? &PostParams::textX : &PostParams::textY);
    return;
  }
  if (id == ids.textShown) {
    if (code == N::kClicked) {
      Ctrlr().SetTextShown(IsChecked(Item(ids.textShown)) ? 1 : 0);
      RegenerateIfLive();
    }
    return;
  }
  // Every other id goes to the shared barcode panel.
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t POSTViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Any other message, or this one without a block, goes to the base class.
  if (message == ui::kMsgSpinDelta && HasBlock()) {
    const int spin = static_cast<int>(wParam);
    const double delta = static_cast<double>(lParam);
    const struct {
      int spin, edit;
    } dimensions[] = {{ids.barWidthSpin, ids.barWidth},
                      {ids.pitchSpin, ids.pitch},
                      {ids.longBarSpin, ids.longBar},
                      {ids.timingBarSpin, ids.timingBar}};
    for (const auto& d : dimensions)
      if (spin == d.spin) {
        StepEdit(Item(d.edit), delta * kDimensionStep);
        // A dimension spin reuses the kill-focus commit, so its clamping, check and regeneration
        // match a typed edit.
        OnCommand(d.edit, ui::Notification::kKillFocus);
        return 0;
      }
    if (spin == ids.textXSpin || spin == ids.textYSpin) {
      const int edit = spin == ids.textXSpin ? ids.textX : ids.textY;
      StepEdit(Item(edit), delta * kTextPositionStep);
      // Text position spins commit directly through the same path as a typed position.
      OnTextPositionDone(edit, edit == ids.textX ? &PostParams::textX : &PostParams::textY);
      return 0;
    }
  }
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

ui::Dialog* NewPostView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  // A controller that is not a POSTCtrlr gets no panel.
  auto* post = dynamic_cast<POSTCtrlr*>(ctrlr);
  if (!post) return nullptr;
  POSTViewController* view = nullptr;
  // The POSTNET test comes first because a PostNetCtrlr is also a POSTCtrlr.
  if (auto* postNet = dynamic_cast<PostNetCtrlr*>(post))
    view = new PostNetViewController(postNet, panelWindow);
  else
    view = new POSTViewController(post, panelWindow);
  // If Create fails, the view is deleted here and null is returned.
  if (view->Create()) return view;
  delete view;
  return nullptr;
}

bool POSTViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const PostParams*>(ctrlr->params);
  // The second value is the narrower of bar and space at the scale. For example, with POSTNET
  // factory values at scale 1 it is min(0.508, 0.6604) = 0.508.
  out = {p.barWidthCorrection, std::min(p.barWidth, PostSpaceMm(p, Ctrlr().Panel())) * p.scale, kBarWidthProofRange,
         PostNarrowest(p, Ctrlr().Panel())};
  return true;
}
