/*
 * Converts colours and path styles between the suites' handle form and the model's name form, and
 * transforms art reached through a handle. A named-colour handle holds the document's serial in
 * its upper 32 bits and a one-based table index in its lower bits. NamedHandle and NamedResolve
 * must agree on that layout, and a handle only resolves against the document that made it. ToModel
 * checks every number and resolves every handle before it writes out. FromModel turns names back
 * into handles by searching the document's tables.
 */
#include "host/doc/suite_support.h"

#include <cmath>

#include "host/doc/geometry.h"

namespace host::doc {

namespace {
// The serial is the numeric value of the list's handle for the document. NamedResolve compares it
// with the upper bits, so a handle made for another document fails there.
std::uintptr_t Serial(const DocumentList& list, const Document& doc) {
  return reinterpret_cast<std::uintptr_t>(list.Handle(doc));
}
// Spot colours are stored as records that carry a name, not as a table of strings. So kSpot gets
// nullptr here, and NamedResolve handles kSpot before it calls this.
const std::vector<std::string>* Names(const Document& doc, NamedKind kind) {
  return kind == NamedKind::kPattern ? &doc.content().patterns : kind == NamedKind::kGradient ? &doc.content().gradients : nullptr;
}
}  // namespace

// The index is stored plus one, so no handle made here has zero low bits. For example, index 0 in
// a document with serial 5 gives (5 << 32) | 1. The kind is not stored in the handle, so the kind
// the caller passes when resolving picks the table.
void* NamedHandle(const DocumentList& list, const Document& doc, NamedKind kind, std::size_t index) {
  return reinterpret_cast<void*>((Serial(list, doc) << 32) | (index + 1));
}

const std::string* NamedResolve(const DocumentList& list, const Document& doc, NamedKind kind, const void* handle) {
  const auto v = reinterpret_cast<std::uintptr_t>(handle);
  // Rejects a handle from another document and any zero low part. A null handle always fails here
  // because its low bits are zero.
  if ((v >> 32) != Serial(list, doc) || (v & 0xFFFFFFFFu) == 0) return nullptr;
  // Undoes the +1 from NamedHandle. The bounds checks below return nullptr for an index past the
  // end of the current table.
  const std::size_t i = (v & 0xFFFFFFFFu) - 1;
  if (kind == NamedKind::kSpot) return i < doc.content().spots.size() ? &doc.content().spots[i].name : nullptr;
  const auto* names = Names(doc, kind);
  return i < names->size() ? &(*names)[i] : nullptr;
}

AIErr DocSuiteBase::TransformHandle(AIArtHandle h, const AIRealMatrix& m, AIReal lineScale, std::int32_t flags) const {
  Document* doc = nullptr;
  Art* a = Resolve(h, &doc);
  if (!a) return kBadArtErr;
  // Every number is checked before the fault hook and the undo step. A non-finite value therefore
  // returns kBadParameterErr with no undo step opened and the art unchanged.
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, lineScale})
    if (!std::isfinite(v)) return kBadParameterErr;
  if (AIErr e = Fault("art.transform"); e != kNoErr) return e;
  // The undo step is opened before Transform, so it records the art as it was before the change.
  ChangeArt(*doc, *a);
  Transform(*a, m, lineScale, flags);
  return kNoErr;
}

// Each kind's components are checked and copied into a four-slot vector, with unused slots left at
// zero; gray 0.5 becomes {0.5, 0, 0, 0}. Custom, pattern and gradient colours carry a name instead
// of components. The result is built in a local and assigned to out only on success, so a failing
// call leaves out as it was.
AIErr ToModel(const DocumentList& list, const Document& doc, const AIColor& in, Color* out) {
  Color c;
  c.kind = in.kind;
  auto finite = [](std::initializer_list<double> vs) {
    for (double v : vs)
      if (!std::isfinite(v)) return false;
    return true;
  };
  switch (in.kind) {
    case kGrayColor:
      if (!finite({in.g.gray})) return kBadParameterErr;
      c.v = {in.g.gray, 0, 0, 0};
      break;
    case kFourColor:
      if (!finite({in.f.cyan, in.f.magenta, in.f.yellow, in.f.black})) return kBadParameterErr;
      c.v = {in.f.cyan, in.f.magenta, in.f.yellow, in.f.black};
      break;
    case kThreeColor:
      if (!finite({in.rgb.red, in.rgb.green, in.rgb.blue})) return kBadParameterErr;
      c.v = {in.rgb.red, in.rgb.green, in.rgb.blue, 0};
      break;
    case kCustomColor: {
      const std::string* name = NamedResolve(list, doc, NamedKind::kSpot, in.c.color);
      if (!name || !finite({in.c.tint})) return kBadParameterErr;
      c.name = *name;
      c.tint = in.c.tint;
      break;
    }
    case kPattern:
    case kGradient: {
      // The colour's kind picks both the table to search and the union member that holds the
      // handle.
      const std::string* name = NamedResolve(list, doc, in.kind == kPattern ? NamedKind::kPattern : NamedKind::kGradient,
                                             in.kind == kPattern ? static_cast<const void*>(in.p.pattern)
                                                                 : static_cast<const void*>(in.grad.gradient));
      if (!name) return kBadParameterErr;
      c.name = *name;
      break;
    }
    case kNoneColor: break;
    default: return kBadParameterErr;
  }
  *out = std::move(c);
  return kNoErr;
}

