// The drawing step shared by Code 39 and NW-7: the work record's encoded characters through the
// one wide/narrow builder and the art builder.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/art/art_builder.h"
#include "barcode/art/linear_art.h"
#include "barcode/barcode_types.h"
#include "platform/host_types.h"
#include "symbologies/linear/common/wide_narrow.h"

// Draws the work record's encoded characters and readable text (as the last check left them): the
// drawing allocated, built, the kind set, then the art builder (mergeRun 1 from a data-merge run).
// 0, kBadParameterErr when nothing drawable was encoded, an allocation's error or the builder's.
AIErr BuildWideNarrowArt(const WideNarrowSettings& s, const WideNarrowShape& shape, const BarcodeArtOptions& options,
                         BarcodeKind kind, const AIRealMatrix& placement, std::int32_t mergeRun);

// The work record's encoded characters (empty without a work record).
std::string_view CurrentEncodedData();
