// The Data Matrix block's values: the block through its header, the factory values, the initial
// values of a new panel, the limits every value read from outside is brought within, and the
// stores of its two texts.
#pragma once
#include <cstdint>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/matrix/datamatrix/datamatrix_params.h"
#include "symbologies/matrix/matrix_geometry.h"

inline DataMatrixParams& DataMatrixBlock(ParamsHeader& header) { return reinterpret_cast<DataMatrixParams&>(header); }
inline const DataMatrixParams& DataMatrixBlock(const ParamsHeader& header) {
  return reinterpret_cast<const DataMatrixParams&>(header);
}

// The limits of the panel's setters (points unless stated).
inline constexpr double kDataMatrixMaxLengthPt = 16383;
inline constexpr double kDataMatrixMaxCorrection = 176388.85;  // 1/1000 mm, either sign
inline constexpr std::int16_t kDataMatrixMaxQuietZone = 10000;  // modules
inline constexpr double kDataMatrixMinLineSpacing = 0.02, kDataMatrixMaxLineSpacing = 100;  // 2 ... 10000 %
inline constexpr std::int16_t kDataMatrixLastPlacement = 11;
// The character height the text size is taken for.
inline constexpr double kDataMatrixTextHeightMm = 1.75;
// The sample data of the GS1 mode's initial settings.
inline constexpr std::string_view kDataMatrixGs1SampleData = "(01)04901234567894(21)50714714(91)076298";

// The factory values without touching the host: the member initialisers and the panel's file
// names; colours and the text style stay unset.
void SetDataMatrixFactoryNumbers(DataMatrixParams& p);
// Every field to the panel's factory values: the numbers, the document's factory colours and the
// text style resolved for a character height of 1.75 mm.
void SetDataMatrixFactoryValues(DataMatrixParams& p);
// The factory values, then "Last Setting" over them; a missing or broken preset file is created
// from the factory values.
void InitDataMatrixParams(DataMatrixParams& p);

// What a digital proof of Data Matrix reads, in modules: -2 % to +40 %. zxing-cpp reads square
// modules grown by up to 45 % at 0.1 mm (1200 dpi) and 50 % at the factory 0.3528 mm (600 dpi), and
// shrunk by up to 20 %; the factory line modules, shrunk, leave light seams between the rows that
// it fails on from 5 % (seams a press's ink spread closes). Beyond it the panel notes the value.
inline constexpr CorrectionProofRange kDataMatrixProofRange{0.02, 0.4};
// Whether the block's module size and dark-module correction can be drawn (MatrixModuleDrawable);
// the data of a block that cannot are refused.
inline bool DataMatrixModulesDrawable(const DataMatrixParams& p) {
  return MatrixModuleDrawable(p.moduleSize, p.darkModuleCorrection);
}

// Brings values read from outside (tags, presets) within the panel's limits: the size indices to
// automatic (-2) or their rows (0-23 square, 0-5 rectangle), the shape 0-1, the encodation -2 or
// 0-5, the module shape 0-3, the placement 0-11 (else their factory values); the module size
// and correction as HoldReadMatrixModule holds them (up to 16383 pt and within +-176388.85; a module
// below the floor takes the factory 1 pt, a correction that leaves a module or the light between two no width 0, told), the quiet zone
// 0-10000 modules, the line spacing
// 0.02-100, the offsets within +-16383 pt, tracking -1000-10000, horizontal scale 2-10000 %, the
// font size 0.1-1296 pt, opacity 0-1 (non-finite reals take their factory values); flags 0 or 1;
// both texts end within their fields; a chosen row outside 0-29 becomes none (-1).
void ClampDataMatrixParams(DataMatrixParams& p);

// The data field: the whole text and its end zero, or false (the field unchanged) when it does
// not fit 16,383 bytes.
bool StoreDataMatrixData(DataMatrixParams& p, std::string_view data);
// The excluded characters: the text without CR and LF, zero-terminated, or empty when it does not
// fit 31 bytes.
void StoreDataMatrixExcluded(DataMatrixParams& p, std::string_view excluded);

// The table operations.
void InitDataMatrixParamsOf(ParamsHeader* block);
void SetDataMatrixFactoryValuesOf(ParamsHeader& block);
