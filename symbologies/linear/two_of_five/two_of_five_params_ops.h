// The 2 of 5 family block's values by panel: its factory values, its start-up initialisation from
// "Last Setting", what applying the initial settings resets, and the bounds of values read from
// tags and preset files.
#pragma once
#include "barcode/barcode_types.h"
#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/linear/two_of_five/tof_params.h"

// The character height (mm) the standard text size is measured for: 5.6 pt.
inline constexpr double kTofTextHeightMm = 1.75;
// The factory data of the Interleaved 2 of 5 panel.
inline constexpr std::string_view kTwoOf5FactoryData = "1490123456789";

// What the five panels on the block differ in.
struct TofSymbology {
  BarcodeType type;
  BarcodeKind kind;          // its marker tag
  std::string_view data;     // factory data
  std::int16_t checkOption;  // factory check option and kind
  std::int16_t checkKind;
  bool gap;                  // a character gap, stored as "E"
  std::int16_t olderKind;    // the check kind of an older symbol's append flag
};
// The row of a type of the family; Interleaved 2 of 5's for any other type.
const TofSymbology& TofSymbologyOf(BarcodeType type);

// Any panel of the family.
TofParams TofFactoryNumbers(BarcodeType type);
void SetTofFactoryValues(BarcodeType type, TofParams& p);
AIErr InitTofParams(BarcodeType type, TofParams& p);
// Opacity 0 and the font resolved anew at the standard size; Interleaved 2 of 5 also takes its
// factory data.
void ResetTofInitialSettings(BarcodeType type, TofParams& p);
// Values from outside within the panel's limits (codes out of range take the type's factory value).
void ClampTofParams(BarcodeType type, TofParams& p);
template <BarcodeType T>
void InitTofParamsOf(ParamsHeader* block) {
  InitTofParams(T, TofBlock(*block));
}
template <BarcodeType T>
void SetTofFactoryValuesOf(ParamsHeader& block) {
  SetTofFactoryValues(T, TofBlock(block));
}
// The panel's type by the block's preset file name (Code, Matrix, NEC 2 of 5, MSI Plessey), else
// fallback.
BarcodeType TofTypeOfBlock(const ParamsHeader& block, BarcodeType fallback);

// The initialisers the panel factory and the data merge call by name: the factory values of the
// panel, then its "Last Setting".
void InitCodeTofParams(ParamsHeader* block);
void InitMtrxTofParams(ParamsHeader* block);
void InitNecTofParams(ParamsHeader* block);
void InitMsiPlssyParams(ParamsHeader* block);

// The factory values without font and colours (preset file names and the standard text size set).
TofParams TwoOf5FactoryNumbers();
// All factory values: colours initialised, the font resolved at the standard size.
void SetTwoOf5FactoryValues(TofParams& p);
// Factory values, then "Last Setting" over them (a missing preset file is created from them).
// 0 or the failure of creating the preset file.
AIErr InitTwoOf5Params(TofParams& p);
// What loading the initial settings sets whatever the record holds: opacity 0, the factory data, the
// font resolved anew at the standard size.
void ResetTwoOf5InitialSettings(TofParams& p);
// Brings values read from outside within the setters' limits; a non-finite number or a code out of
// range takes its factory value, flags become 0 or 1, a data text longer than the encoder takes is
// emptied. Holds for every panel on the block.
void ClampTofParams(TofParams& p);

// The symbology table's and preset table's operations.
void InitTwoOf5ParamsOf(ParamsHeader* block);
void SetTwoOf5FactoryValuesOf(ParamsHeader& block);
