// `rMQRViewController`: the rMQR panel (template 849). It works as the QR Code panel does, with the
// rMQR lists: two levels, the 32 versions by name, and the strategy of the automatic version
// choice, enabled only while the version is automatic. No model, parts, columns, mask or logo
// guide.
#pragma once
#include <cstdint>

#include "symbologies/matrix/qr_family/qr_family_view.h"
#include "symbologies/matrix/rmqr/rmqr_ctrlr.h"

namespace rmqr_ids {
using namespace qr_family_ids;
inline constexpr int kTemplate = 849;
inline constexpr int kStrategy = kPartsOrStrategy;
}  // namespace rmqr_ids

inline constexpr const char* kRmqrGs1OnQuestion =
    "GS1仕様は汎用の rMQR コードではありません。\nパネルの設定も初期化されますが、よろしいですか？\n［バーコードQAVI7］";
inline constexpr const char* kRmqrGs1OffQuestion =
    "汎用の rMQR コードに戻します。\nパネルの設定も初期化されますが、よろしいですか？\n［バーコードQAVI7］";

class rMQRViewController : public QrFamilyView<RmqrParams> {
 public:
  rMQRViewController(rMQRCtrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  void FillComboLists() override;
  // Fills the record from the block (the data restored from the entered data), checks, and sets
  // every data control; the strategy list enabled only for the automatic version.
  void ShowPanelData() override;
  // Refresh: the data and the lists into the record ("-" as version moves to R7x43, as mode to
  // "数字（0-9）"), the controller's check, the answer shown.
  void ApplyPanelChanges() override;

 protected:
  const char* Gs1OnQuestion() const override { return kRmqrGs1OnQuestion; }
  const char* Gs1OffQuestion() const override { return kRmqrGs1OffQuestion; }

 private:
  rMQRCtrlr& Rmqr() const { return *static_cast<rMQRCtrlr*>(ctrlr); }
};

// The dialog of an rMQR controller, created in the panel window; null when it cannot be made.
ui::Dialog* NewRmqrView(rMQRCtrlr* ctrlr, ui::WindowRef panelWindow);
