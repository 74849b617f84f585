/*
 * Converts a story to JSON and back. StoryJson writes the text as UTF-8, one object per run (its
 * features plus its length), each paragraph's justification and the frames. StoryFromJson first
 * collects the long lists through StoryEntries::Add, whether a bounded file reading handed their
 * entries over already or they sit in the JSON itself. It then builds the story in a fixed order:
 * insertion features, text, runs, paragraphs, frames. The story_shape tables tell that bounded
 * reader which keys exist and how long each list may be, and Lists exposes the three list shapes
 * that Add tells apart by address.
 */
#include "host/text/story_json.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/doc/json_read.h"
#include "host/host_app.h"

namespace host::text {

using nlohmann::json;
using namespace host::doc::json_read;

namespace {

// The position of a name in each table is its enum value, so IndexOf turns a name back into the
// enum and the tables must keep the enums' order.
constexpr const char* kKinds[] = {"point", "area", "path"};
constexpr const char* kOrientations[] = {"horizontal", "vertical"};
constexpr const char* kModels[] = {"gray", "rgb", "cmyk"};
static_assert(std::size(kKinds) == static_cast<std::size_t>(FrameKind::kPath) + 1);
static_assert(std::size(kModels) == static_cast<std::size_t>(TextColor::Model::kCmyk) + 1);

// The spot entry is written only for a named spot colour, as the pair [name, tint].
json ColorJson(const TextColor& c) {
  json j = {{"model", kModels[static_cast<int>(c.model)]}, {"values", c.values}};
  if (!c.spot.empty()) j["spot"] = {c.spot, c.tint};
  return j;
}

// Every value and the tint are clamped to 0..1, so a value of 1.3 is read as 1; the list must hold
// exactly four values.
TextColor ColorFrom(const json& j) {
  TextColor c;
  c.model = static_cast<TextColor::Model>(IndexOf(kModels, At(j, "model"), "colour model"));
  const json& v = Arr(j, "values", 4);
  if (v.size() != 4) Bad("a colour takes 4 values");
  for (std::size_t i = 0; i < 4; ++i) c.values[i] = std::clamp(Num(v[i], "colour value"), 0.0, 1.0);
  if (auto it = j.find("spot"); it != j.end()) {
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_string()) Bad("a spot colour is [name, tint]");
    c.spot = (*it)[0].get<std::string>();
    c.tint = std::clamp(Num((*it)[1], "tint"), 0.0, 1.0);
  }
  return c;
}

// A null leading stands for auto leading, so the leading value is only written when auto leading
// is off.
json FeaturesJson(const CharFeatures& f) {
  return {{"font", f.font},
          {"size", f.size},
          {"tracking", f.tracking},
          {"hscale", f.horizontalScale},
          {"vscale", f.verticalScale},
          {"leading", f.autoLeading ? json(nullptr) : json(f.leading)},
          {"fill", ColorJson(f.fill)},
          {"overprint", f.fillOverprint}};
}

// Tracking is truncated toward zero before clamping: 12.7 becomes 12, and -2000 becomes -1000.
CharFeatures FeaturesFrom(const json& j) {
  CharFeatures f;
  const json& font = At(j, "font");
  if (!font.is_string() || font.get_ref<const std::string&>().size() > 255) Bad("a font name is a text of 255 bytes at most");
  f.font = font.get<std::string>();
  f.size = std::clamp(Num(At(j, "size"), "size"), kMinFontSize, kMaxFontSize);
  f.tracking = static_cast<std::int32_t>(std::clamp(std::trunc(Num(At(j, "tracking"), "tracking")), double(kMinTracking), double(kMaxTracking)));
  f.horizontalScale = std::clamp(Num(At(j, "hscale"), "hscale"), kMinScale, kMaxScale);
  f.verticalScale = std::clamp(Num(At(j, "vscale"), "vscale"), kMinScale, kMaxScale);
  const json& leading = At(j, "leading");
  f.autoLeading = leading.is_null();
  if (!f.autoLeading) f.leading = std::clamp(Num(leading, "leading"), 0.0, kMaxLeading);
  f.fill = ColorFrom(At(j, "fill"));
  const json& op = At(j, "overprint");
  if (!op.is_boolean()) Bad("overprint is true or false");
  f.fillOverprint = op.get<bool>();
  return f;
}

json FrameJson(const Frame& f) {
  json path = json::array();
  for (auto& p : f.path) path.push_back({p.h, p.v});
  return {{"kind", kKinds[static_cast<int>(f.kind)]},
          {"orientation", kOrientations[static_cast<int>(f.orientation)]},
          {"matrix", {f.matrix.a, f.matrix.b, f.matrix.c, f.matrix.d, f.matrix.tx, f.matrix.ty}},
          {"area", {f.area.left, f.area.top, f.area.right, f.area.bottom}},
          {"path", std::move(path)}};
}

// The area is normalised so that left <= right and top >= bottom (y grows upwards): left 10 and
// right 5 are swapped. This per-frame read does not bound the total path points across frames; Add
// does.
Frame FrameFrom(const json& j) {
  Frame f;
  f.kind = static_cast<FrameKind>(IndexOf(kKinds, At(j, "kind"), "text frame kind"));
  f.orientation = static_cast<Orientation>(IndexOf(kOrientations, At(j, "orientation"), "text orientation"));
  const json& m = Arr(j, "matrix", 6);
  const json& a = Arr(j, "area", 4);
  if (m.size() != 6 || a.size() != 4) Bad("a matrix takes 6 numbers and an area 4");
  f.matrix = {Num(m[0], "matrix"), Num(m[1], "matrix"), Num(m[2], "matrix"), Num(m[3], "matrix"), Num(m[4], "matrix"), Num(m[5], "matrix")};
  f.area = {Num(a[0], "area"), Num(a[1], "area"), Num(a[2], "area"), Num(a[3], "area")};
  if (f.area.right < f.area.left) std::swap(f.area.left, f.area.right);
  if (f.area.top < f.area.bottom) std::swap(f.area.top, f.area.bottom);
  for (auto& p : Arr(j, "path", kMaxPathPoints)) {
    if (!p.is_array() || p.size() != 2) Bad("a path point is 2 numbers");
    f.path.push_back({Num(p[0], "path"), Num(p[1], "path")});
  }
  return f;
}

// ---- the shape of a story's JSON (what StoryFromJson reads)

namespace story_shape {

using doc::json_bounded::Field;
using doc::json_bounded::kScalar;
using doc::json_bounded::Shape;

// A list of at most n scalars; kPoint adds a minimum to require exactly two.
constexpr Shape Numbers(std::size_t n) { return Shape{.items = &kScalar, .maxItems = n}; }

const Shape kFour = Numbers(4), kTwo = Numbers(2), kSix = Numbers(6);
const Field kColorFields[] = {{"model", &kScalar}, {"spot", &kTwo}, {"values", &kFour}};
const Shape kColor{.object = true, .fields = kColorFields};
// A run is the features of its characters and its length.
const Field kRunFields[] = {{"fill", &kColor},    {"font", &kScalar},     {"hscale", &kScalar},
                            {"leading", &kScalar}, {"length", &kScalar},   {"overprint", &kScalar},
                            {"size", &kScalar},    {"tracking", &kScalar}, {"vscale", &kScalar}};
// The entries of a story's lists are whole as the reader needs them (a list of empty entries is
// refused at its first).
const std::string_view kRunKeys[] = {"fill",      "font", "hscale",   "leading", "length",
                                     "overprint", "size", "tracking", "vscale"};
// A run needs all of its keys, while the insertion features share the run fields but require none
// and have no use for "length".
const Shape kRun{.object = true, .fields = kRunFields, .required = kRunKeys};
const Shape kInsertion{.object = true, .fields = kRunFields};
const Shape kRuns{.items = &kRun, .maxItems = kMaxStoryUnits};
const Field kParagraphFields[] = {{"justification", &kScalar}};
const std::string_view kParagraphKeys[] = {"justification"};
const Shape kParagraph{.object = true, .fields = kParagraphFields, .required = kParagraphKeys};
// One more than the longest text, since n carriage returns make n + 1 paragraphs.
const Shape kParagraphs{.items = &kParagraph, .maxItems = kMaxStoryUnits + 1};
const Shape kPoint{.items = &kScalar, .minItems = 2, .maxItems = 2};
const Shape kPath{.items = &kPoint, .maxItems = kMaxPathPoints};
const Field kFrameFields[] = {
    {"area", &kFour}, {"kind", &kScalar}, {"matrix", &kSix}, {"orientation", &kScalar}, {"path", &kPath}};
const std::string_view kFrameKeys[] = {"area", "kind", "matrix", "orientation", "path"};
const Shape kFrame{.object = true, .fields = kFrameFields, .required = kFrameKeys};
const Shape kFrames{.items = &kFrame, .maxItems = kMaxThreadFrames};
const Field kStoryFields[] = {{"content", &kScalar},
                              {"frames", &kFrames},
                              {"insertion", &kInsertion},
                              {"paragraphs", &kParagraphs},
                              {"runs", &kRuns}};
const Shape kStory{.object = true, .fields = kStoryFields};

}  // namespace story_shape

}  // namespace

