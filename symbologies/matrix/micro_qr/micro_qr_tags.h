// The art tags of Micro QR symbols: the marker "VKT_pvdla_MicroQR__" = "QAVI4", one tag per
// parameter and the colour tags. Symbols of the older layout (another marker value, long keys) are
// read too.
#pragma once
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "symbologies/matrix/micro_qr/micro_qr_params.h"

inline constexpr const char* kMicroQrMarkerKey = "VKT_pvdla_MicroQR__";

// Writes the marker, the parameter tags in their order (the data as the last check left it,
// Shift_JIS bytes in the Shift_JIS modes) and the colour tags. 0 and nothing written for a null
// block; else 0 or the first failing write's error ('TGDT' for H counts as success).
AIErr WriteMicroQrArtTags(AIArtHandle group, const MicroQrParams* p);

// Reads a symbol's tags into the block: the host's error without the marker; a missing (or
// over-long) data tag lets the reading go on and gives '!rSc'; the first missing required key ends
// the reading with its error. The data read become the typed data in UTF-8. Everything read is
// brought within its range (ClampMicroQrParams).
AIErr ReadMicroQrArtTags(AIArtHandle group, MicroQrParams& p);

AIErr WriteMicroQrArtTagsOf(AIArtHandle group, const ParamsHeader* block);
AIErr ReadMicroQrArtTagsOf(AIArtHandle group, ParamsHeader* block);
