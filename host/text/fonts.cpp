/*
 * Builds, once per process, the list of every scalable face fontconfig reports and the unhinted
 * 72-dpi Pango context that loads and shapes them. Candidates are gathered from fontconfig
 * patterns, reduced to one per PostScript name, and each is given a Pango description whose family
 * name picks that face alone. Lookups go by PostScript name through Find. Metrics and glyph
 * queries load the face at kMetricSize and divide by it, giving values per point of size. Metrics
 * are cached by face index under metricsLock_.
 */
#include "host/text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <map>
#include <tuple>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QAVI_TEXT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QAVI_TEXT_ASAN 1
#endif

#ifdef QAVI_TEXT_ASAN
#include <sanitizer/lsan_interface.h>
// fontconfig's caches, held by the font map that lives until exit, are reported as leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace host::text {
namespace {

// Size at which metrics are read; hinting is off, so they scale linearly.
constexpr double kMetricSize = 100.0;

// Reads every value of a multi-valued pattern object, indexes 0 upward, until the first miss; an
// absent object gives an empty vector.
std::vector<std::string> Strings(FcPattern* p, const char* object) {
  std::vector<std::string> out;
  FcChar8* s = nullptr;
  for (int i = 0; FcPatternGetString(p, object, i, &s) == FcResultMatch; ++i) out.emplace_back(reinterpret_cast<char*>(s));
  return out;
}

// v starts as fallback, so an object the pattern lacks leaves it unchanged; the lookup's result is
// not checked.
int Int(FcPattern* p, const char* object, int fallback) {
  int v = fallback;
  FcPatternGetInteger(p, object, 0, &v);
  return v;
}

// format is fontconfig's FC_FONTFORMAT string; an empty or unrecognised one gives kOther.
FontTechnology Technology(const std::string& format) {
  if (format == "TrueType") return FontTechnology::kTrueType;
  if (format == "CFF") return FontTechnology::kCff;
  if (format == "Type 1") return FontTechnology::kType1;
  if (format == "PCF" || format == "BDF") return FontTechnology::kBitmap;
  return FontTechnology::kOther;
}

// A face while the list is built; shape holds the three values Pango chooses faces by besides the
// family. description is owned here and freed either when dropped as a duplicate or after it is
// turned into a string.
struct Candidate {
  FontFace face;
  std::vector<std::string> families;
  std::tuple<int, int, int> shape;  // weight, slant, width
  PangoFontDescription* description = nullptr;
};

}  // namespace