const doc::json_bounded::Shape& StoryShape() { return story_shape::kStory; }

// When frames is given it is written in place of the story's own frames. This reads through a
// const Story, so the const Frames() overload is used and the layout is not marked stale.
json StoryJson(const Story& story, const std::vector<Frame>* frames) {
  json runs = json::array();
  for (auto& r : story.Runs()) {
    json j = FeaturesJson(r.features);
    j["length"] = r.length;
    runs.push_back(std::move(j));
  }
  json paras = json::array();
  for (std::size_t p = 0; p < story.ParagraphCount(); ++p)
    paras.push_back({{"justification", static_cast<int>(story.Paragraph(p).justification)}});
  json framesJson = json::array();
  for (auto& f : frames ? *frames : story.Frames()) framesJson.push_back(FrameJson(f));
  // Runs(0, 0) gives the first run's features, or the insertion features when the story is empty.
  return {{"content", ToUtf8(story.Text())},  // a lone surrogate is written as U+FFFD
          {"runs", std::move(runs)},
          {"insertion", FeaturesJson(story.Runs(0, 0).front().features)},
          {"paragraphs", std::move(paras)},
          {"frames", std::move(framesJson)}};
}

// Add recognises a list by the address of its shape, so callers must pass these same pointers.
std::span<const doc::json_bounded::Shape* const> StoryEntries::Lists() {
  static const doc::json_bounded::Shape* const kLists[] = {&story_shape::kRuns, &story_shape::kParagraphs,
                                                           &story_shape::kFrames};
  return kLists;
}

