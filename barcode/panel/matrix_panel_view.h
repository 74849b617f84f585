// `MatrixPanelView`: what the panels of 2-D symbols share on top of the barcode panel: writing their
// own fields without running the change handlers those fields have, lengths in the ruler unit, the
// text offsets that a placement change resets, the multi-line data edit that remembers its selection
// for the insertion lists, and the up-downs of the panel's own length and number edits.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "barcode/panel/barcode_view.h"
#include "barcode/panel/panel_lists.h"

class MatrixPanelView : public BarcodeViewController {
 public:
  using BarcodeViewController::BarcodeViewController;

  SavedSelection selection;  // the data edit's selection when it last lost the focus

 protected:
  std::int32_t RulerUnit() const;
  // Sets a control's text without the data check its change notification would run.
  void ShowText(int id, std::string_view utf8);
  void ShowLength(int id, double points);
  // The offset edit's text parsed within +-limitPt into offset and shown again (the stored value
  // when the text cannot be parsed); true when it was parsed.
  bool TakeOffset(int id, double& offset, double limitPt);
  // A length edit's text parsed (ruler unit, within [0, mostPt]) into field and shown; a length
  // below leastPt draws nothing: refused, the fault line telling refusal. The stored value is shown
  // again when the text is refused or cannot be parsed (an empty field too). True when taken.
  bool TakeLength(int id, double& field, double leastPt, double mostPt, std::string_view refusal);
  // Both text offsets to 0 and shown.
  void ResetOffsets(int xId, double& x, int yId, double& y);
  // The data edit's notifications: the focus flag for Ctrl+Enter, a typed change marks the data
  // edited and runs onChange, the selection is remembered when the focus leaves. True when id is
  // the data edit.
  bool HandleDataEdit(int id, int dataId, ui::Notification code, const std::function<void()>& onChange);
  // The correction edit's number through the controller's setter (its limits) and shown again; the
  // panel then checks its data again, since a correction can leave a module, or the light between two, no width.
  void TakeCorrection(int id);
  // The edit's number plus delta, then its kill-focus handler.
  void StepAndTake(int edit, double delta);
  // The chosen item of an insertion list (its caption, item 0, selected again); 0 for the caption.
  int TakeInsertItem(int listId);
  // Inserts the mnemonic of control-code item n (1-33) at the remembered selection of the data edit.
  void InsertControlCode(int dataId, int item);
  // Inserts what Latin-1 item n (1-96) stands for (Latin1Insertions) at the remembered selection.
  void InsertLatin1(int dataId, int item);

  // Whether the whole text of field id fits limit bytes. Otherwise the panel's check is refused and
  // false returned: "?" in the usage field usageId, nothing encoded, "作成" grey and the fault line
  // naming the field ("符号化除外文字が長すぎます（31 バイトまで）"), the block keeping what it held;
  // a typed text is never cut to its field. The refused text is kept as typed for the panel (shown
  // and refused again after a switch of panels, a new document and the next start) until one fits.
  bool FieldFitsOrRefuse(int id, std::size_t limit, std::string_view field, int usageId);

  bool showing_ = false;  // the panel is writing its own fields: change notifications are its own
};
