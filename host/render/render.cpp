#include "host/render/render.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "host/render/image.h"
#include "host/render/text.h"
#include "host/whole_file.h"

namespace host::render {

using doc::Art;
using doc::Document;

AIRealRect PageArea(const Document& doc) {
  const auto& c = doc.content();
  if (c.artboards.empty()) return {0, 842, 595, 0};
  auto i = std::clamp<std::int32_t>(c.activeArtboard, 0, static_cast<std::int32_t>(c.artboards.size()) - 1);
  return c.artboards[i].rect;
}

AIRealRect DocumentArea(const Document& doc) {
  const auto& boards = doc.content().artboards;
  if (boards.empty()) return PageArea(doc);
  AIRealRect r = boards[0].rect;
  for (auto& b : boards) r = {std::min(r.left, b.rect.left), std::max(r.top, b.rect.top),
                              std::max(r.right, b.rect.right), std::min(r.bottom, b.rect.bottom)};
  return r;
}

void Map(cairo_t* cr, const AIRealRect& area, double scale) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, scale, 0, 0, -scale, -area.left * scale, area.top * scale);
  cairo_set_matrix(cr, &m);
}

namespace {

double Unit(double v) { return std::clamp(v, 0.0, 1.0); }

// CIE Lab (D65) to sRGB.
Rgb FromLab(double L, double a, double b) {
  const double fy = (L + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
  auto inv = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
  const double X = 0.95047 * inv(fx), Y = inv(fy), Z = 1.08883 * inv(fz);
  auto gamma = [](double c) { return Unit(c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055); };
  return {gamma(3.2406 * X - 1.5372 * Y - 0.4986 * Z), gamma(-0.9689 * X + 1.8758 * Y + 0.0415 * Z),
          gamma(0.0557 * X - 0.2040 * Y + 1.0570 * Z)};
}

Rgb FromCmyk(double c, double m, double y, double k) {
  return {(1 - Unit(c)) * (1 - Unit(k)), (1 - Unit(m)) * (1 - Unit(k)), (1 - Unit(y)) * (1 - Unit(k))};
}

}  // namespace

Rgb ScreenColor(const Document& doc, const doc::Color& c) {
  switch (c.kind) {
    case kGrayColor: {
      const double l = 1 - Unit(c.v[0]);
      return {l, l, l};
    }
    case kFourColor: return FromCmyk(c.v[0], c.v[1], c.v[2], c.v[3]);
    case kThreeColor: return {Unit(c.v[0]), Unit(c.v[1]), Unit(c.v[2])};
    case kCustomColor: {
      Rgb full{0, 0, 0};  // an unknown spot colour shows as black
      for (auto& s : doc.content().spots) {
        if (s.name != c.name) continue;
        if (s.def.kind == kCustomFourColor) full = FromCmyk(s.def.f.cyan, s.def.f.magenta, s.def.f.yellow, s.def.f.black);
        else if (s.def.kind == kCustomThreeColor) full = {Unit(s.def.rgb.red), Unit(s.def.rgb.green), Unit(s.def.rgb.blue)};
        else full = FromLab(s.def.L, s.def.a, s.def.b);
      }
      const double t = Unit(c.tint);
      return {full.r + t * (1 - full.r), full.g + t * (1 - full.g), full.b + t * (1 - full.b)};
    }
    default: return {0.5, 0.5, 0.5};
  }
}

namespace {

void AddPath(cairo_t* cr, const Art& a) {
  const auto& s = a.segments;
  if (s.empty()) return;
  cairo_move_to(cr, s[0].p.h, s[0].p.v);
  if (s.size() == 1) {
    cairo_line_to(cr, s[0].p.h, s[0].p.v);  // a dot with round caps
    return;
  }
  auto curve = [&](const AIPathSegment& from, const AIPathSegment& to) {
    if (from.out == from.p && to.in == to.p) cairo_line_to(cr, to.p.h, to.p.v);
    else cairo_curve_to(cr, from.out.h, from.out.v, to.in.h, to.in.v, to.p.h, to.p.v);
  };
  for (std::size_t i = 1; i < s.size(); ++i) curve(s[i - 1], s[i]);
  if (a.closed) {
    curve(s.back(), s[0]);
    cairo_close_path(cr);
  }
}

void SetSource(cairo_t* cr, const Document& doc, const doc::Color& c, double alpha) {
  Rgb rgb = ScreenColor(doc, c);
  cairo_set_source_rgba(cr, rgb.r, rgb.g, rgb.b, alpha);
}

// Fills and strokes the current path with style, at an opacity.
void Paint(cairo_t* cr, const Document& doc, const doc::PathStyle& st, double alpha) {
  if (st.fill && st.fillColor.kind != kNoneColor) {
    SetSource(cr, doc, st.fillColor, alpha);
    cairo_set_fill_rule(cr, st.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill_preserve(cr);
  }
  // A zero-width stroke draws nothing.
  if (st.stroke && st.strokeColor.kind != kNoneColor && st.width > 0) {
    SetSource(cr, doc, st.strokeColor, alpha);
    cairo_set_line_width(cr, st.width);
    cairo_set_line_cap(cr, st.cap == kAIRoundCap        ? CAIRO_LINE_CAP_ROUND
                           : st.cap == kAIProjectingCap ? CAIRO_LINE_CAP_SQUARE
                                                        : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, st.join == kAIRoundJoin   ? CAIRO_LINE_JOIN_ROUND
                            : st.join == kAIBevelJoin ? CAIRO_LINE_JOIN_BEVEL
                                                      : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, st.miterLimit);
    std::vector<double> dash;
    for (double d : st.dash)
      if (d > 0) dash.push_back(d);
    cairo_set_dash(cr, dash.data(), static_cast<int>(dash.size()), st.dashOffset);
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
}

// A surface of pixels; null when cairo could not make one.
cairo_surface_t* SurfaceOrNull(const Pixels& pixels) {
  cairo_surface_t* img = SurfaceOf(pixels);
  if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) return img;
  cairo_surface_destroy(img);
  return nullptr;
}

// The surfaces of the image files one drawing shows, each file read once: a file placed many times
// (a data merge's image field) becomes one surface, which the recording of a vector output then
// holds once and writes once.
struct FileSurfaces {
  std::map<std::string, cairo_surface_t*, std::less<>> byPath;  // null: the file cannot be read
  ~FileSurfaces() {
    for (auto& entry : byPath)
      if (entry.second) cairo_surface_destroy(entry.second);
  }
};

const cairo_user_data_key_t kFileSurfacesKey{};

// The file surfaces of the drawing onto cr, which lets them go with it; null when cairo keeps none.
FileSurfaces* FileSurfacesOf(cairo_t* cr) {
  if (auto* kept = static_cast<FileSurfaces*>(cairo_get_user_data(cr, &kFileSurfacesKey))) return kept;
  auto made = std::make_unique<FileSurfaces>();
  if (cairo_set_user_data(cr, &kFileSurfacesKey, made.get(), [](void* p) { delete static_cast<FileSurfaces*>(p); }) !=
      CAIRO_STATUS_SUCCESS)
    return nullptr;
  return made.release();
}

// The pixels of an image, a reference the caller gives back: embedded ones, else those of its file
// (PNG or JPEG); null when neither.
cairo_surface_t* LoadImage(cairo_t* cr, const Art& a) {
  if (a.Detail().pixels) return SurfaceOrNull(*a.Detail().pixels);
  auto read = [&]() -> cairo_surface_t* {
    ImageFile file;
    return ReadImageFile(a.Detail().file, &file) ? SurfaceOrNull(*file.pixels) : nullptr;
  };
  FileSurfaces* kept = FileSurfacesOf(cr);
  if (!kept) return read();
  auto [it, added] = kept->byPath.try_emplace(a.Detail().file, nullptr);
  if (added) it->second = read();
  return it->second ? cairo_surface_reference(it->second) : nullptr;
}

void DrawImage(cairo_t* cr, const Art& a) {
  if (a.Detail().width <= 0 || a.Detail().height <= 0) return;
  cairo_save(cr);
  cairo_matrix_t m;
  cairo_matrix_init(&m, a.Detail().matrix.a, a.Detail().matrix.b, a.Detail().matrix.c, a.Detail().matrix.d, a.Detail().matrix.tx, a.Detail().matrix.ty);
  cairo_transform(cr, &m);
  cairo_surface_t* img = LoadImage(cr, a);
  if (img) {
    // Image rows run downwards from the top edge of the object's box.
    cairo_translate(cr, 0, a.Detail().height);
    cairo_scale(cr, a.Detail().width / cairo_image_surface_get_width(img), -a.Detail().height / cairo_image_surface_get_height(img));
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
  } else {
    // A missing image shows as a crossed light box.
    cairo_rectangle(cr, 0, 0, a.Detail().width, a.Detail().height);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_fill_preserve(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, a.Detail().width, a.Detail().height);
    cairo_move_to(cr, 0, a.Detail().height);
    cairo_line_to(cr, a.Detail().width, 0);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
  }
  if (img) cairo_surface_destroy(img);
  cairo_restore(cr);
}

void DrawArt(cairo_t* cr, const Document& doc, const Art& a);
void DrawChildren(cairo_t* cr, const Document& doc, const doc::ArtList& children);

// alpha: the object's own opacity, for paths (containers and images are drawn through a group).
void DrawContents(cairo_t* cr, const Document& doc, const Art& a, double alpha) {
  switch (a.type) {
    case kPathArt:
      if (a.guide) return;
      AddPath(cr, a);
      Paint(cr, doc, *a.style, alpha);
      return;
    case kCompoundPathArt: {
      const Art* styled = nullptr;
      for (auto& c : a.children) {
        if (c->type != kPathArt || c->guide) continue;
        if (!styled) styled = c.get();
        AddPath(cr, *c);
      }
      if (styled) Paint(cr, doc, *styled->style, alpha);
      else cairo_new_path(cr);
      return;
    }
    case kPlacedArt:
    case kRasterArt: DrawImage(cr, a); return;
    case kTextFrameArt: DrawTextFrame(cr, doc, a); return;
    default: DrawChildren(cr, doc, a.children);
  }
}

// Whether Paint strokes with st.
bool Strokes(const doc::PathStyle& st) { return st.stroke && st.strokeColor.kind != kNoneColor && st.width > 0; }

// What a path paints as a solid area of one colour at full opacity: a filled path that is not
// stroked, or a straight line of two points stroked with butt ends and no dashes (the rectangle the
// stroke covers: a symbol's bars are drawn so).
struct SolidArea {
  const doc::Color* color = nullptr;
  bool rectangle = false;   // the stroked line's rectangle, else the path itself
  AIRealPoint corners[4];   // the rectangle's
};

bool Solid(const Art& a, SolidArea* out) {
  if (a.type != kPathArt || a.guide || a.Has(kArtHidden) || !(a.opacity >= 1) || a.segments.empty()) return false;
  const doc::PathStyle& st = *a.style;
  const bool fills = st.fill && st.fillColor.kind != kNoneColor;
  if (!Strokes(st)) {
    if (!fills) return false;
    *out = {&st.fillColor, false, {}};
    return true;
  }
  const auto& s = a.segments;
  if (fills || a.closed || s.size() != 2 || st.cap != kAIButtCap || !st.dash.empty() || !(s[0].out == s[0].p) ||
      !(s[1].in == s[1].p))
    return false;
  const double dx = s[1].p.h - s[0].p.h, dy = s[1].p.v - s[0].p.v, length = std::hypot(dx, dy);
  if (!(length > 0)) return false;
  const double nx = -dy / length * st.width / 2, ny = dx / length * st.width / 2;
  *out = {&st.strokeColor, true, {{s[0].p.h + nx, s[0].p.v + ny}, {s[1].p.h + nx, s[1].p.v + ny},
                                  {s[1].p.h - nx, s[1].p.v - ny}, {s[0].p.h - nx, s[0].p.v - ny}}};
  return true;
}

// A box that holds the area: the rectangle's corners, or the path's points with their control
// points (a path lies inside them).
AIRealRect BoxOf(const SolidArea& area, const Art& a) {
  AIRealRect box{INFINITY, -INFINITY, -INFINITY, INFINITY};
  auto add = [&](const AIRealPoint& p) {
    box.left = std::min(box.left, p.h);
    box.right = std::max(box.right, p.h);
    box.bottom = std::min(box.bottom, p.v);
    box.top = std::max(box.top, p.v);
  };
  if (area.rectangle)
    for (const AIRealPoint& p : area.corners) add(p);
  else
    for (const AIPathSegment& s : a.segments)
      for (const AIRealPoint& p : {s.p, s.in, s.out}) add(p);
  return box;
}

void AddArea(cairo_t* cr, const SolidArea& area, const Art& a) {
  if (!area.rectangle) return AddPath(cr, a);
  cairo_move_to(cr, area.corners[0].h, area.corners[0].v);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, area.corners[i].h, area.corners[i].v);
  cairo_close_path(cr);
}

// Whether the insides of two boxes overlap (touching edges do not).
bool InsidesMeet(const AIRealRect& a, const AIRealRect& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Draws children bottom (last) first, so that the first child ends on top. Solid areas of one
// colour one after another, each apart from those before it, are filled as one path: as nothing of
// one lies over another, the paint is the same, and a vector output holds one drawing command for
// them (a symbol's bars) instead of one a path.
void DrawChildren(cairo_t* cr, const Document& doc, const doc::ArtList& children) {
  for (auto it = children.rbegin(); it != children.rend();) {
    const Art& first = **it++;
    SolidArea area;
    if (!Solid(first, &area)) {
      DrawArt(cr, doc, first);
      continue;
    }
    // A rectangle fills the same by either rule; a path keeps its own.
    const doc::Color& color = *area.color;
    const bool evenOdd = first.style->evenOdd;
    AddArea(cr, area, first);
    AIRealRect run = BoxOf(area, first);
    for (; it != children.rend() && Solid(**it, &area) && *area.color == color &&
           (area.rectangle || (*it)->style->evenOdd == evenOdd);
         ++it) {
      const AIRealRect box = BoxOf(area, **it);
      if (InsidesMeet(box, run)) break;
      AddArea(cr, area, **it);
      run = {std::min(run.left, box.left), std::max(run.top, box.top), std::max(run.right, box.right),
             std::min(run.bottom, box.bottom)};
    }
    SetSource(cr, doc, color, 1);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
  }
}

void DrawArt(cairo_t* cr, const Document& doc, const Art& a) {
  if (a.Has(kArtHidden)) return;
  const double opacity = std::clamp(a.opacity, 0.0, 1.0);
  // A path's opacity goes into its paint (the same as a group while it is only filled or only
  // stroked, as bars and backgrounds are); anything else is drawn into a group first.
  if (opacity < 1 && a.type != kPathArt && a.type != kCompoundPathArt) {
    cairo_push_group(cr);
    DrawContents(cr, doc, a, 1);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, opacity);
    cairo_set_source_rgb(cr, 0, 0, 0);
  } else {
    DrawContents(cr, doc, a, opacity);
  }
}

bool Check(cairo_surface_t* s, std::string* error) {
  cairo_surface_flush(s);
  auto st = cairo_surface_status(s);
  if (st == CAIRO_STATUS_SUCCESS) return true;
  if (error) *error = cairo_status_to_string(st);
  return false;
}

}  // namespace

void Draw(cairo_t* cr, const Document& doc, const Art* only) {
  if (only) {
    for (const Art* p = only->parent; p; p = p->parent)
      if (p->Has(kArtHidden)) return;
    if (auto* layer = doc.LayerOf(*only); layer && !layer->visible) return;
    DrawArt(cr, doc, *only);
    return;
  }
  const auto& layers = doc.content().layers;
  for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    if ((*it)->visible) DrawArt(cr, doc, *(*it)->group);
}

namespace {

// area at scale on a white page, as an xRGB image; null (with a reason) when it would be too large.
cairo_surface_t* RenderOnWhite(const Document& doc, const Art* only, const AIRealRect& area, double scale,
                               std::string* error) {
  const double w = std::max(1.0, std::ceil((area.right - area.left) * scale - 1e-9));
  const double h = std::max(1.0, std::ceil((area.top - area.bottom) * scale - 1e-9));
  if (!(w * h <= 400e6)) {
    if (error) *error = "the image would be too large";
    return nullptr;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w), static_cast<int>(h));
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  Map(cr, area, scale);
  Draw(cr, doc, only);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

}  // namespace

GrayImage GrayOfArgb(const unsigned char* data, int width, int height, int stride) {
  GrayImage out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Row by row through plain pointers: images for reading run to tens of millions of pixels.
  std::uint8_t* to = out.pixels.data();
  for (int y = 0; y < height; ++y) {
    const unsigned char* from = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (const unsigned char* end = from + static_cast<std::ptrdiff_t>(width) * 4; from != end; from += 4) {
      std::uint32_t px;
      std::memcpy(&px, from, 4);
      const std::uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
      *to++ = static_cast<std::uint8_t>((r * 299 + g * 587 + b * 114 + 500) / 1000);
    }
  }
  return out;
}

GrayImage RenderGray(const Document& doc, const Art* only, const AIRealRect& area, double dpi) {
  cairo_surface_t* s = RenderOnWhite(doc, only, area, dpi / 72, nullptr);
  if (!s) return {};
  GrayImage out = GrayOfArgb(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s),
                             cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s));
  cairo_surface_destroy(s);
  return out;
}