// Entries are checked and converted as they arrive; nothing is kept in JSON form.
void StoryEntries::Add(const doc::json_bounded::Shape* list, const json& entry) {
  if (list == &story_shape::kRuns) {
    const json& len = At(entry, "length");
    // A zero length is refused as well, since MergeRuns would drop such a run and the reader would
    // not map onto the story's runs.
    if (!len.is_number_unsigned() || len.get<std::uint64_t>() == 0 || len.get<std::uint64_t>() > kMaxStoryUnits)
      Bad("the text runs do not cover the text");
    runs_.push_back({static_cast<std::uint32_t>(len.get<std::uint64_t>()), FeaturesFrom(entry)});
  } else if (list == &story_shape::kParagraphs) {
    const json& just = At(entry, "justification");
    if (!just.is_number_integer()) Bad("a justification is a whole number");
    // Out-of-range values are clamped rather than refused: 9 becomes 6 (full justify) and -1
    // becomes 0 (left).
    paragraphs_.push_back(static_cast<Justification>(
        std::clamp<std::int64_t>(just.get<std::int64_t>(), 0, static_cast<std::int64_t>(Justification::kFullJustify))));
  } else {
    Frame f = FrameFrom(entry);
    // points_ counts the path points of every frame this object has taken, including frames handed
    // over before the JSON's own list.
    points_ += f.path.size();
    if (points_ > kMaxPathPoints) Bad("too many path points");
    frames_.push_back(std::move(f));
  }
}

// The entries handed over come first, and those from j's lists are appended after them.
Story StoryFromJson(const json& j, StoryEntries entries) {
  Story s;
  const json& content = At(j, "content");
  if (!content.is_string()) Bad("the content is a text");
  std::u16string text;
  if (!Utf8ToUtf16(content.get<std::string>(), &text)) Bad("the content is not UTF-8");
  if (text.size() > kMaxStoryUnits) Bad("the text is too long");
  for (auto& r : Arr(j, "runs", kMaxStoryUnits)) entries.Add(&story_shape::kRuns, r);
  for (auto& p : Arr(j, "paragraphs", kMaxStoryUnits + 1)) entries.Add(&story_shape::kParagraphs, p);
  for (auto& f : Arr(j, "frames", kMaxThreadFrames)) entries.Add(&story_shape::kFrames, f);
  // A fresh story is empty, so this sets its insertion features, and the text inserted next takes
  // them as its single run.
  s.SetCharFeatures(0, 0, FeaturesFrom(At(j, "insertion")));
  s.Insert(0, text);
  // Runs are applied left to right, so the stored hint lets each ModifyCharFeatures walk start at
  // the previous change instead of at the first run.
  std::size_t at = 0;
  for (const CharRun& r : entries.runs_) {
    // Comparing against the remaining length avoids overflowing at + r.length.
    if (r.length > text.size() - at) Bad("the text runs do not cover the text");
    s.SetCharFeatures(at, r.length, r.features);
    at += r.length;
  }
  // Runs that stop short of the text are refused just as runs that overrun it are.
  if (at != text.size()) Bad("the text runs do not cover the text");
  // Releases the run list, which can hold up to kMaxStoryUnits entries.
  entries.runs_ = {};
  // The paragraphs in order, each set by its index: one walk however many there are.
  for (std::size_t p = 0; p < entries.paragraphs_.size() && p < s.ParagraphCount(); ++p)
    s.SetParagraph(p, {entries.paragraphs_[p]});
  // The non-const Frames() marks the layout stale.
  s.Frames() = std::move(entries.frames_);
  return s;
}

}  // namespace host::text
