// Applying one item of the data file where the user points (the OneByOne mode's run): at the text
// insertion point, else to every selected text frame, image and barcode symbol, else into a new
// point text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/host_types.h"

inline constexpr AIErr kLayerNotEditableErr = FourCC("NESS");  // the current layer is locked or hidden

// The text of item `item` of the shown record (record view) or page (line view) of the work
// record's data file, as UTF-8 (without yenSign a Shift_JIS "\" stays "\"; ReadItemLine), and with
// symbolText as a symbol takes it. A missing record, line or field gives 0 and an empty text; '!oPn'
// and read errors are returned (the text empty) and must change nothing.
AIErr ReadOneByOneItem(std::int32_t item, std::string* text, bool yenSign,
                       std::optional<std::string>* symbolText = nullptr);

// Applies item `item` (a field number, or a line of the page): the text focus first, then the
// selection, then a new point text. 0, or the first failure (the caller undoes the run).
AIErr ApplyOneByOneItem(std::int32_t item);