namespace {

// cairo's stream writer into an open file.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

// An export's file written whole (WriteFileWhole) by fill; false with the reason in *error. An
// export (a print job's file too) is a file this host makes, often into a folder others share: it is
// never written through a link standing under its name, which is refused and named instead.
bool WriteExport(const std::string& path, const std::function<bool(std::FILE*, std::string*)>& fill,
                 std::string* error) {
  std::string why;
  if (WriteFileWhole(path, fill, TargetLink::kRefused, &why) == kNoErr) return true;
  if (error) *error = why;
  return false;
}

}  // namespace

bool ExportPng(const Document& doc, const std::string& path, double dpi, std::string* error) {
  if (!(dpi > 0 && dpi <= 2400)) {
    if (error) *error = "the resolution must be above 0 and at most 2400 dpi";
    return false;
  }
  cairo_surface_t* s = RenderOnWhite(doc, nullptr, PageArea(doc), dpi / 72, error);
  if (!s) return false;
  bool ok = Check(s, error);
  if (ok) {
    ok = WriteExport(
        path,
        [&](std::FILE* file, std::string*) {
          // A failed write is the disk's (errno tells why); cairo's own failure is not.
          return cairo_surface_write_to_png_stream(s, WriteToFile, file) == CAIRO_STATUS_SUCCESS;
        },
        error);
  }
  cairo_surface_destroy(s);
  return ok;
}

