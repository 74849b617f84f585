// The Japan Post customer barcode panel's steps (panel type 18, kind 15): the data check that leaves
// the readable text and the 21 codes in the work record, and the drawing of the symbol.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/barcode_types.h"
#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/linear/postal/post_params.h"

// Encodes the block's data (the block is not changed) into the work record; refused data leave the
// encoded codes empty. checkText (at least 4 bytes): the check character's name, or "?". 0 when the
// data can be drawn, 1 when it cannot (the controllers' convention; the table row inverts it).
int CheckPostData(const PostParams& p, char* checkText);

// Draws the work record's 21 codes with the block's settings at the placement (kind 15).
AIErr BuildPostArt(const PostParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The drawing step of both postal panels: the work record's codes through a geometry builder and
// the art builder (paths allocated as given, one text record when the text is shown). 0,
// kBadParameterErr when nothing was encoded, an allocation's error or the builder's.
using PostalGeometry = AIErr (*)(const PostParams& p, std::string_view encoded, const SymbolGeometryContext& ctx,
                                 BarcodeDrawing& d, AIRealMatrix& placement);
AIErr BuildPostalArt(const PostParams& p, std::int32_t pathCount, BarcodeKind kind, PostalGeometry geometry,
                     const AIRealMatrix& placement, std::int32_t mergeRun);

// The operations of the symbology table's row (the data check nonzero for drawable data).
int CheckPostDataOf(ParamsHeader* block, char* checkText);
AIErr BuildPostArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
