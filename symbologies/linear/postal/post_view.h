// `POSTViewController` and `PostNetViewController`: the Japan Post customer barcode panel
// (template 136) and the POSTNET panel (template 137). On top of the shared barcode panel they have
// the data with its check character, the text switch, the symbol size, the four bar dimensions and
// the text position. The two differ only in their ids and in the second dimension (pitch or ratio).
#pragma once
#include <cstdint>

#include "barcode/panel/barcode_view.h"
#include "symbologies/linear/postal/post_ctrlr.h"

// The ids of one panel's controls.
struct PostViewIds {
  int templateId;
  int data, checkText, textShown, outlineText;
  int scale, scaleSpin, symbolSize;
  int live, create, detailsSeparator;
  int barWidth, barWidthSpin, pitch, pitchSpin, longBar, longBarSpin, timingBar, timingBarSpin;
  int leftMargin, leftMarginSpin, rightMargin, rightMarginSpin;
  int topMargin, topMarginSpin, bottomMargin, bottomMarginSpin;
  int barWidthReduction, barWidthReductionSpin;
  int font, fontSize, fontSizeSpin, textPlacement;
  int textX, textXSpin, textY, textYSpin;
  int tracking, trackingSpin, horizontalScale, horizontalScaleSpin;
  int barWidthReductionLabel;
};

inline constexpr PostViewIds kPostViewIds{
    136,   1812,  1813,  23843, 23844, 1816,  1817,  1819,  1820,  1821,  1823,  1825,  1826, 1828,
    1829,  1831,  1832,  1834,  1835,  1837,  1838,  1839,  1840,  1842,  1843,  1844,  1845, 1847,
    1848,  23848, 23850, 23851, 23853, 23862, 23865, 23863, 23864, 23855, 23856, 23858, 23859, 1846};
inline constexpr PostViewIds kPostNetViewIds{
    137,   1850,  1851,  23845, 23846, 1854,  1855,  1857,  1858,  1859,  1861,  1863,  1864, 1866,
    1867,  1869,  1870,  1872,  1873,  1875,  1876,  1877,  1878,  1880,  1881,  1882,  1883, 1885,
    1886,  23867, 23869, 23870, 23872, 23874, 23877, 23875, 23876, 23879, 23880, 23881, 23883, 1884};

class POSTViewController : public BarcodeViewController {
 public:
  // The panel for ctrlr (its panel picks the ids), to be created in parent.
  POSTViewController(POSTCtrlr* ctrlr, ui::WindowRef parent);

  // ---- virtual operations, in slot order
  // The symbol size, then every length of the block at the current scale.
  void ShowMeasurements() override;
  // "w x h" in mm at the scale, or "?" when nothing is encoded.
  void ShowSymbolSize() override;
  void RefreshFromParams() override;
  // The correction, the narrowest element at the scale drawn and the proof range, for its note.
  bool CorrectionProofOf(CorrectionProof& out) const override;
  // Text placement and colour target.
  void FillLists() override;
  // The stored data and check character; "作成" enabled only for encodable data.
  virtual void ShowCodeData();
  void CheckDataAgain() override { ShowCodeData(); }

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  const PostViewIds& ids;

 private:
  POSTCtrlr& Ctrlr() const { return *static_cast<POSTCtrlr*>(ctrlr); }
  bool HasBlock() const { return ctrlr && ctrlr->params; }
  double Scale() const;
  void ShowReal(int id, double value);
  void OnDataDone();
  // A dimension edit was left: its setter, the clamped value shown, the size, live regeneration.
  void OnDimensionDone(int id, std::int32_t (POSTCtrlr::*set)(double*));
  void OnTextPositionDone(int id, double PostParams::*field);
  void ShowTextPosition(int id, double points);
};

class PostNetViewController : public POSTViewController {
 public:
  PostNetViewController(PostNetCtrlr* ctrlr, ui::WindowRef parent) : POSTViewController(ctrlr, parent) {}
};

// Creates the panel for a Japan Post or POSTNET controller in the panel window; null when it cannot
// be made.
ui::Dialog* NewPostView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow);
