// Micro QR at the edge of its pure encoder: the version choice that prepares the block's data into
// the work record and data part 0, and the symbol's drawing (quiet-zone square, one path per dark
// module, the text) on the matrix-geometry kit.
#pragma once
#include <cstdint>

#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/matrix/micro_qr/micro_qr_params.h"
#include "symbologies/matrix/qr_family/qr_family_symbol.h"

// The version choice of the Micro QR check. Decodes the block's data (mnemonics, line ends) into
// the work record's raw data, validates them for the block's engine mode, stores them as data part
// 0 and picks the smallest of M1-M4 whose capacity holds them (requestedVersion outside 0-3), or
// measures the requested one. Level Q exists on M4 only: an automatic choice at Q tries M4 alone,
// and a requested M2 or M3 at Q is made at M, which is written back to the block's level. Sets
// `QaviGlobals::qrMode` and the block's version; capacity and length out (65,536 or more reports
// 65,536 and length 0). 1 when the data are not empty and fit, 0 when they do not or fail the
// validation; kOutOfMemoryErr when data part 0 cannot be had (the block's version is then -1, so
// nothing is drawn).
int ChooseMicroQrVersion(MicroQrParams& p, std::int32_t* capacity, std::int32_t* length);

// Path entries BuildMicroQrGeometry writes at most: the quiet-zone square and n x n modules (a
// drawing allocated by the caller; the geometry sizes a drawing without paths to what it writes).
constexpr std::int32_t MicroQrDrawingPathRoom(int version) {
  return (2 * version + 9) * (2 * version + 9) + 1;
}

// Builds the symbol of data part 0 at the block's version, level and mask (-2: the evaluation
// chooses) in `QaviGlobals::qrMode`, and fills the drawing: the quiet-zone square, one path per dark
// module row by row in the block's module shape, one text record of the prepared raw data when the
// block shows text and the drawing has room for it, then the anchor rule and the placement;
// lastStyledPath 1. A drawing without paths gets exactly the entries written. 0 and nothing built
// when the drawing's step flag is set or the version is -1; kBadParameterErr for a version outside
// M1-M4 or an allocated drawing without room; kCannotEncodeErr when the data do not encode;
// kOutOfMemoryErr.
AIErr BuildMicroQrGeometry(const MicroQrParams& p, BarcodeDrawing& d, AIRealMatrix& placement);
// The same with the geometry context and text metrics given.
AIErr BuildMicroQrGeometry(const MicroQrParams& p, BarcodeDrawing& d, AIRealMatrix& placement,
                           const SymbolGeometryContext& ctx, const QrTextMetrics& metrics);