// Writes the components back into the union member for the kind. A name is found by linear search,
// taking the first entry that matches, and turned into a handle. A name missing from its table
// gives a null handle, not an error.
AIColor FromModel(const DocumentList& list, const Document& doc, const Color& in) {
  AIColor c;
  c.kind = in.kind;
  auto index = [&](const auto& table, const auto& name) -> std::size_t {
    for (std::size_t i = 0; i < table.size(); ++i)
      if (name(table[i]) == in.name) return i;
    return SIZE_MAX;
  };
  switch (in.kind) {
    case kGrayColor: c.g.gray = in.v[0]; break;
    case kFourColor: c.f = {in.v[0], in.v[1], in.v[2], in.v[3]}; break;
    case kThreeColor: c.rgb = {in.v[0], in.v[1], in.v[2]}; break;
    case kCustomColor: {
      auto i = index(doc.content().spots, [](const SpotColor& s) -> const std::string& { return s.name; });
      c.c.color = i == SIZE_MAX ? nullptr : static_cast<AICustomColorHandle>(NamedHandle(list, doc, NamedKind::kSpot, i));
      c.c.tint = in.tint;
      break;
    }
    case kPattern: {
      auto i = index(doc.content().patterns, [](const std::string& s) -> const std::string& { return s; });
      c.p.pattern = i == SIZE_MAX ? nullptr : static_cast<AIPatternHandle>(NamedHandle(list, doc, NamedKind::kPattern, i));
      break;
    }
    case kGradient: {
      auto i = index(doc.content().gradients, [](const std::string& s) -> const std::string& { return s; });
      c.grad.gradient =
          i == SIZE_MAX ? nullptr : static_cast<AIGradientHandle>(NamedHandle(list, doc, NamedKind::kGradient, i));
      break;
    }
    default: break;
  }
  return c;
}

AIErr ToModel(const DocumentList& list, const Document& doc, const AIPathStyle& in, PathStyle* out) {
  PathStyle s;
  // Both colours are converted first, so a colour error is returned before any stroke number is
  // checked. The dash count, cap, join and each dash entry are all checked before out is written.
  if (AIErr e = ToModel(list, doc, in.fill.color, &s.fillColor); e != kNoErr) return e;
  if (AIErr e = ToModel(list, doc, in.stroke.color, &s.strokeColor); e != kNoErr) return e;
  const auto& st = in.stroke;
  if (!std::isfinite(st.width) || !std::isfinite(st.miterLimit) || !std::isfinite(st.dash.offset)) return kBadParameterErr;
  if (st.dash.length < 0 || st.dash.length > AIDashStyle::kMaxDashes) return kBadParameterErr;
  if (st.cap < kAIButtCap || st.cap > kAIProjectingCap || st.join < kAIMiterJoin || st.join > kAIBevelJoin)
    return kBadParameterErr;
  s.fill = in.fillPaint != 0;
  s.fillOverprint = in.fill.overprint != 0;
  s.stroke = in.strokePaint != 0;
  s.strokeOverprint = st.overprint != 0;
  s.width = st.width;
  for (int i = 0; i < st.dash.length; ++i) {
    if (!std::isfinite(st.dash.array[i])) return kBadParameterErr;
    s.dash.push_back(st.dash.array[i]);
  }
  s.dashOffset = st.dash.offset;
  s.cap = st.cap;
  s.join = st.join;
  s.miterLimit = st.miterLimit;
  s.evenOdd = in.evenodd != 0;
  *out = std::move(s);
  return kNoErr;
}

AIPathStyle FromModel(const DocumentList& list, const Document& doc, const PathStyle& in) {
  AIPathStyle s;
  s.fillPaint = in.fill;
  s.fill.color = FromModel(list, doc, in.fillColor);
  s.fill.overprint = in.fillOverprint;
  s.strokePaint = in.stroke;
  s.stroke.color = FromModel(list, doc, in.strokeColor);
  s.stroke.overprint = in.strokeOverprint;
  s.stroke.width = in.width;
  // Extra dashes are dropped to fit the fixed array. With kMaxDashes + 2 dashes in the model, the
  // last two are lost.
  s.stroke.dash.length = static_cast<std::int16_t>(std::min<std::size_t>(in.dash.size(), AIDashStyle::kMaxDashes));
  for (int i = 0; i < s.stroke.dash.length; ++i) s.stroke.dash.array[i] = in.dash[i];
  s.stroke.dash.offset = in.dashOffset;
  s.stroke.cap = in.cap;
  s.stroke.join = in.join;
  s.stroke.miterLimit = in.miterLimit;
  s.evenodd = in.evenOdd;
  return s;
}

}  // namespace host::doc
