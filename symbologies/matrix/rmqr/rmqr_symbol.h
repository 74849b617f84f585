// rMQR at the edge of its pure encoder: the version choice that stores the prepared data as data
// part 0, and the symbol's drawing (quiet-zone rectangle, one path per dark module, the text) on the
// matrix-geometry kit.
#pragma once
#include <cstdint>

#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/matrix/qr_family/qr_family_symbol.h"
#include "symbologies/matrix/rmqr/rmqr_params.h"

// The version choice of the rMQR check, on the raw data the caller prepared in the work record:
// validates them for the block's effective mode, stores them as data part 0 and takes the first
// version of the block's automatic order (RmqrVersionOrder; an order outside 0-3 is order 0) whose
// capacity at the level holds them, R17x139 with its capacity when none does; or measures the
// requested version. Sets `QaviGlobals::qrMode` and the block's chosen version; capacity and length
// out (65,536 or more reports 65,536 and length 0). 1 when the data are not empty and fit, 0 when
// they do not or fail the validation; kOutOfMemoryErr when data part 0 cannot be had (the chosen
// version is then -1, so nothing is drawn).
int ChooseRmqrVersion(RmqrParams& p, std::int32_t* capacity, std::int32_t* length);

// Path entries BuildRmqrGeometry writes at most: the quiet-zone rectangle and height x width modules
// (a drawing allocated by the caller; the geometry sizes a drawing without paths to what it writes).
std::int32_t RmqrDrawingPathRoom(int version);

// Builds the symbol of data part 0 at the block's chosen version and level in `QaviGlobals::qrMode`
// (FNC1 and the GS1 "%" convention with the GS1 flag) and fills the drawing: the quiet-zone
// rectangle, one path per dark module row by row in the block's module shape, one text record when
// the block shows text and the drawing has room for it (the data as typed for GS1 data, else the
// prepared raw data), then the anchor rule and the placement; lastStyledPath 1. A drawing without
// paths gets exactly the entries written. 0 and nothing built when the drawing's step flag is set or
// the chosen version is -1; kBadParameterErr for a version or level outside the table or an
// allocated drawing without room; kCannotEncodeErr when the data do not
// encode; kOutOfMemoryErr.
AIErr BuildRmqrGeometry(const RmqrParams& p, BarcodeDrawing& d, AIRealMatrix& placement);
// The same with the geometry context and text metrics given.
AIErr BuildRmqrGeometry(const RmqrParams& p, BarcodeDrawing& d, AIRealMatrix& placement,
                        const SymbolGeometryContext& ctx, const QrTextMetrics& metrics);
