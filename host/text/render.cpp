#include "host/text/render.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "host/text/layout.h"

namespace host::text {
namespace {

cairo_matrix_t ToCairo(const AIRealMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// Moves cr into the glyph space of a cluster: origin, rotation, scaling, y downwards.
void EnterCluster(cairo_t* cr, const Frame& frame, const PlacedCluster& pc) {
  cairo_matrix_t m = ToCairo(frame.matrix);
  cairo_transform(cr, &m);
  cairo_translate(cr, pc.origin.h, pc.origin.v);
  cairo_rotate(cr, pc.angle);
  cairo_scale(cr, pc.horizontalScale, -pc.verticalScale);
}

PangoGlyphString* GlyphsOf(const PlacedCluster& pc) {
  PangoGlyphString* g = pango_glyph_string_new();
  pango_glyph_string_set_size(g, static_cast<int>(pc.glyphs.size()));
  for (std::size_t i = 0; i < pc.glyphs.size(); ++i) {
    PangoGlyphInfo& info = g->glyphs[i];
    info = {};
    info.glyph = pc.glyphs[i].id;
    info.geometry.x_offset = static_cast<PangoGlyphUnit>(pc.glyphs[i].x * PANGO_SCALE);
    info.geometry.y_offset = static_cast<PangoGlyphUnit>(pc.glyphs[i].y * PANGO_SCALE);
    g->log_clusters[i] = 0;
  }
  return g;
}

AIRealPoint P(double x, double y) { return {x, y}; }

}  // namespace

void SetSourceColor(cairo_t* cr, const TextColor& c) {
  const auto& v = c.values;
  switch (c.model) {
    case TextColor::Model::kGray:
      cairo_set_source_rgb(cr, 1 - v[0], 1 - v[0], 1 - v[0]);
      break;
    case TextColor::Model::kRgb:
      cairo_set_source_rgb(cr, v[0], v[1], v[2]);
      break;
    case TextColor::Model::kCmyk:
      cairo_set_source_rgb(cr, (1 - v[0]) * (1 - v[3]), (1 - v[1]) * (1 - v[3]), (1 - v[2]) * (1 - v[3]));
      break;
  }
}

void DrawFrame(cairo_t* cr, const Story& story, std::size_t index) {
  const StoryLayout& layout = story.Layout();
  if (index >= layout.frames.size() || index >= story.Frames().size()) return;
  const Frame& frame = story.Frames()[index];
  for (const Line& line : layout.frames[index].lines)
    for (const PlacedCluster& pc : line.clusters) {
      if (pc.glyphs.empty() || !pc.font) continue;
      cairo_save(cr);
      EnterCluster(cr, frame, pc);
      SetSourceColor(cr, pc.fill);
      cairo_move_to(cr, 0, 0);
      PangoGlyphString* g = GlyphsOf(pc);
      pango_cairo_show_glyph_string(cr, pc.font.get(), g);
      pango_glyph_string_free(g);
      cairo_restore(cr);
    }
}

std::vector<OutlineGlyph> OutlineFrame(const Story& story, std::size_t index) {
  std::vector<OutlineGlyph> out;
  const StoryLayout& layout = story.Layout();
  if (index >= layout.frames.size() || index >= story.Frames().size()) return out;
  const Frame& frame = story.Frames()[index];
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  for (const Line& line : layout.frames[index].lines)
    for (const PlacedCluster& pc : line.clusters) {
      if (pc.glyphs.empty() || !pc.font) continue;
      cairo_new_path(cr);
      cairo_save(cr);
      EnterCluster(cr, frame, pc);
      cairo_move_to(cr, 0, 0);
      PangoGlyphString* g = GlyphsOf(pc);
      pango_cairo_glyph_string_path(cr, pc.font.get(), g);
      pango_glyph_string_free(g);
      cairo_restore(cr);  // back to the identity: the path comes out in document coordinates
      cairo_path_t* path = cairo_copy_path(cr);
      OutlineGlyph glyph;
      glyph.fill = pc.fill;
      glyph.fillOverprint = pc.fillOverprint;
      OutlineContour* contour = nullptr;
      for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type) {
          case CAIRO_PATH_MOVE_TO: {
            AIRealPoint p = P(d[1].point.x, d[1].point.y);
            glyph.contours.push_back({{{p, p, p, true}}, false});
            contour = &glyph.contours.back();
            break;
          }
          case CAIRO_PATH_LINE_TO: {
            if (!contour) break;
            AIRealPoint p = P(d[1].point.x, d[1].point.y);
            contour->points.push_back({p, p, p, true});
            break;
          }
          case CAIRO_PATH_CURVE_TO: {
            if (!contour) break;
            contour->points.back().out = P(d[1].point.x, d[1].point.y);
            AIRealPoint p = P(d[3].point.x, d[3].point.y);
            contour->points.push_back({p, P(d[2].point.x, d[2].point.y), p, true});
            break;
          }
          case CAIRO_PATH_CLOSE_PATH: {
            if (!contour) break;
            contour->closed = true;
            auto& pts = contour->points;
            if (pts.size() > 1 && pts.back().anchor == pts.front().anchor) {
              pts.front().in = pts.back().in;
              pts.pop_back();
            }
            contour = nullptr;
            break;
          }
        }
      }
      cairo_path_destroy(path);
      std::erase_if(glyph.contours, [](const OutlineContour& c) { return c.points.size() < 2; });
      for (auto& c : glyph.contours)
        for (auto& pt : c.points) pt.corner = pt.in == pt.anchor || pt.out == pt.anchor;
      if (!glyph.contours.empty()) out.push_back(std::move(glyph));
    }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace host::text