FontList::FontList() {
  {
#ifdef QAVI_TEXT_ASAN
    // fontconfig's set-up keeps a few blocks for the life of the process where the leak checker
    // cannot see them. Made out of its sight, they are not reported at exit: the checker need not
    // start a symbolizer on the whole program to match them against the suppression above, which
    // cost each start of a sanitizer-built host program about a quarter of a second.
    const __lsan::ScopedDisabler untracked;
#endif
    // Called inside the block so the disabler's scope ends right after fontconfig's set-up.
    FcInit();
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_POSTSCRIPT_NAME, FC_FONTFORMAT, FC_FILE,
                                          FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_LANG, nullptr);
  // Used only for the containment test below, and destroyed after the loop.
  FcLangSet* japanese = FcLangSetCreate();
  FcLangSetAdd(japanese, reinterpret_cast<const FcChar8*>("ja"));
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  std::vector<Candidate> found;
  // set may be null, which the loop condition covers.
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* p = set->fonts[i];
    Candidate c;
    c.families = Strings(p, FC_FAMILY);
    auto styles = Strings(p, FC_STYLE);
    auto names = Strings(p, FC_POSTSCRIPT_NAME);
    auto files = Strings(p, FC_FILE);
    auto formats = Strings(p, FC_FONTFORMAT);
    // Without a family, PostScript name and file, a face has no key for documents and no name for
    // Pango.
    if (c.families.empty() || names.empty() || files.empty()) continue;
    c.face.name = names[0];
    c.face.family = c.families[0];
    c.face.style = styles.empty() ? "Regular" : styles[0];
    auto full = Strings(p, FC_FULLNAME);
    c.face.uiName = full.empty() ? c.face.family + " " + c.face.style : full[0];
    FcLangSet* langs = nullptr;
    c.face.japanese = FcPatternGetLangSet(p, FC_LANG, 0, &langs) == FcResultMatch && langs &&
                      FcLangSetContains(langs, japanese);
    c.face.file = files[0];
    c.face.faceIndex = Int(p, FC_INDEX, 0);
    c.face.technology = Technology(formats.empty() ? "" : formats[0]);
    // Example: a TrueType-format face in "x.otc" counts as OpenType; the same face in "x.ttf" does
    // not.
    c.face.openType = c.face.technology == FontTechnology::kCff || c.face.file.ends_with(".otf") ||
                      c.face.file.ends_with(".otc");
    c.shape = {Int(p, FC_WEIGHT, 80), Int(p, FC_SLANT, 0), Int(p, FC_WIDTH, 100)};
    // Made without a size (FALSE); Describe sets one on each use.
    c.description = pango_fc_font_description_from_pattern(p, FALSE);
    found.push_back(std::move(c));
  }
  FcLangSetDestroy(japanese);
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);

  // One face per PostScript name (the same file may be installed under two paths).
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.face.name, a.face.file, a.face.faceIndex) < std::tie(b.face.name, b.face.file, b.face.faceIndex);
  });
  std::vector<Candidate> unique;
  for (auto& c : found) {
    if (!unique.empty() && unique.back().face.name == c.face.name) {
      pango_font_description_free(c.description);
      continue;
    }
    unique.push_back(std::move(c));
  }
  // Pango picks faces by family, weight, slant and width only: give each face the family name
  // that makes that choice unique (the second family of "OCR B,OCR B S" tells Sharp from Regular).
  std::map<std::tuple<std::string, int, int, int>, int> uses;
  // Counts, for each family name, the faces sharing it with the same weight, slant and width.
  for (auto& c : unique)
    for (auto& f : c.families) ++uses[{f, std::get<0>(c.shape), std::get<1>(c.shape), std::get<2>(c.shape)}];
  // Example: faces A {"X","Y"} and B {"X"} of one shape give X two uses and Y one, so A is named
  // "Y"; B finds no unique name and keeps its first, "X".
  for (auto& c : unique) {
    std::string family = c.families[0];
    for (auto& f : c.families)
      if (uses[{f, std::get<0>(c.shape), std::get<1>(c.shape), std::get<2>(c.shape)}] == 1) {
        family = f;
        break;
      }
    pango_font_description_set_family(c.description, family.c_str());
    // Pango's string is allocated with GLib, so it is copied into the face and then freed with
    // g_free.
    char* s = pango_font_description_to_string(c.description);
    c.face.pangoDescription = s;
    g_free(s);
    pango_font_description_free(c.description);
    faces_.push_back(std::move(c.face));
  }
  // After the duplicates are gone, names are unique, so this order is total.
  std::stable_sort(faces_.begin(), faces_.end(), [](const FontFace& a, const FontFace& b) {
    return std::tie(a.uiName, a.name) < std::tie(b.uiName, b.name);
  });

  // The context keeps its own reference to the map, so dropping ours here leaves the map alive as
  // long as the context.
  PangoFontMap* map = pango_cairo_font_map_new();
  context_ = pango_font_map_create_context(map);
  g_object_unref(map);
  pango_cairo_context_set_resolution(context_, 72.0);  // one Pango point is one document point
  cairo_font_options_t* options = cairo_font_options_create();
  // Unhinted metrics and outlines scale linearly with size, which the division by kMetricSize
  // elsewhere relies on.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context_, FALSE);
}

// A function-local static is initialised once, even with concurrent first calls; the list is never
// deleted.
const FontList& FontList::Get() {
  static const FontList* list = new FontList();
  return *list;
}

// A linear scan: faces_ is ordered by uiName, not by name.
std::optional<std::size_t> FontList::Find(std::string_view name) const {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i].name == name) return i;
  return std::nullopt;
}

