// The data-merge preferences dialog: whether line ends at the end of a data file make records, and
// (never offered, kept as it is) the JIS X0213 reading of Shift_JIS data. It edits a working copy
// of the preferences record; only OK copies the working copy over the live record.
#pragma once
#include <cstdint>
#include <string>

#include "plugin/errors.h"
#include "plugin/prefs_data.h"
#include "platform/ui/dialog.h"

inline constexpr int kKHPrefsDialogId = 161;  // resources/dialogs/161.json
inline constexpr int kKHPrefsTrailingLineBreaks = 23996;
inline constexpr int kKHPrefsJisX0213 = 24038;
inline constexpr int kKHPrefsJisX0213Note = 24039;
inline constexpr int kKHPrefsReset = 23997;

inline constexpr const char* kKHPrefsTitle = "組版QAVI7: 環境設定";
inline constexpr const char* kKHPrefsResetQuestion = "環境設定を既定値に戻してもよろしいですか？";
// The host's code of Shift_JIS text, in force again after the dialog's OK.
inline constexpr std::int32_t kShiftJisEncodingCode = 256;

// The data merge's keys ("a", "b", "c") of from copied into to; the barcode keys stay.
void CopyKumihanPrefs(const QAVIPrefsData& from, QAVIPrefsData& to);

class KHPrefsDialogController : public ui::Dialog {
 public:
  // prefs (the working copy) is edited in place, not owned.
  explicit KHPrefsDialogController(QAVIPrefsData* prefs);
  void RunHandler(const std::function<void()>& handler) override { GuardHostHandler(handler); }
  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;

 private:
  void ShowValues();
  void Reset();
  QAVIPrefsData* prefs_;
};

// The holder: the live record and the working copy, both the caller's.
class KHPrefsDialog {
 public:
  KHPrefsDialog(QAVIPrefsData* live, QAVIPrefsData* copy) : live(live), copy(copy) {}
  virtual ~KHPrefsDialog() = default;
  QAVIPrefsData* live;
  QAVIPrefsData* copy;
};

// Runs the dialog on the holder's working copy (modal-dialog flag set, the host's main window and
// the data-merge panel's window disabled meanwhile). On OK the working copy replaces the live
// record and the Shift_JIS code in force becomes 256. 0 OK, 1 Cancel, -1 otherwise.
std::int32_t RunKumihanPrefsDialog(KHPrefsDialog& holder);
