// The art tags of QR Code symbols: the marker "VKT_pvdla_QR_2__" = "QAVI4", one tag per parameter
// and the colour tags. Symbols of the older layout (marker "VKT_pvdla_QR__" with another value,
// long keys) are read too.
#pragma once
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "symbologies/matrix/qr/qr_params.h"

inline constexpr const char* kQrMarkerKey = "VKT_pvdla_QR_2__";
inline constexpr const char* kQrOlderMarkerKey = "VKT_pvdla_QR__";

// Writes the marker, the parameter tags in their order (the format data P in place of the data H
// for data format kinds 2-16; the data as the last check left it, Shift_JIS bytes in the Shift_JIS
// modes) and the colour tags. 0 and nothing written for a null block; else 0 or the first failing
// write's error ('TGDT' for H, P and V counts as success).
AIErr WriteQrArtTags(AIArtHandle group, const QrParams* p);

// Reads a symbol's tags into the block: the host's error when neither marker is there; a missing
// (or over-long) data tag lets the reading go on and gives '!rSc'; the first missing required key
// ends the reading with its error. The data read become the entered data in UTF-8. Everything read
// is brought within its range (ClampQrParams).
AIErr ReadQrArtTags(AIArtHandle group, QrParams& p);

// The table's operations.
AIErr WriteQrArtTagsOf(AIArtHandle group, const ParamsHeader* block);
AIErr ReadQrArtTagsOf(AIArtHandle group, ParamsHeader* block);
