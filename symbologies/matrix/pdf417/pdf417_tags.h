// The art tags of PDF417 symbols: the marker "VKT_pvdla_PDF417__" = "QAVI5", one tag per parameter
// and the colour tags. A symbol whose marker holds any other value ("QAVI4" included) keeps its
// parameters under long keys (the marker key with its last character replaced by the letter).
#pragma once
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "symbologies/matrix/pdf417/pdf417_params.h"

inline constexpr const char* kPdf417MarkerKey = "VKT_pvdla_PDF417__";
inline constexpr const char* kPdf417MarkerValue = "QAVI5";

// Writes the marker, the parameter tags (the data "E" whole, as a long text tag) and the colour
// tags; 0 and nothing written for a null block, else 0 or the first failing write's error ('TGDT'
// for "E" or "F" counts as success).
AIErr WritePdf417ArtTags(AIArtHandle group, const Pdf417Params* p);

// Reads a symbol's tags into the block: "E" first (at most 8,192 bytes; a longer value counts as
// missing and leaves the data as it was), then the other keys in their order; a missing "I0", "A3"
// or "A4" gives 0, any other missing key ends the reading with its error. A missing "E" gives
// '!rSc' whatever else happened. Everything read is brought within the panel's ranges, so no value
// of a document reaches the encoder unchecked.
AIErr ReadPdf417ArtTags(AIArtHandle group, Pdf417Params& p);

// The table's operations.
AIErr WritePdf417ArtTagsOf(AIArtHandle group, const ParamsHeader* block);
AIErr ReadPdf417ArtTagsOf(AIArtHandle group, ParamsHeader* block);