bool ExportPdf(const Document& doc, const std::string& path, std::string* error) {
  const auto& boards = doc.content().artboards;
  const AIRealRect first = boards.empty() ? PageArea(doc) : boards[0].rect;
  return WriteExport(
      path,
      [&](std::FILE* file, std::string* why) {
        cairo_surface_t* s =
            cairo_pdf_surface_create_for_stream(WriteToFile, file, first.right - first.left, first.top - first.bottom);
        if (!Check(s, why)) {
          cairo_surface_destroy(s);
          return false;
        }
        const std::size_t pages = std::max<std::size_t>(1, boards.size());
        for (std::size_t i = 0; i < pages; ++i) {
          const AIRealRect area = boards.empty() ? first : boards[i].rect;
          cairo_pdf_surface_set_size(s, area.right - area.left, area.top - area.bottom);
          cairo_t* cr = cairo_create(s);
          Map(cr, area, 1);
          Draw(cr, doc);
          cairo_show_page(cr);
          cairo_destroy(cr);
        }
        cairo_surface_finish(s);
        const cairo_status_t status = cairo_surface_status(s);
        cairo_surface_destroy(s);
        // A write that failed leaves its errno; another failure is cairo's own.
        if (status != CAIRO_STATUS_SUCCESS && status != CAIRO_STATUS_WRITE_ERROR) *why = cairo_status_to_string(status);
        return status == CAIRO_STATUS_SUCCESS;
      },
      error);
}

