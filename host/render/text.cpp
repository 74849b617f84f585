#include "host/render/text.h"

namespace host::render {

void DrawTextFrame(cairo_t*, const doc::Document&, const doc::Art&) {
  // Text layout arrives with the text engine; a frame has no visible form before that.
}

}  // namespace host::render
