/*
 * Forwards text-frame drawing to the text engine's DrawTextArt, passing the same arguments.
 */
#include "host/render/text.h"

#include "host/text/doc_text.h"

namespace host::render {

void DrawTextFrame(cairo_t* cr, const doc::Document& doc, const doc::Art& frame) { text::DrawTextArt(cr, doc, frame); }

}  // namespace host::render
