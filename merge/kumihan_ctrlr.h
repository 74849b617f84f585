// `KumihanCtrlr`: the base of the four data-merge mode controllers, as far as the controller
// factory and the panel switching use it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "plugin/controller_base.h"

inline constexpr std::size_t kFileHistoryCount = 32;

class KumihanCtrlr : public QAVI4PanelCtrlr {
 public:
  // Builds the base parts and takes the shared data-merge panel and its flyout, creating them
  // (with preset items, resizable) on the first construction in the module.
  KumihanCtrlr();
  // Destroys the view's window and forgets the view.
  ~KumihanCtrlr() override;

  AIErr PanelError() const { return panelError_; }

  // The data files opened last, newest first (UTF-8 paths; empty entries have no file).
  std::array<std::string, kFileHistoryCount> fileHistory;

 private:
  AIErr panelError_ = kNoErr;
};

// Writes the data-file history as the string preferences "filePath_0" to "filePath_31" under the
// prefix (an empty text for an entry without a file).
void SaveFileHistory(const KumihanCtrlr& ctrlr, const char* prefix);
