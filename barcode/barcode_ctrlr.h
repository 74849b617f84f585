// `BarcodeCtrlr`: the logic half of the shared barcode panel, as far as the controller factory
// and the panel switching use it. Each symbology derives its controller from it.
#pragma once
#include <cstdint>

#include "plugin/controller_base.h"

class BarcodeCtrlr : public QAVI4PanelCtrlr {
 public:
  // Builds the base parts and takes the shared barcode panel and its flyout, creating them on the
  // first construction in the module. PanelError() tells whether that creation failed.
  BarcodeCtrlr();
  // Destroys the view's window and forgets the view; the derived controller frees its block.
  ~BarcodeCtrlr() override;

  AIErr PanelError() const { return panelError_; }

  // Gives the panel its title ("バーコードQAVI7: " and the current type's panel name) and the
  // view's size (the compact size: without the details area of detailsWidth pixels), and shows it.
  // Nothing without a view.
  virtual void ShowPanel(std::int32_t detailsWidth);
  // After a selection change (force 0) or after the controller was created by a panel switch
  // (force 1). Returns 0 or the error of reading the selection; 0 in this class.
  virtual AIErr OnSelectionChanged(std::int32_t force);

  // Pointer to the lower and upper limit tables of the controller's family.
  const double* lowerLimits = nullptr;
  const double* upperLimits = nullptr;

 private:
  AIErr panelError_ = kNoErr;
};

// The barcode panel's title prefix.
inline constexpr const char* kBarcodePanelTitle = "バーコードQAVI7: ";
