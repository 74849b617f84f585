/*
 * Controls the Code 93 panel. The constructor allocates the host block for the parameters, zeroes
 * and initialises it, makes it the current parameters, creates the view and shows the panel. The
 * setters then store edited values into that block within their limits and report back through
 * their pointer arguments. Data and excluded characters are stored cut to the panel's byte limits
 * and then checked again, which also refreshes the work record.
 */
#include "symbologies/linear/code93/code93_ctrlr.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/ui/panels.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"
#include "platform/ui/window.h"
#include "symbologies/linear/code93/code93.h"
#include "symbologies/linear/code93/code93_art.h"
#include "symbologies/linear/code93/code93_params_ops.h"
#include "symbologies/linear/code93/code93_view.h"
#include "symbologies/linear/common/linear_block.h"

namespace {

constexpr const char* kBlockName = "Params_CODE93";

}  // namespace

CODE93Ctrlr::CODE93Ctrlr(void** slot) {
  // A pending panel error stops construction before any block is allocated.
  ai::Check(PanelError());
  void* block = nullptr;
  ai::Check(HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(Code93Params), kBlockName, &block));
  // The block is zeroed before InitCode93Params fills it.
  std::memset(block, 0, sizeof(Code93Params));
  *slot = block;  // the factory frees it from there when the build fails
  if (gQaviGlobals) gQaviGlobals->currentParams = block;
  auto* header = static_cast<ParamsHeader*>(block);
  CopyUtf8Bounded(header->presetFile, kCode93PresetFile);
  CopyUtf8Bounded(header->oldPresetFile, kCode93OldPresetFile);
  InitCode93Params(header);
  params = block;
  ui::Dialog* dialog = NewCode93View(this, PanelWindow(panel));
  // A null view throws kCantHappenErr; the block is already in the slot for the factory to free.
  if (!dialog) throw ai::Error(kCantHappenErr);
  view = dialog;
  std::int32_t detailsWidth = 0;
  // The details width runs from the separator's left edge to the dialog's right edge; with no
  // separator it stays 0.
  if (ui::WindowRef separator = dialog->Item(code93_ids::kDetailsSeparator))
    detailsWidth = ui::GetWindowRect(dialog->Hwnd()).right - ui::GetWindowRect(separator).left;
  ShowPanel(detailsWidth);
}

double CODE93Ctrlr::ComputeSize() {
  Code93Params& p = Block();
  // The stored height is unscaled; the returned size multiplies it by the scale.
  return StoreStackedHeight(p, &Code93Params::size) * p.scale;
}

std::int32_t CODE93Ctrlr::SetSize(double* value) {
  Code93Params& p = Block();
  return SetLinearSize(p, &Code93Params::size, value, p.scale, [&] { StoreLength(value, kLengthLimits, p.size, p.scale); });
}

double CODE93Ctrlr::ResetTextSize() {
  Code93Params& p = Block();
  p.textStyle.fontSize = Code93StandardTextSize();
  return p.textStyle.fontSize * p.scale;
}

// The value is ignored and 0 is always returned.
std::int32_t CODE93Ctrlr::SetAddOnGap(double*) { return 0; }

int CODE93Ctrlr::CheckCodeData(std::string& data, std::string& checkText, std::string& excluded) {
  const Code93Params& p = Block();
  data = p.dataText();
  excluded = p.excludedText();
  // Eight bytes cover the 7 that CheckCode93Data needs for its check display.
  char check[8] = "??";
  const int ok = CheckCode93Data(p, check);
  checkText = check;
  // The result is inverted: 0 means the data can be drawn, 1 means they are refused.
  return ok ? 0 : 1;
}

int CODE93Ctrlr::SetCodeData(std::string& data, std::string& excluded, std::string& checkText) {
  Code93Params& p = Block();
  // The data are cut by Utf8Prefix to kCode93PanelDataBytes. The count goes in byte 0 and the
  // bytes follow.
  const std::string_view kept = Utf8Prefix(data, kCode93PanelDataBytes);
  p.data[0] = static_cast<std::uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), p.data + 1);
  const std::string_view list = Utf8Prefix(excluded, kCode93PanelExcludedBytes);
  std::fill(std::begin(p.excludedChars), std::end(p.excludedChars), '\0');
  std::copy(list.begin(), list.end(), p.excludedChars);
  // The check rereads data and excluded from the block, so the caller's strings end up holding
  // what was actually stored.
  return CheckCodeData(data, checkText, excluded);
}

std::int32_t CODE93Ctrlr::SetModuleWidth(double* value) {
  // StoreLength limits the width to kCode93ModuleWidthLimits and stores it in the block; the
  // return is always 0.
  StoreLength(value, kCode93ModuleWidthLimits, Block().moduleWidth, Block().scale);
  return 0;
}

// The width comes from the encoding last stored in the work record, not from the block's data as
// it is now.
double CODE93Ctrlr::WidthAt100() const { return MeasureCode93Size(Block()); }
