// Host colours of the colour settings: finding named colours again in the document and the host's
// colour books, and converting between colour models.
#pragma once
#include <string_view>

#include "platform/art_types.h"

// Finds the host reference of a pattern, spot colour or gradient by its name in the current
// document; other kinds are left as they are (returns 1). A name the document does not know is
// looked up in the host's colour books: when found there, a spot colour of that name and
// definition and a swatch with it (at the end of the swatch list) are made in the document and the
// colour becomes that spot colour with tint 0 (returns 1). Otherwise the colour becomes gray 1.0
// (black) and the name is kept in the work record as the missing swatch for the warning after the
// build (returns 0). Other host failures leave a null reference and return 1.
int ResolveSlotColor(AIColor& color, std::string_view name);

// Turns a spot colour into a process colour in place: CMYK or RGB by its definition (the tint is
// not applied), a Lab definition converted to RGB with the tint applied (c + tint x (1 - c)).
// Other kinds are left alone. 0 or the host's error; when the Lab conversion fails the colour
// becomes gray 1.0.
AIErr SpotToProcessColor(AIColor& color);

// Converts a CMYK, RGB or gray source into the model of target's kind (CMYK, RGB or gray) through
// the host's colour conversion; the target receives the converted values. Gray is ink (1.0 black)
// on both sides, so gray -> CMYK -> gray comes back the same. Any other pair, and a target of the
// source's own kind, leaves the target unchanged and returns 0. 0 or the host's error.
AIErr ConvertSlotColorModel(const AIColor& source, AIColor& target);
