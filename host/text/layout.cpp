#include "host/text/layout.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "host/text/fonts.h"

namespace host::text {
namespace {

constexpr double kEpsilon = 1e-6;
constexpr double kAutoLeading = 1.2;  // automatic leading: 120 % of the size

// A paragraph's text as UTF-8, with the maps back to UTF-16 units and to character indices.
struct Utf8Text {
  std::string bytes;
  std::vector<std::uint32_t> unitAt;  // per byte (and one past the end): UTF-16 offset
  std::vector<std::uint32_t> charAt;  // per byte: character index
  std::vector<std::uint32_t> byteOfUnit;
  int chars = 0;
};

Utf8Text ToUtf8Text(std::u16string_view s) {
  Utf8Text t;
  t.byteOfUnit.assign(s.size() + 1, 0);
  for (std::size_t i = 0; i < s.size();) {
    char32_t c = s[i];
    std::size_t units = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      units = 2;
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0) {
      // An unpaired surrogate, or a NUL (which ends Pango's texts), shows as the replacement
      // character.
      c = 0xFFFD;
    }
    char buf[4];
    int n = 0;
    if (c < 0x80) {
      buf[n++] = static_cast<char>(c);
    } else if (c < 0x800) {
      buf[n++] = static_cast<char>(0xC0 | (c >> 6));
      buf[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      buf[n++] = static_cast<char>(0xE0 | (c >> 12));
      buf[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      buf[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      buf[n++] = static_cast<char>(0xF0 | (c >> 18));
      buf[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      buf[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      buf[n++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    for (std::size_t u = 0; u < units; ++u) t.byteOfUnit[i + u] = static_cast<std::uint32_t>(t.bytes.size());
    for (int k = 0; k < n; ++k) {
      t.unitAt.push_back(static_cast<std::uint32_t>(i));
      t.charAt.push_back(static_cast<std::uint32_t>(t.chars));
    }
    t.bytes.append(buf, static_cast<std::size_t>(n));
    ++t.chars;
    i += units;
  }
  t.unitAt.push_back(static_cast<std::uint32_t>(s.size()));
  t.charAt.push_back(static_cast<std::uint32_t>(t.chars));
  t.byteOfUnit[s.size()] = static_cast<std::uint32_t>(t.bytes.size());
  return t;
}

struct VerticalMetrics {
  double ascent = 0.8;  // per point of size
  double descent = 0.2;
};

class MetricsCache {
 public:
  VerticalMetrics Of(PangoFont* font, double size) {
    auto it = cache_.find(font);
    if (it != cache_.end()) return it->second;
    VerticalMetrics m;
    if (PangoFontMetrics* pm = pango_font_get_metrics(font, nullptr)) {
      double a = pango_font_metrics_get_ascent(pm) / double(PANGO_SCALE), d = pango_font_metrics_get_descent(pm) / double(PANGO_SCALE);
      if (size > 0 && a + d > 0) m = {a / size, d / size};
      pango_font_metrics_unref(pm);
    }
    return cache_[font] = m;
  }

 private:
  std::map<PangoFont*, VerticalMetrics> cache_;
};

// A character cluster before placement.
struct Cluster {
  std::uint32_t start = 0, length = 0;  // story offsets
  bool white = false, lineFeed = false, breakBefore = false;
  double advance = 0;   // along the line
  double boxWidth = 0;  // horizontal extent of the upright glyphs
  double ascent = 0, descent = 0, leading = 0, size = 0;
  bool vertical = false;
  PlacedCluster placed;
};

struct Paragraph {
  std::size_t first = 0, end = 0;  // clusters
  std::uint32_t start = 0, stop = 0;  // story offsets, the return (and a line feed paired with it) excluded
  bool pairedBreak = false;           // ends with CR LF or LF CR: one break, whose line feed its last line reports
  Justification justification = Justification::kLeft;
  double ascent = 0, descent = 0, leading = 0, size = 0;  // of an empty line
};

std::shared_ptr<PangoFont> Share(PangoFont* f) {
  g_object_ref(f);
  return std::shared_ptr<PangoFont>(f, [](PangoFont* p) { g_object_unref(p); });
}

std::string FaceNameOf(PangoFont* f) {
  if (!PANGO_IS_FC_FONT(f)) return "";
  FcChar8* name = nullptr;
  FcPattern* p = pango_fc_font_get_pattern(PANGO_FC_FONT(f));
  return p && FcPatternGetString(p, FC_POSTSCRIPT_NAME, 0, &name) == FcResultMatch ? reinterpret_cast<char*>(name) : "";
}

// Shapes one paragraph into clusters.
void ShapeParagraph(const Story& story, const Frame* frame, Paragraph& para, std::vector<Cluster>& out,
                    MetricsCache& metrics) {
  const FontList& fonts = FontList::Get();
  bool vertical = frame && frame->orientation == Orientation::kVertical;
  std::u16string_view text = std::u16string_view(story.Text()).substr(para.start, para.stop - para.start);
  Utf8Text u = ToUtf8Text(text);
  std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(u.chars) + 1);
  pango_get_log_attrs(u.bytes.data(), static_cast<int>(u.bytes.size()), -1, pango_language_get_default(), attrs.data(),
                      static_cast<int>(attrs.size()));
  para.first = out.size();
  auto runs = story.Runs(para.start, para.stop - para.start);
  {  // metrics of an empty line: the features at the paragraph's start
    const CharFeatures& f = runs.front().features;
    FontMetrics fm{0.8, 0.2};
    fonts.Metrics(f.font, &fm);
    para.size = f.size;
    para.ascent = fm.ascent * f.size * f.verticalScale;
    para.descent = fm.descent * f.size * f.verticalScale;
    para.leading = f.autoLeading ? kAutoLeading * f.size : f.leading;
  }
  std::uint32_t unit = 0;
  for (const CharRun& run : runs) {
    const CharFeatures& f = run.features;
    std::uint32_t byteStart = u.byteOfUnit[unit], byteEnd = u.byteOfUnit[unit + run.length];
    unit += run.length;
    if (byteStart == byteEnd) continue;
    PangoAttrList* list = pango_attr_list_new();
    PangoFontDescription* desc = fonts.Describe(f.font, std::max(f.size, 0.01));
    PangoAttribute* a = pango_attr_font_desc_new(desc);
    pango_font_description_free(desc);
    // The run is itemized as a text of its own (offsets below are relative to it): handing Pango
    // the whole paragraph would make it count the paragraph's characters for every run.
    a->start_index = 0;
    a->end_index = byteEnd - byteStart;
    pango_attr_list_insert(list, a);
    GList* items = pango_itemize(fonts.Context(), u.bytes.data() + byteStart, 0,
                                 static_cast<int>(byteEnd - byteStart), list, nullptr);
    pango_attr_list_unref(list);
    for (GList* l = items; l; l = l->next) {
      auto* item = static_cast<PangoItem*>(l->data);
      item->offset += static_cast<int>(byteStart);  // back to paragraph offsets
      PangoGlyphString* glyphs = pango_glyph_string_new();
      // The shaper sees the item with a little of the text around it (enough for joining and
      // mark context); handing it the whole paragraph would cost a pass over the paragraph for
      // every run.
      const int context = 64;
      int ctxStart = std::max(0, item->offset - context);
      int ctxEnd = std::min(static_cast<int>(u.bytes.size()), item->offset + item->length + context);
      while (ctxStart > 0 && (static_cast<unsigned char>(u.bytes[static_cast<std::size_t>(ctxStart)]) & 0xC0) == 0x80)
        --ctxStart;
      while (ctxEnd < static_cast<int>(u.bytes.size()) &&
             (static_cast<unsigned char>(u.bytes[static_cast<std::size_t>(ctxEnd)]) & 0xC0) == 0x80)
        ++ctxEnd;
      pango_shape_full(u.bytes.data() + item->offset, item->length, u.bytes.data() + ctxStart, ctxEnd - ctxStart,
                       &item->analysis, glyphs);
      PangoFont* font = item->analysis.font;
      VerticalMetrics vm = font ? metrics.Of(font, f.size) : VerticalMetrics{};
      auto shared = font ? Share(font) : nullptr;
      std::string faceName = font ? FaceNameOf(font) : "";
      // Cluster starts in logical order.
      std::vector<int> starts;
      for (int g = 0; g < glyphs->num_glyphs; ++g) starts.push_back(glyphs->log_clusters[g]);
      std::sort(starts.begin(), starts.end());
      starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
      // Each cluster's glyphs in glyph order, found in one pass over the glyphs (a pass over them
      // per cluster made a long paragraph cost the square of its length).
      const std::size_t firstOfItem = out.size();
      std::vector<double> pens(starts.size(), 0.0);
      out.resize(firstOfItem + starts.size());
      for (int g = 0; g < glyphs->num_glyphs; ++g) {
        const auto k = static_cast<std::size_t>(
            std::lower_bound(starts.begin(), starts.end(), glyphs->log_clusters[g]) - starts.begin());
        const PangoGlyphInfo& gi = glyphs->glyphs[g];
        if (!(gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG) && gi.glyph != PANGO_GLYPH_EMPTY)
          out[firstOfItem + k].placed.glyphs.push_back({gi.glyph, pens[k] + gi.geometry.x_offset / double(PANGO_SCALE),
                                                        gi.geometry.y_offset / double(PANGO_SCALE)});
        pens[k] += gi.geometry.width / double(PANGO_SCALE);
      }
      for (std::size_t k = 0; k < starts.size(); ++k) {
        std::uint32_t b0 = static_cast<std::uint32_t>(item->offset + starts[k]);
        std::uint32_t b1 = static_cast<std::uint32_t>(k + 1 < starts.size() ? item->offset + starts[k + 1] : item->offset + item->length);
        Cluster& c = out[firstOfItem + k];
        c.start = para.start + u.unitAt[b0];
        c.length = u.unitAt[b1] - u.unitAt[b0];
        std::uint32_t ch = u.charAt[b0];
        c.white = attrs[ch].is_white;
        c.lineFeed = u.bytes[b0] == '\n';
        c.breakBefore = ch > 0 && attrs[ch].is_line_break;
        double pen = pens[k];
        if (c.lineFeed) {
          pen = 0;
          c.placed.glyphs.clear();
        }
        double track = f.tracking * f.size / 1000.0;
        c.vertical = vertical;
        c.boxWidth = pen * f.horizontalScale;
        c.advance = vertical ? (c.lineFeed ? 0 : f.size * f.verticalScale + track) : c.boxWidth + (c.lineFeed ? 0 : track);
        c.size = f.size;
        c.ascent = vm.ascent * f.size * f.verticalScale;
        c.descent = vm.descent * f.size * f.verticalScale;
        c.leading = f.autoLeading ? kAutoLeading * f.size : f.leading;
        c.placed.font = shared;
        c.placed.faceName = faceName;
        c.placed.horizontalScale = f.horizontalScale;
        c.placed.verticalScale = f.verticalScale;
        c.placed.fill = f.fill;
        c.placed.fillOverprint = f.fillOverprint;
      }
      pango_glyph_string_free(glyphs);
    }
    g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
  }
  // Items of right-to-left text come in visual order; left-to-right text is in order already.
  const auto byStart = [](const Cluster& a, const Cluster& b) { return a.start < b.start; };
  if (!std::is_sorted(out.begin() + static_cast<std::ptrdiff_t>(para.first), out.end(), byStart))
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(para.first), out.end(), byStart);
  para.end = out.size();
}

// One line's worth of clusters from [begin, end) within `room` along the line.
struct Break {
  std::size_t stop = 0;
  bool lineFeed = false;
  double width = 0;  // without trailing white space
};

Break BreakLine(const std::vector<Cluster>& cl, std::size_t begin, std::size_t end, double room, bool wrapAtWords) {
  Break b;
  double width = 0;
  std::size_t lastBreak = begin;
  std::size_t i = begin;
  for (; i < end; ++i) {
    const Cluster& c = cl[i];
    if (c.lineFeed) {
      ++i;
      b.lineFeed = true;
      break;
    }
    if (i > begin && c.breakBefore) lastBreak = i;
    if (!c.white && width + c.advance > room + kEpsilon) {
      if (wrapAtWords && lastBreak > begin) i = lastBreak;
      break;
    }
    width += c.advance;
  }
  b.stop = i;
  std::size_t visibleEnd = b.stop;
  while (visibleEnd > begin && (cl[visibleEnd - 1].white || cl[visibleEnd - 1].lineFeed)) --visibleEnd;
  for (std::size_t k = begin; k < visibleEnd; ++k) b.width += cl[k].advance;
  return b;
}

AIRealPoint PointAlong(const std::vector<AIRealPoint>& path, double s, double* angle) {
  *angle = 0;
  if (path.empty()) return {};
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    double dx = path[i + 1].h - path[i].h, dy = path[i + 1].v - path[i].v, len = std::hypot(dx, dy);
    if (len <= 0) continue;
    *angle = std::atan2(dy, dx);
    if (s <= len || i + 2 == path.size()) return {path[i].h + dx * s / len, path[i].v + dy * s / len};
    s -= len;
  }
  return path.back();
}

void Include(FrameLayout& fl, AIRealPoint p) {
  if (fl.empty) {
    fl.bounds = {p.h, p.v, p.h, p.v};
    fl.empty = false;
    return;
  }
  fl.bounds.left = std::min(fl.bounds.left, p.h);
  fl.bounds.right = std::max(fl.bounds.right, p.h);
  fl.bounds.top = std::max(fl.bounds.top, p.v);
  fl.bounds.bottom = std::min(fl.bounds.bottom, p.v);
}

void IncludeBox(FrameLayout& fl, AIRealPoint o, double angle, double x0, double x1, double y0, double y1) {
  double c = std::cos(angle), s = std::sin(angle);
  for (double x : {x0, x1})
    for (double y : {y0, y1}) Include(fl, {o.h + c * x - s * y, o.v + s * x + c * y});
}

class Flow {
 public:
  Flow(const Story& story, StoryLayout& out) : story_(story), out_(out) {}

  void Run() {
    const auto& frames = story_.Frames();
    out_.frames.resize(frames.size());
    // Shape every paragraph once; the orientation of the first frame applies to the whole story.
    const Frame* first = frames.empty() ? nullptr : &frames.front();
    std::uint32_t start = 0;
    const std::u16string& text = story_.Text();
    // A line feed right after or right before a return belongs to it: CR LF and LF CR are one
    // break, paired from the left ("\r\n\r" is a pair and a return of its own).
    bool returnPaired = true;  // the return before this paragraph already has its line feed
    clusters_.reserve(text.size());  // a cluster holds at least one UTF-16 unit
    for (std::size_t p = 0; p < story_.ParagraphCount(); ++p) {
      if (!returnPaired && start < text.size() && text[start] == u'\n') {
        paras_.back().pairedBreak = true;
        ++start;
      }
      std::size_t stop = text.find(u'\r', start);
      if (stop == std::u16string::npos) stop = text.size();
      Paragraph para;
      para.start = start;
      para.stop = static_cast<std::uint32_t>(stop);
      returnPaired = stop < text.size() && stop > start && text[stop - 1] == u'\n';
      if (returnPaired) {
        --para.stop;
        para.pairedBreak = true;
      }
      para.justification = story_.Paragraph(p).justification;
      ShapeParagraph(story_, first, para, clusters_, metrics_);
      paras_.push_back(para);
      start = static_cast<std::uint32_t>(stop + 1);
    }
    std::size_t p = 0, c = paras_.empty() ? 0 : paras_[0].first;
    bool pendingLine = true;  // the paragraph still owes a line (an empty one, or after a line feed)
    for (std::size_t f = 0; f < frames.size() && p < paras_.size(); ++f) {
      FillFrame(frames[f], out_.frames[f], p, c, pendingLine);
    }
    if (p >= paras_.size())
      out_.laidOut = static_cast<std::uint32_t>(text.size());
    else
      out_.laidOut = c < paras_[p].end ? clusters_[c].start : paras_[p].stop;
    // Overflow is a character left over: paragraph ends (a return, a line feed paired with it) and
    // the empty lines they or a final line feed would open hold none, so they alone do not overflow.
    out_.overflow = p < paras_.size() && c < clusters_.size();
  }

 private:
  void FillFrame(const Frame& frame, FrameLayout& fl, std::size_t& p, std::size_t& c, bool& pendingLine) {
    bool vertical = frame.orientation == Orientation::kVertical;
    double room = std::numeric_limits<double>::infinity();
    if (frame.kind == FrameKind::kArea)
      room = vertical ? frame.area.top - frame.area.bottom : frame.area.right - frame.area.left;
    else if (frame.kind == FrameKind::kPath)
      room = PolylineLength(frame.path);
    bool firstLine = true;
    double baseline = 0;  // y of horizontal lines, x of vertical columns (their centre)
    while (p < paras_.size()) {
      const Paragraph& para = paras_[p];
      Break b = BreakLine(clusters_, c, para.end, room, frame.kind != FrameKind::kPath);
      bool hasText = b.stop > c;
      if (!hasText && c < para.end) return;  // a character wider than the frame
      // Line metrics: the largest of its clusters, else the paragraph's empty-line metrics.
      double ascent = 0, descent = 0, leading = 0, size = 0;
      for (std::size_t k = c; k < b.stop; ++k) {
        ascent = std::max(ascent, clusters_[k].ascent);
        descent = std::max(descent, clusters_[k].descent);
        leading = std::max(leading, clusters_[k].leading);
        size = std::max(size, clusters_[k].size);
      }
      if (!hasText || (b.stop - c == 1 && clusters_[c].lineFeed)) {
        ascent = para.ascent;
        descent = para.descent;
        leading = para.leading;
        size = para.size;
      }
      // Where the line goes, and whether the frame still has room for it.
      if (frame.kind == FrameKind::kPath && !firstLine) return;
      double next;
      if (vertical) {
        double half = size * 0.5;
        next = firstLine ? (frame.kind == FrameKind::kArea ? frame.area.right - half : 0) : baseline - leading;
        if (frame.kind == FrameKind::kArea && next - half < frame.area.left - kEpsilon) return;
      } else {
        next = firstLine ? (frame.kind == FrameKind::kArea ? frame.area.top - ascent : 0) : baseline - leading;
        if (frame.kind == FrameKind::kArea && next - descent < frame.area.bottom - kEpsilon) return;
      }
      baseline = next;
      firstLine = false;
      bool lastOfParagraph = b.stop >= para.end && !b.lineFeed;
      Place(frame, fl, para, c, b, room, baseline, lastOfParagraph, ascent, descent);
      c = b.stop;
      pendingLine = b.lineFeed;
      if (c >= para.end && !pendingLine) {
        ++p;
        if (p < paras_.size()) {
          c = paras_[p].first;
          pendingLine = true;
        }
      }
    }
  }

  void Place(const Frame& frame, FrameLayout& fl, const Paragraph& para, std::size_t c, const Break& b, double room,
             double baseline, bool lastOfParagraph, double ascent, double descent) {
    bool vertical = frame.orientation == Orientation::kVertical;
    bool bounded = frame.kind != FrameKind::kPoint;
    double free = bounded ? room - b.width : -b.width;
    double offset = 0, extra = 0;
    Justification j = para.justification;
    bool full = j >= Justification::kFullLastLineLeft && bounded;
    if (full && (!lastOfParagraph || j == Justification::kFullJustify)) {
      // The space goes between the characters up to the last one that is not white space.
      std::size_t visible = b.stop;
      while (visible > c && (clusters_[visible - 1].white || clusters_[visible - 1].lineFeed)) --visible;
      visible -= c;
      if (visible > 1 && free > 0) extra = free / double(visible - 1);
    } else {
      if (full) j = static_cast<Justification>(static_cast<int>(j) - 3);
      if (j == Justification::kRight) offset = free;
      if (j == Justification::kCenter) offset = free / 2;
    }
    if (!bounded && j == Justification::kLeft) offset = 0;

    Line line;
    line.start = c < b.stop ? clusters_[c].start : (c < para.end ? clusters_[c].start : para.stop);
    std::uint32_t stopUnit = b.stop < para.end ? clusters_[b.stop].start : para.stop;
    line.length = stopUnit - line.start;
    line.text = story_.Text().substr(line.start, line.length);
    if (lastOfParagraph && para.pairedBreak) line.text += u'\n';
    line.width = b.width;
    double s = offset;
    if (vertical) {
      double top = frame.kind == FrameKind::kArea ? frame.area.top : 0;
      line.origin = {baseline, top - s};
    } else if (frame.kind == FrameKind::kPath) {
      double angle = 0;
      line.origin = PointAlong(frame.path, s, &angle);
    } else {
      double left = frame.kind == FrameKind::kArea ? frame.area.left : 0;
      line.origin = {left + s, baseline};
    }
    Include(fl, line.origin);
    for (std::size_t k = c; k < b.stop; ++k) {
      Cluster& cl = clusters_[k];
      PlacedCluster pc = std::move(cl.placed);  // a cluster is placed once
      pc.advance = cl.advance;
      pc.start = cl.start;
      pc.length = cl.length;
      if (vertical) {
        // Upright glyphs centred on the column, one em cell each.
        double cellTop = line.origin.v - (s - offset);
        pc.origin = {baseline - cl.boxWidth / 2, cellTop - cl.ascent};
        IncludeBox(fl, pc.origin, 0, 0, cl.boxWidth, -cl.descent, cl.ascent);
      } else if (frame.kind == FrameKind::kPath) {
        double angle = 0;
        PointAlong(frame.path, s + cl.advance / 2, &angle);
        double ignored = 0;
        pc.origin = PointAlong(frame.path, s, &ignored);
        pc.angle = angle;
        IncludeBox(fl, pc.origin, angle, 0, cl.boxWidth, -cl.descent, cl.ascent);
      } else {
        pc.origin = {line.origin.h + (s - offset), baseline};
        IncludeBox(fl, pc.origin, 0, 0, cl.advance, -descent, ascent);
      }
      s += cl.advance + extra;
      line.clusters.push_back(std::move(pc));
    }
    if (!vertical && frame.kind != FrameKind::kPath) IncludeBox(fl, line.origin, 0, 0, 0, -descent, ascent);
    fl.lines.push_back(std::move(line));
  }

  const Story& story_;
  StoryLayout& out_;
  std::vector<Cluster> clusters_;
  std::vector<Paragraph> paras_;
  MetricsCache metrics_;
};

}  // namespace

double PolylineLength(const std::vector<AIRealPoint>& path) {
  double len = 0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) len += std::hypot(path[i + 1].h - path[i].h, path[i + 1].v - path[i].v);
  return len;
}

namespace {
std::uint64_t gLayoutsMade = 0;  // the host runs on one thread
}  // namespace

std::uint64_t LayoutsMade() { return gLayoutsMade; }

StoryLayout LayOut(const Story& story) {
  ++gLayoutsMade;
  StoryLayout out;
  Flow(story, out).Run();
  return out;
}

AIRealRect DocumentBounds(const Frame& frame, const FrameLayout& layout) {
  AIRealRect r = layout.empty ? frame.area : layout.bounds;
  const AIRealMatrix& m = frame.matrix;
  AIRealRect out{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                 std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
  for (double x : {r.left, r.right})
    for (double y : {r.top, r.bottom}) {
      double h = m.a * x + m.c * y + m.tx, v = m.b * x + m.d * y + m.ty;
      out.left = std::min(out.left, h);
      out.right = std::max(out.right, h);
      out.top = std::max(out.top, v);
      out.bottom = std::min(out.bottom, v);
    }
  return out;
}

}  // namespace host::text
