// The panel steps of Code 2 of 5 (panel type 14), Matrix 2 of 5 (15) and NEC 2 of 5 (16): the one
// data check of the three, and each one's drawing of the work record's text and digits.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/barcode_types.h"
#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/linear/two_of_five/tof_params.h"

// Encodes a copy of the block's data (the block is not changed) with EncodeCodeTof; the work record
// takes the readable text and digits (none when refused). checkText (at least 2 bytes): "" without
// a check option, else the check digit or "?". 1 when the data can be drawn as the panel of type
// draws them, else 0: a bar-width correction that leaves the panel's narrowest bar, or its narrowest
// space (TofNarrowest), no width is refused as unencodable data is, the check shown "?".
int CheckCodeTofData(const TofParams& p, char* checkText, BarcodeType type);

// Draws the work record's digits and text as the last check left them: the drawing allocated (one
// text record per text character when text is shown), built, the kind set, then the art builder.
AIErr BuildCodeTofArt(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);
AIErr BuildMtrxTofArt(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);
AIErr BuildNecTofArt(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The drawing step of a family member: its entry count and geometry over the work record's texts.
using TofPathCounter = std::int32_t (*)(const TofParams&, std::string_view digits);
using TofGeometryBuilder = AIErr (*)(const TofParams&, std::string_view text, std::string_view digits,
                                     const SymbolGeometryContext&, BarcodeDrawing&, AIRealMatrix&);
AIErr BuildTofFamilyArt(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun,
                        TofPathCounter pathCount, TofGeometryBuilder geometry, BarcodeKind kind);

// The operations of the symbology table's rows.
template <BarcodeType T>
int CheckCodeTofDataOf(ParamsHeader* block, char* checkText) {
  return CheckCodeTofData(TofBlock(*block), checkText, T);
}
AIErr BuildCodeTofArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
AIErr BuildMtrxTofArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
AIErr BuildNecTofArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
