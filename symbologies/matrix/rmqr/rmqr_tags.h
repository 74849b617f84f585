// The art tags of rMQR symbols: the marker "VKT_pvdla_rMQR__" = "QAVI7", one tag per parameter under
// its single-letter key (the keys of QR Code for the same settings) and the colour tags.
#pragma once
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "symbologies/matrix/rmqr/rmqr_params.h"

inline constexpr const char* kRmqrMarkerKey = "VKT_pvdla_rMQR__";

// Writes the marker, the parameter tags in their order (the data as the last check left it,
// Shift_JIS bytes in the Shift_JIS modes) and the colour tags. 0 and nothing written for a null
// block; else 0 or the first failing write's error ('TGDT' for H and V counts as success).
AIErr WriteRmqrArtTags(AIArtHandle group, const RmqrParams* p);

// Reads a symbol's tags into the block: the host's error without the marker (whose value is not
// examined); a missing (or over-long) data tag lets the reading go on and gives '!rSc'; the first
// missing required key (E without J, B, D, I, K, T) ends the reading with its error. The data read
// become the entered data in UTF-8. Everything read is brought within its range (ClampRmqrParams).
AIErr ReadRmqrArtTags(AIArtHandle group, RmqrParams& p);

// The table's operations.
AIErr WriteRmqrArtTagsOf(AIArtHandle group, const ParamsHeader* block);
AIErr ReadRmqrArtTagsOf(AIArtHandle group, ParamsHeader* block);
