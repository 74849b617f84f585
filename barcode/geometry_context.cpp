/*
 * Fills a geometry context from the plug-in's preferences and the work record, each read only when
 * it exists, and adds the font index FindTextFont finds for a text style.
 */
#include "barcode/geometry_context.h"

#include "barcode/fonts.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "plugin/prefs_data.h"

SymbolGeometryContext CurrentGeometryContext() {
  SymbolGeometryContext ctx;
  if (const QAVIPrefsData* prefs = gPlugin ? gPlugin->prefsData : nullptr) {
    ctx.originAnchor = prefs->anchor;
    ctx.legacyBearerOrigin = prefs->legacyBearerOrigin != 0;
  }
  ctx.regenerating = gQaviGlobals && gQaviGlobals->regenLocator;
  return ctx;
}

SymbolGeometryContext CurrentGeometryContext(const TextStyle& style) {
  SymbolGeometryContext ctx = CurrentGeometryContext();
  TextStyle copy = style;
  // A failed lookup keeps the context's default font index; the copy keeps the caller's style out
  // of the lookup.
  if (FindTextFont(copy)) ctx.fontIndex = copy.fontIndex;
  return ctx;
}
