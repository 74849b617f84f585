// The barcode preferences dialog: the origin anchor of regenerated symbols, the older origin of
// symbols with bearer bars, a reserved switch and whether round bar ends may be used. It edits the
// record it is given directly; the caller hands it a copy and keeps the copy only when confirmed.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/prefs_data.h"
#include "platform/ui/dialog.h"
#include "plugin/errors.h"

inline constexpr int kBCPrefsDialogId = 160;  // resources/dialogs/160.json
inline constexpr int kBCPrefsAnchorLabel1 = 24062;
inline constexpr int kBCPrefsAnchorLabel2 = 24063;
inline constexpr int kBCPrefsAnchorList = 24061;
inline constexpr int kBCPrefsLegacyOrigin = 23994;
inline constexpr int kBCPrefsRoundEnds = 23997;
inline constexpr int kBCPrefsReserved = 23996;
inline constexpr int kBCPrefsReset = 23995;

inline constexpr const char* kBCPrefsTitle = "バーコードQAVI7: 環境設定";
inline constexpr const char* kBCPrefsResetQuestion = "環境設定を既定値に戻してもよろしいですか？";
inline constexpr const char* kRoundEndsNotice =
    "本オプションによる形状はデザインの一種です。バー両端の形状は規定されていませんが、規格外の仕様ですので、デザイン性を求めない場合は"
    "このオプションをオフにしてください。\n［バーコードQAVI7］";

// The anchor list: item index = the anchor code of the record (the anchor points of art building).
inline constexpr std::array<std::string_view, 9> kAnchorItems = {
    "左上", "上中央", "右上", "左中央", "中央（対角線の交点）", "右中央", "左下", "下中央", "右下",
};
static_assert(kAnchorItems.size() == 9);

class BCPrefsDialogController : public ui::Dialog {
 public:
  // Nothing a handler raises leaves the module: the error alert shows it.
  void RunHandler(const std::function<void()>& handler) override { GuardHostHandler(handler); }
  // prefs is edited in place (not owned).
  BCPrefsDialogController(QAVIPrefsData* prefs, std::string title);

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  // Shows the record: the anchor, the anchor controls enabled only without the older origin (which
  // forces the anchor to 0), and the three boxes.
  void LoadControls();

  QAVIPrefsData* prefs;
  std::string title;

 private:
  void EnableAnchor(bool enable);
  void Reset();
};

class BCPrefsDialog {
 public:
  // Runs the dialog modally on prefs (with the modal-dialog flag set) and writes the choice: 0 OK,
  // 1 Cancel or closed, -1 any other outcome.
  BCPrefsDialog(QAVIPrefsData* prefs, std::int32_t* choice);
  virtual ~BCPrefsDialog() = default;
  BCPrefsDialog(const BCPrefsDialog&) = delete;
  BCPrefsDialog& operator=(const BCPrefsDialog&) = delete;
};

// The preferences of the barcode product kept after a reset: only the barcode keys ("Ff", "A",
// "B", "C") of defaults are copied into prefs; the data merge's keys stay as they are.
void CopyBarcodePrefs(const QAVIPrefsData& from, QAVIPrefsData& to);
