#include "host/text/render.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "host/host_app.h"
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

// cairo's PDF writer cannot read the font program of some CFF faces (its DICT reader rejects an
// operator without operands, such as the empty BlueValues array of the OCR-B faces); it then drops
// the font object while the page still refers to it, and the text is lost. Such faces are drawn on
// PDF pages through a stand-in font whose glyphs are the face's own outlines.

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Whether a PDF page drawn with the font carries a font program for it.
bool PdfEmbeds(cairo_scaled_font_t* font, unsigned long glyph) {
  std::string pdf;
  cairo_surface_t* s = cairo_pdf_surface_create_for_stream(&Collect, &pdf, 10, 10);
  cairo_t* cr = cairo_create(s);
  cairo_set_scaled_font(cr, font);
  const cairo_glyph_t g{glyph, 0, 5};
  cairo_show_glyphs(cr, &g, 1);
  cairo_destroy(cr);
  cairo_surface_finish(s);
  cairo_surface_destroy(s);
  return pdf.find("/FontFile") != std::string::npos;
}

const cairo_user_data_key_t kOutlinedFace{};
constexpr double kOutlineSize = 1000;  // outlines are read at this size, for precision

// A glyph of the stand-in font: the outline of the same glyph of the face it stands in for.
cairo_status_t RenderOutline(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr,
                             cairo_text_extents_t* extents) {
  auto* face = static_cast<cairo_font_face_t*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kOutlinedFace));
  if (!face) return CAIRO_STATUS_USER_FONT_ERROR;
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_font_face(cr, face);
  cairo_scale(cr, 1 / kOutlineSize, 1 / kOutlineSize);
  cairo_set_font_size(cr, kOutlineSize);
  const cairo_glyph_t g{glyph, 0, 0};
  cairo_text_extents_t e;
  cairo_glyph_extents(cr, &g, 1, &e);
  extents->x_advance = e.x_advance / kOutlineSize;
  extents->y_advance = e.y_advance / kOutlineSize;
  cairo_glyph_path(cr, &g, 1);
  cairo_fill(cr);
  return cairo_status(cr);
}

// The stand-in for the face of a font on a PDF page; null when cairo embeds the face itself.
// Decided once per face, with the glyph first drawn in it.
cairo_font_face_t* PdfStandIn(cairo_t* cr, PangoFont* font, unsigned long glyph) {
  if (cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_PDF) return nullptr;
  cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
  if (!scaled) return nullptr;
  cairo_font_face_t* face = cairo_scaled_font_get_font_face(scaled);
  static std::mutex mutex;
  static auto* standIns = new std::map<cairo_font_face_t*, cairo_font_face_t*>;  // holds both faces until exit
  std::lock_guard lock(mutex);
  auto [it, added] = standIns->try_emplace(face, nullptr);
  if (!added) return it->second;
  cairo_font_face_reference(face);
  if (PdfEmbeds(scaled, glyph)) return nullptr;
  cairo_font_face_t* standIn = cairo_user_font_face_create();
  cairo_user_font_face_set_render_glyph_func(standIn, &RenderOutline);
  cairo_font_face_set_user_data(standIn, &kOutlinedFace, cairo_font_face_reference(face),
                                [](void* f) { cairo_font_face_destroy(static_cast<cairo_font_face_t*>(f)); });
  return it->second = standIn;
}

// Shows a cluster's glyphs in the stand-in font at the size of the font it stands in for, with the
// characters they show (which the stand-in cannot tell by itself) for the PDF's text.
void ShowThrough(cairo_t* cr, cairo_font_face_t* standIn, PangoFont* font, const Story& story,
                 const PlacedCluster& pc) {
  cairo_matrix_t size;
  cairo_scaled_font_get_font_matrix(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)), &size);
  cairo_set_font_face(cr, standIn);
  cairo_set_font_matrix(cr, &size);
  std::vector<cairo_glyph_t> glyphs;
  for (const Glyph& g : pc.glyphs) glyphs.push_back({g.id, g.x, g.y});
  const std::u16string& all = story.Text();
  const std::string text = pc.start < all.size() ? ToUtf8(all.substr(pc.start, pc.length)) : std::string();
  const cairo_text_cluster_t cluster{static_cast<int>(text.size()), static_cast<int>(glyphs.size())};
  cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                         text.empty() ? nullptr : &cluster, text.empty() ? 0 : 1, cairo_text_cluster_flags_t{});
}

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
      if (cairo_font_face_t* standIn = PdfStandIn(cr, pc.font.get(), pc.glyphs[0].id)) {
        ShowThrough(cr, standIn, pc.font.get(), story, pc);
      } else {
        cairo_move_to(cr, 0, 0);
        PangoGlyphString* g = GlyphsOf(pc);
        pango_cairo_show_glyph_string(cr, pc.font.get(), g);
        pango_glyph_string_free(g);
      }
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