namespace {

cairo_status_t Feed(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<SvgIdNumbering*>(closure)->Feed({reinterpret_cast<const char*>(data), length});
  return CAIRO_STATUS_SUCCESS;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The names cairo numbers with its process-wide counters.
constexpr std::string_view kCountedNames[] = {"surface", "image"};
static_assert(std::size(kCountedNames) == SvgIdNumbering::kWords);

// The counted name text is, with its digits; -1 when it is none.
int CountedName(std::string_view text) {
  for (std::size_t w = 0; w < std::size(kCountedNames); ++w)
    if (text.size() > kCountedNames[w].size() && text.starts_with(kCountedNames[w])) return static_cast<int>(w);
  return -1;
}

// Whether open followed by c may still be a counted name and its digits.
bool StillOpen(std::string_view open, char c) {
  for (std::string_view word : kCountedNames) {
    if (open.size() < word.size()) {
      if (word.starts_with(open) && word[open.size()] == c) return true;
    } else if (open.starts_with(word)) {
      return IsDigit(c);
    }
  }
  return false;
}

}  // namespace

void SvgIdNumbering::Feed(std::string_view in) {
  if (!pending_.empty() || afterMarker_) {
    // Complete the name cut at the end of the last piece, or find that it is none.
    afterMarker_ = false;
    std::size_t i = 0;
    while (i < in.size() && StillOpen(pending_, in[i])) pending_ += in[i++];
    if (i == in.size()) return;
    Renumber(pending_);
    pending_.clear();
    in.remove_prefix(i);
  }
  std::size_t from = 0;
  for (std::size_t at = 0; (at = in.find_first_of("\"#", at)) != std::string_view::npos;) {
    const std::size_t start = at + 1;
    if (start == in.size()) {
      out_(in.substr(from));
      afterMarker_ = true;
      return;
    }
    std::size_t end = start;
    while (end < in.size() && StillOpen(in.substr(start, end - start), in[end])) ++end;
    if (end == in.size()) {
      // Cut by the end of the piece: decided with the next one.
      out_(in.substr(from, start - from));
      pending_.assign(in.substr(start));
      return;
    }
    if (end > start) {
      out_(in.substr(from, start - from));
      Renumber(in.substr(start, end - start));
      from = end;
    }
    at = end;
  }
  out_(in.substr(from));
}

void SvgIdNumbering::Finish() {
  if (!pending_.empty()) Renumber(pending_);
  pending_.clear();
  afterMarker_ = false;
}

void SvgIdNumbering::Renumber(std::string_view text) {
  const int w = CountedName(text);
  if (w < 0) return out_(text);
  const std::size_t letters = kCountedNames[w].size();
  auto& names = names_[static_cast<std::size_t>(w)];
  out_(text.substr(0, letters));
  out_(names.emplace(std::string(text.substr(letters)), std::to_string(names.size() + 1)).first->second);
}

bool ImageSize(const std::string& path, int* width, int* height) {
  ImageFile img;
  if (!ReadImageFile(path, &img)) return false;
  *width = img.pixels->width;
  *height = img.pixels->height;
  return true;
}

void StreamSvg(const Document& doc, const AIRealRect& area, const std::function<void(std::string_view)>& out) {
  SvgIdNumbering renumbering(out);
  cairo_surface_t* s =
      cairo_svg_surface_create_for_stream(&Feed, &renumbering, area.right - area.left, area.top - area.bottom);
  cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PT);
  cairo_t* cr = cairo_create(s);
  Map(cr, area, 1);
  Draw(cr, doc);
  cairo_destroy(cr);
  cairo_surface_finish(s);
  cairo_surface_destroy(s);
  renumbering.Finish();
}

std::string SvgText(const Document& doc, const AIRealRect& area) {
  std::string text;
  StreamSvg(doc, area, [&](std::string_view piece) { text.append(piece); });
  return text;
}

bool ExportSvg(const Document& doc, const std::string& path, std::string* error) {
  const std::string text = SvgText(doc, PageArea(doc));
  return WriteExport(
      path, [&](std::FILE* file, std::string*) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); },
      error);
}

bool Export(const Document& doc, const std::string& path, double dpi, std::string* error) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".png") return ExportPng(doc, path, dpi, error);
  if (ext == ".pdf") return ExportPdf(doc, path, error);
  if (ext == ".svg") return ExportSvg(doc, path, error);
  if (error) *error = "the file name must end in .png, .pdf or .svg";
  return false;
}

}  // namespace host::render