// Any selector other than 1 takes the first preference list; when none of its names is installed,
// face 0 is returned.
std::optional<std::size_t> FontList::Default(int selector) const {
  if (faces_.empty()) return std::nullopt;
  const char* preferred[][3] = {{"OCRB-Regular", "OCRB", "DejaVuSans"}, {"DejaVuSans", "IPAGothic", "OCRB-Regular"}};
  for (const char* name : preferred[selector == 1 ? 1 : 0])
    if (auto i = Find(name)) return i;
  return 0;
}

// Pango sizes are in units of 1/PANGO_SCALE (1024) of a point, rounded: 12 points becomes 12288.
PangoFontDescription* FontList::Describe(std::string_view name, double size) const {
  PangoFontDescription* d = nullptr;
  if (auto i = Find(name)) {
    d = pango_font_description_from_string(faces_[*i].pangoDescription.c_str());
  } else {
    d = pango_font_description_new();
    pango_font_description_set_family(d, std::string(name).c_str());
  }
  pango_font_description_set_size(d, static_cast<gint>(size * PANGO_SCALE + 0.5));
  return d;
}

PangoFont* FontList::Load(std::string_view name, double size) const {
  PangoFontDescription* d = Describe(name, size);
  PangoFont* f = pango_context_load_font(context_, d);
  pango_font_description_free(d);
  return f;
}

// out is cleared first, so every failure leaves zero metrics.
AIErr FontList::Metrics(std::string_view name, FontMetrics* out) const {
  *out = {};
  const std::optional<std::size_t> face = Find(name);
  if (!face) return kNotFoundErr;
  {
    const std::lock_guard<std::mutex> lock(metricsLock_);
    if (*face < metrics_.size() && metrics_[*face]) {
      *out = *metrics_[*face];
      return kNoErr;
    }
  }
  // Measured outside the lock; two callers may both measure an uncached face, and each then stores
  // its result.
  PangoFont* f = Load(name, kMetricSize);
  if (!f) return kNotFoundErr;
  PangoFontMetrics* m = pango_font_get_metrics(f, nullptr);
  // Example: an ascent of 97280 Pango units at 100 points is 97280 / 102400 = 0.95 per point.
  out->ascent = pango_font_metrics_get_ascent(m) / (kMetricSize * PANGO_SCALE);
  out->descent = pango_font_metrics_get_descent(m) / (kMetricSize * PANGO_SCALE);
  pango_font_metrics_unref(m);
  g_object_unref(f);
  const std::lock_guard<std::mutex> lock(metricsLock_);
  // The cache grows to the face count on the first store.
  if (metrics_.size() < faces_.size()) metrics_.resize(faces_.size());
  if (*face < metrics_.size()) metrics_[*face] = *out;
  return kNoErr;
}

AIErr FontList::GlyphHeight(std::string_view name, char32_t ch, double* out) const {
  PangoRectangle ink{};
  const AIErr err = GlyphExtents(name, ch, &ink, nullptr);
  *out = err == kNoErr ? ink.height / (kMetricSize * PANGO_SCALE) : 0;
  return err;
}

AIErr FontList::GlyphAdvance(std::string_view name, char32_t ch, double* out) const {
  PangoRectangle logical{};
  const AIErr err = GlyphExtents(name, ch, nullptr, &logical);
  *out = err == kNoErr ? logical.width / (kMetricSize * PANGO_SCALE) : 0;
  return err;
}

AIErr FontList::GlyphExtents(std::string_view name, char32_t ch, PangoRectangle* ink, PangoRectangle* logical) const {
  // Checked first so an unknown name fails here instead of being loaded as a Pango family.
  if (!Find(name)) return kNotFoundErr;
  PangoFont* f = Load(name, kMetricSize);
  if (!f) return kNotFoundErr;
  hb_codepoint_t glyph = 0;
  AIErr err = kNoGlyphErr;
  // The glyph comes from the face's own character map, so a character this face lacks gives
  // kNoGlyphErr instead of a glyph from another face.
  if (hb_font_get_nominal_glyph(pango_font_get_hb_font(f), ch, &glyph)) {
    pango_font_get_glyph_extents(f, glyph, ink, logical);
    err = kNoErr;
  }
  g_object_unref(f);
  return err;
}

}  // namespace host::text
