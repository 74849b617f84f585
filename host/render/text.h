// Drawing text frames with the text engine's layout (glyphs through pango-cairo).
#pragma once
#include "host/doc/model.h"

typedef struct _cairo cairo_t;

namespace host::render {

// Draws a text frame's text in document coordinates (cr mapped as for Draw).
void DrawTextFrame(cairo_t* cr, const doc::Document& doc, const doc::Art& frame);

}  // namespace host::render
