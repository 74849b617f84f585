// `QRViewController`: the QR Code panel (template 139). On top of the QR-family panel it has the
// model list with its question, the version list of the model, the parts and columns lists, the
// mask list and the logo guide of level H. Every data-related change is handed to the controller
// at once in the module's `QRPanelData`; every refresh sets a chosen mask back to automatic.
#pragma once
#include <cstdint>

#include "symbologies/matrix/qr/qr_ctrlr.h"
#include "symbologies/matrix/qr_family/qr_family_view.h"

namespace qr_ids {
using namespace qr_family_ids;
inline constexpr int kTemplate = 139;
inline constexpr int kModel = 1967;
inline constexpr int kParts = kPartsOrStrategy;
inline constexpr int kLogoGuide = 2293;
inline constexpr int kColumns = 1994;
inline constexpr int kMask = 1998;
}  // namespace qr_ids

inline constexpr const char* kQrModel1Question =
    "新規用途またはオープンシステム用途には「モデル２」が推奨シンボルです。「モデル１」に変更しますか？\n［バーコードQAVI7］";
inline constexpr const char* kQrGs1OnQuestion =
    "GS1仕様は汎用の QR コードではありません。\nパネルの設定も初期化されますが、よろしいですか？\n［バーコードQAVI7］";
inline constexpr const char* kQrGs1OffQuestion =
    "汎用の QR コードに戻します。\nパネルの設定も初期化されますが、よろしいですか？\n［バーコードQAVI7］";
inline constexpr const char* kQrLogoGuideInformation =
    "シンボル上にロゴなどを被せる際に、許容できる（読み取り可能な）領域のサイズをガイド枠で表示します。\n"
    "（「誤り訂正レベル: H (30%)」の場合のみ）\n［バーコードQAVI7］";
inline constexpr const char* kQrLogoGuideWarningKey = "_VqKT_BCQAVI7_QRLogoGuideWarning_";

class QRViewController : public QrFamilyView<QrParams> {
 public:
  QRViewController(QRCtrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  void RefreshFromParams() override;
  void FillComboLists() override;
  // Model 2 (model2 true): the 16 items of Model 1 grow to 42 ("15" ... "40" appended); Model 1:
  // the 42 items shrink to 16. Otherwise nothing changes.
  virtual void FillVersionList(bool model2);
  void ShowPanelData() override;
  // Refresh: the lists and the data into the record (separators move on), the logo guide only with
  // level H, the mask back to automatic, the controller's check, the answer shown.
  void ApplyPanelChanges() override;

  void OnCommand(int id, ui::Notification code) override;

 protected:
  const char* Gs1OnQuestion() const override { return kQrGs1OnQuestion; }
  const char* Gs1OffQuestion() const override { return kQrGs1OffQuestion; }

 private:
  QRCtrlr& Qr() const { return *static_cast<QRCtrlr*>(ctrlr); }
  // The logo guide box enabled only for level H, where it shows the block's flag.
  void ShowLogoGuide();
  void OnModelChosen();
  void OnMaskChosen();
  void OnLogoGuideClicked();
};

// The dialog of a QR Code controller, created in the panel window; null when it cannot be made.
ui::Dialog* NewQrView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
