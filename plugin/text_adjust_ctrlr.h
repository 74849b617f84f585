// The text-width adjustment controller and its parameter block "Params_TextAdjust", as first use
// creates them and shutdown frees them.
#pragma once
#include <cstdint>

#include "plugin/controller_base.h"
#include "plugin/params_header.h"

inline constexpr const char* kTextAdjustPresetFile = "QAVI5_PST_TextAdjust.txt";
inline constexpr const char* kTextAdjustBlockName = "Params_TextAdjust";

struct TextAdjustParams {
  ParamsHeader header;
  std::int16_t trackingMin;    // "A": lowest tracking of the search, 1/1000 em
  std::int16_t trackingMax;    // "B": highest tracking of the search
  std::int16_t spareTracking;  // "I": kept within minimum and maximum; carried, not used by the fitting
  double ratioStart;           // "J": line-direction ratio start, 1.0 = 100 %
  std::int32_t shrinkOnly;     // "K": 0 the ratio may grow or shrink, else only shrink
  std::int16_t legacyMode;     // older keys "C" and "F": decide shrinkOnly only when "K" is missing
  std::int32_t spareFlag;      // "H": cleared when options are read from an assignment
};

// Clears the block and writes the factory values: minimum -50, maximum 0, spare tracking 0, ratio start
// 1.0, shrink-only on, every other field 0; file name "QAVI5_PST_TextAdjust.txt", no older file.
void SetDefaultTextAdjustParams(TextAdjustParams* params);

// Its panel and view are made when the panel is first shown; until then it holds its links (from
// the base parts) and its block.
class TextAdjustCtrlr : public QAVI4PanelCtrlr {
 public:
  TextAdjustParams* adjustParams = nullptr;  // the same block as `params`, typed
};

// Creates the controller (its base parts take the plug-in's preset manager and link), "StoreArray" when the work
// record has none yet, and "Params_TextAdjust" with its factory values and "Last Setting" over them
// (a missing or broken preset file is created; one that cannot be read is kept). The block is
// recorded in the work record. 0 or the host's error of an allocation (nothing is left allocated
// but "StoreArray").
AIErr CreateTextAdjustCtrlr(TextAdjustCtrlr** out);
