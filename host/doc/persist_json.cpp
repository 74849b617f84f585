// The model <-> JSON. Reading treats the JSON as outside input: every value is checked, every
// index clamped, every list bounded.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "host/doc/json_read.h"
#include "host/doc/json_write.h"
#include "host/doc/persist.h"
#include "host/host_app.h"
#include "host/render/image.h"
#include "host/text/doc_text.h"
#include "host/text/story_json.h"

namespace host::doc {

using nlohmann::json;
using namespace json_read;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxSegments = 32767;  // the path suite counts segments in 16 bits
constexpr std::uint32_t kMaxStoredId = kMaxArtId;
constexpr std::int32_t kMaxArtboards = 1000;
constexpr std::int32_t kMaxBlendMode = 15;  // the host's blend modes: normal (0) to luminosity (15)
constexpr double kMinDpi = 1, kMaxDpi = 1e6;

// Names of enumerations in the file.
struct ArtTypeName {
  AIArtType type;
  const char* name;
};
constexpr ArtTypeName kArtTypes[] = {{kGroupArt, "group"},   {kPathArt, "path"},     {kCompoundPathArt, "compound"},
                                     {kPlacedArt, "placed"}, {kRasterArt, "raster"}, {kPluginArt, "plugin"},
                                     {kTextFrameArt, "text"},  {kUnknownArt, "unknown"}};
constexpr const char* kCaps[] = {"butt", "round", "projecting"};
constexpr const char* kJoins[] = {"miter", "round", "bevel"};
constexpr const char* kModels[] = {"gray", "rgb", "cmyk"};
// Indexed by ruler unit code - 1.
constexpr const char* kUnits[] = {"in", "cm", "pt", "pc", "mm", "px", "ft-in", "m", "yd", "ft", "q"};
constexpr const char* kFrames[] = {"point", "area", "path"};
constexpr const char* kSpotKinds[] = {"cmyk", "rgb", "lab"};
constexpr const char* kTagTypes[] = {"string", "integer", "real"};  // Tag::Type order
static_assert(std::size(kCaps) == kAIProjectingCap + 1 && std::size(kJoins) == kAIBevelJoin + 1);
static_assert(std::size(kModels) == kDocCMYKColorModel + 1 && std::size(kUnits) == kQUnits);

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8Text(std::string_view text) {
  for (std::size_t i = 0, n = 0; i < text.size(); i += n)
    if ((n = Utf8SequenceLength(text, i)) == 0) return false;
  return true;
}

std::string StringTagFrom(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (!v.is_object() || v.size() != 1 || !v.contains("bytes") || !v["bytes"].is_string())
    Bad("a string tag's value is a text or {\"bytes\": hex}");
  const std::string& hex = v["bytes"].get_ref<const std::string&>();
  if (hex.size() % 2 != 0) Bad("a string tag's bytes take two hex digits each");
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    Bad("a string tag's bytes are hex digits");
  };
  std::string text(hex.size() / 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
  return text;
}

AIRealRect Rect(const json& j, const char* key) {
  const json& a = Arr(j, key);
  if (a.size() != 4) Bad(std::string("a rectangle takes 4 numbers: ") + key);
  return {Num(a[0]), Num(a[1]), Num(a[2]), Num(a[3])};
}

AIRealMatrix Matrix(const json& j) {
  const json& a = Arr(j, "matrix");
  if (a.size() != 6) Bad("a matrix takes 6 numbers");
  return {Num(a[0]), Num(a[1]), Num(a[2]), Num(a[3]), Num(a[4]), Num(a[5])};
}

Color ColorFrom(const json& j) {
  if (!j.is_object() || j.empty()) Bad("a colour was expected");
  Color c;
  auto values = [&](const char* key, std::size_t n) {
    const json& a = Arr(j, key);
    if (a.size() != n) Bad(std::string("wrong number of colour values: ") + key);
    for (std::size_t i = 0; i < n; ++i) c.v[i] = Num(a[i], key);
  };
  if (j.contains("gray")) c = Color::Gray(NumAt(j, "gray"));
  else if (j.contains("cmyk")) c.kind = kFourColor, values("cmyk", 4);
  else if (j.contains("rgb")) c.kind = kThreeColor, values("rgb", 3);
  else if (j.contains("spot")) c = Color::Spot(Str(j, "spot"), NumAt(j, "tint"));
  else if (j.contains("pattern")) c.kind = kPattern, c.name = Str(j, "pattern");
  else if (j.contains("gradient")) c.kind = kGradient, c.name = Str(j, "gradient");
  else if (j.contains("none")) c.kind = kNoneColor;
  else Bad("unknown colour");
  return c;
}

PathStyle StyleFrom(const json& j) {
  PathStyle s;
  s.fill = Bool(j, "fill");
  s.fillColor = ColorFrom(At(j, "fillColor"));
  s.fillOverprint = Bool(j, "fillOverprint");
  s.stroke = Bool(j, "stroke");
  s.strokeColor = ColorFrom(At(j, "strokeColor"));
  s.strokeOverprint = Bool(j, "strokeOverprint");
  s.width = NumAt(j, "width");
  for (auto& d : Arr(j, "dash", AIDashStyle::kMaxDashes)) s.dash.push_back(Num(d, "dash"));
  s.dashOffset = NumAt(j, "dashOffset");
  s.cap = static_cast<AILineCap>(IndexOf(kCaps, At(j, "cap"), "line cap"));
  s.join = static_cast<AILineJoin>(IndexOf(kJoins, At(j, "join"), "line join"));
  s.miterLimit = NumAt(j, "miterLimit");
  s.evenOdd = Bool(j, "evenOdd");
  return s;
}

const char* TypeName(AIArtType t) {
  for (auto& n : kArtTypes)
    if (n.type == t) return n.name;
  return "group";
}

// ---- writing: the model straight into JSON text, every object's keys in sorted order

void WriteRect(JsonWriter& out, const AIRealRect& r) {
  out.BeginArray();
  for (double v : {r.left, r.top, r.right, r.bottom}) out.Number(v);
  out.EndArray();
}

void WriteMatrix(JsonWriter& out, const AIRealMatrix& m) {
  out.BeginArray();
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) out.Number(v);
  out.EndArray();
}

void WriteNumbers(JsonWriter& out, std::initializer_list<double> values) {
  out.BeginArray();
  for (double v : values) out.Number(v);
  out.EndArray();
}

void WriteColor(JsonWriter& out, const Color& c) {
  out.BeginObject();
  switch (c.kind) {
    case kGrayColor: out.Key("gray").Number(c.v[0]); break;
    case kFourColor: WriteNumbers(out.Key("cmyk"), {c.v[0], c.v[1], c.v[2], c.v[3]}); break;
    case kThreeColor: WriteNumbers(out.Key("rgb"), {c.v[0], c.v[1], c.v[2]}); break;
    case kCustomColor:
      out.Key("spot").String(c.name);
      out.Key("tint").Number(c.tint);
      break;
    case kPattern: out.Key("pattern").String(c.name); break;
    case kGradient: out.Key("gradient").String(c.name); break;
    default: out.Key("none").Bool(true); break;
  }
  out.EndObject();
}

void WriteStyle(JsonWriter& out, const PathStyle& s) {
  out.BeginObject();
  out.Key("cap").String(kCaps[s.cap]);
  out.Key("dash").BeginArray();
  for (double d : s.dash) out.Number(d);
  out.EndArray();
  out.Key("dashOffset").Number(s.dashOffset);
  out.Key("evenOdd").Bool(s.evenOdd);
  out.Key("fill").Bool(s.fill);
  WriteColor(out.Key("fillColor"), s.fillColor);
  out.Key("fillOverprint").Bool(s.fillOverprint);
  out.Key("join").String(kJoins[s.join]);
  out.Key("miterLimit").Number(s.miterLimit);
  out.Key("stroke").Bool(s.stroke);
  WriteColor(out.Key("strokeColor"), s.strokeColor);
  out.Key("strokeOverprint").Bool(s.strokeOverprint);
  out.Key("width").Number(s.width);
  out.EndObject();
}

// A string tag's value: the text itself when it is UTF-8, else {"bytes": hex}, so that texts of
// other encodings (Shift_JIS data of a symbol) come back byte for byte.
void WriteStringTag(JsonWriter& out, std::string_view text) {
  if (IsUtf8Text(text)) return out.String(text);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(text.size() * 2);
  for (unsigned char c : text) {
    hex += kHex[c >> 4];
    hex += kHex[c & 15];
  }
  out.BeginObject();
  out.Key("bytes").String(hex);
  out.EndObject();
}

void WriteTags(JsonWriter& out, const Art& a) {
  out.BeginArray();
  for (auto& t : a.tags) {
    out.BeginArray();
    out.String(t.key);
    out.String(kTagTypes[static_cast<int>(t.type)]);
    if (t.type == Tag::Type::kString) WriteStringTag(out, t.text);
    else if (t.type == Tag::Type::kInteger) out.Integer(t.integer);
    else out.Number(t.real);
    out.EndArray();
  }
  out.EndArray();
}

// doc: where the objects a text frame threads into are found (the story's frames are written as
// the objects stand, text::StoryFrames).
void WriteArt(JsonWriter& out, const Art& a, const Document& doc) {
  const bool path = a.type == kPathArt;
  const bool image = a.type == kPlacedArt || a.type == kRasterArt;
  const bool text = a.type == kTextFrameArt;
  out.BeginObject();
  out.Key("attr").Integer(a.attr);
  // The blend mode, the centre point and the opacity mask only when set, so that files without
  // them stay as they were.
  if (a.blendMode != 0) out.Key("blendMode").Integer(a.blendMode);
  if (path && a.centerPointVisible) out.Key("centerPoint").Bool(true);
  if (a.IsContainer()) {
    out.Key("children").BeginArray();
    for (auto& c : a.children) WriteArt(out, *c, doc);
    out.EndArray();
  }
  if (path) out.Key("closed").Bool(a.closed);
  if (image) {
    out.Key("embedded").Bool(a.Detail().pixels != nullptr);
    out.Key("file").String(a.Detail().file);
  }
  if (path) out.Key("guide").Bool(a.guide);
  out.Key("id").Integer(a.id);
  if (a.Detail().mask) WriteArt(out.Key("mask"), *a.Detail().mask, doc);
  if (image || text) WriteMatrix(out.Key("matrix"), a.Detail().matrix);
  out.Key("opacity").Number(a.opacity);
  if (image && a.Detail().pixels) out.Key("pixels").String(render::EncodePixels(*a.Detail().pixels));
  if (image) WriteNumbers(out.Key("resolution"), {a.Detail().dpiX, a.Detail().dpiY});
  if (path) {
    out.Key("segments").BeginArray();
    for (const AIPathSegment s : a.segments) {
      out.BeginArray();
      for (double v : {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v}) out.Number(v);
      out.Bool(s.corner != 0);
      out.EndArray();
    }
    out.EndArray();
  }
  if (image) WriteNumbers(out.Key("size"), {a.Detail().width, a.Detail().height});
  if (path) WriteStyle(out.Key("style"), *a.style);
  WriteTags(out.Key("tags"), a);
  if (text) {
    out.Key("text").BeginObject();
    out.Key("content").String(ToUtf8(a.Detail().text.story.Text()));
    out.Key("frame").String(kFrames[a.Detail().text.frameType]);
    const std::vector<text::Frame> frames = text::StoryFrames(doc, a);
    out.Key("story").Raw(
        text::StoryJson(a.Detail().text.story, &frames).dump(-1, ' ', false, json::error_handler_t::replace));
    out.Key("thread").BeginArray();
    for (std::uint32_t id : a.Detail().text.thread) out.Integer(id);
    out.EndArray();
    out.Key("threadHead").Integer(a.Detail().text.threadHead);
    out.EndObject();
  }
  out.Key("type").String(TypeName(a.type));
  out.EndObject();
}

// The tags of one object as they are read: each checked, its key against those read before.
struct TagReading {
  TagList tags;
  // The keys read so far, to refuse a key used twice at once however many tags there are. A key's
  // text is a block of its own: its view outlives the list's growth.
  std::unordered_set<std::string_view> keys;

  void Add(const json& t) {
    if (!t.is_array() || t.size() != 3 || !t[0].is_string()) Bad("a tag is [key, type, value]");
    Tag tag;
    tag.key = t[0].get_ref<const std::string&>();
    tag.type = static_cast<Tag::Type>(IndexOf(kTagTypes, t[1], "tag type"));
    if (tag.type == Tag::Type::kString) {
      tag.text = t[2].is_string() ? SharedText(t[2].get_ref<const std::string&>()) : SharedText(StringTagFrom(t[2]));
    } else if (tag.type == Tag::Type::kInteger) {
      if (!t[2].is_number_integer()) Bad("an integer tag's value is a whole number");
      auto v = t[2].get<std::int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) Bad("an integer tag's value is out of range");
      tag.integer = static_cast<std::int32_t>(v);
    } else {
      tag.real = Num(t[2], "real tag");
    }
    if (!keys.insert(tag.key.view()).second) Bad("a tag key is used twice: " + tag.key.str());
    tags.push_back(std::move(tag));
  }
};

// What the reading of a list's items gathered for the container that holds the list, by that
// container's place in the reading (its number of containers open around it): the container takes
// it as it is built.
template <class T>
struct Gathered {
  std::size_t owner;
  T value;
};

// The gathering of the container at owner, begun now if it is not under way.
template <class T>
T& GatheringFor(std::vector<Gathered<T>>& gathered, std::size_t owner) {
  if (gathered.empty() || gathered.back().owner != owner) gathered.push_back({owner, T{}});
  return gathered.back().value;
}

// What was gathered for the container at owner (nothing gathered: an empty one). A gathering for a
// place deeper in the reading belongs to a container that ended without taking it: dropped.
template <class T>
T Claim(std::vector<Gathered<T>>& gathered, std::size_t owner) {
  while (!gathered.empty() && gathered.back().owner > owner) gathered.pop_back();
  if (gathered.empty() || gathered.back().owner != owner) return T{};
  T value = std::move(gathered.back().value);
  gathered.pop_back();
  return value;
}

// No place in a reading of a file: a tree read whole (FromJson).
constexpr std::size_t kWhole = SIZE_MAX;

// Refuses an id used twice; the ids are in order afterwards (the highest last).
void CheckIds(std::vector<std::uint32_t>& ids) {
  std::sort(ids.begin(), ids.end());
  const auto twice = std::adjacent_find(ids.begin(), ids.end());
  if (twice != ids.end()) Bad("an object id is used twice: " + std::to_string(*twice));
}

struct Reader {
  // The ids read, checked for one used twice once all are read (CheckIds): 4 bytes an object.
  std::vector<std::uint32_t> ids;
  // The ids of the opacity masks being read, the innermost last: a mask's tree has ids of its own,
  // checked when the mask is read whole.
  std::vector<std::vector<std::uint32_t>> maskIds;
  // What a reading of a file gathered as it read each entry whole (ReadModelJson): the tags of the
  // objects, the objects of the containers under way, the opacity masks of the objects under way,
  // the entries of their stories' lists, the layers, the spot colours, the swatches and the names of
  // the patterns and gradients.
  std::vector<Gathered<TagReading>> tags;
  std::vector<Gathered<ArtList>> children;
  std::vector<Gathered<std::unique_ptr<Art>>> masks;
  std::vector<Gathered<text::StoryEntries>> stories;
  std::vector<std::unique_ptr<Layer>> layers;
  std::vector<SpotColor> spots;
  std::unordered_set<std::string> spotNames;
  std::vector<Swatch> swatches;
  std::vector<std::string> patterns, gradients;

  std::uint32_t Id(const json& j) {
    auto id = static_cast<std::uint32_t>(Int(j, "id", 1, kMaxStoredId));
    (maskIds.empty() ? ids : maskIds.back()).push_back(id);
    return id;
  }

  // The nesting of the object at place in a reading of a file (as ArtFrom counts it): two places
  // a group (the object and its list of objects) below the layer's list, one an opacity mask (the
  // object that holds it).
  int Depth(std::size_t place) const { return static_cast<int>((place - 2 + maskIds.size()) / 2); }

  // The opacity mask of j (read whole), its tree's ids checked apart from the document's.
  std::unique_ptr<Art> MaskFrom(const json& j, int depth, std::size_t place = kWhole) {
    if (place == kWhole) maskIds.emplace_back();
    auto mask = ArtFrom(j, depth, place);
    std::vector<std::uint32_t> maskTreeIds = std::move(maskIds.back());
    maskIds.pop_back();
    CheckIds(maskTreeIds);
    return mask;
  }

  void AddSwatch(const json& s) { swatches.push_back({Str(s, "name"), ColorFrom(At(s, "color"))}); }

  static void AddName(std::vector<std::string>& names, const json& name, const char* what) {
    if (!name.is_string()) Bad(std::string("a ") + what + " name is a text");
    names.push_back(name.get<std::string>());
  }

  void AddSpot(const json& s) {
    SpotColor spot;
    spot.name = Str(s, "name");
    spot.def.kind = static_cast<AICustomColorKind>(IndexOf(kSpotKinds, At(s, "kind"), "spot colour kind"));
    const json& v = Arr(s, "values");
    const std::size_t n = spot.def.kind == kCustomFourColor ? 4 : 3;
    if (v.size() != n) Bad("wrong number of spot colour values");
    if (spot.def.kind == kCustomFourColor) spot.def.f = {Num(v[0]), Num(v[1]), Num(v[2]), Num(v[3])};
    else if (spot.def.kind == kCustomThreeColor) spot.def.rgb = {Num(v[0]), Num(v[1]), Num(v[2])};
    else spot.def.L = Num(v[0]), spot.def.a = Num(v[1]), spot.def.b = Num(v[2]);
    if (!spotNames.insert(spot.name).second) Bad("a spot colour name is used twice: " + spot.name);
    spots.push_back(std::move(spot));
  }

  // The layer of lj, its objects those of its list and those gathered for it at place.
  void AddLayer(const json& lj, std::size_t place = kWhole) {
    auto layer = std::make_unique<Layer>();
    layer->name = Str(lj, "name");
    layer->visible = Bool(lj, "visible");
    layer->locked = Bool(lj, "locked");
    layer->group = std::make_unique<Art>();
    layer->group->id = Id(lj);
    layer->group->layerGroup = true;
    layer->group->attr = static_cast<std::int32_t>(Int(lj, "attr", 0, kArtSelected | kArtLocked | kArtHidden));
    TakeChildren(*layer->group, lj, 0, place);  // its objects nest one deep, as a file reading counts
    layers.push_back(std::move(layer));
  }

  // The objects of container a: those gathered for it at place, then those of its list.
  void TakeChildren(Art& a, const json& j, int depth, std::size_t place) {
    a.children = Claim(children, place);
    for (auto& c : Arr(j, "children")) a.children.push_back(ArtFrom(c, depth + 1));
    for (auto& child : a.children) {
      if (a.type == kCompoundPathArt && child->type != kPathArt) Bad("a compound path holds paths only");
      child->parent = &a;
    }
  }

  // The object of j; what a reading of a file gathered for it at place (its tags, its objects)
  // comes before what its lists still hold.
  std::unique_ptr<Art> ArtFrom(const json& j, int depth, std::size_t place = kWhole) {
    if (depth > kMaxDepth) Bad("groups nested too deeply");
    auto a = std::make_unique<Art>();
    a->id = Id(j);
    std::string type = Str(j, "type");
    bool known = false;
    for (auto& n : kArtTypes)
      if (type == n.name) a->type = n.type, known = true;
    if (!known) Bad("unknown art type " + type);
    a->attr = static_cast<std::int32_t>(Int(j, "attr", 0, kArtSelected | kArtLocked | kArtHidden));
    a->opacity = std::clamp(NumAt(j, "opacity"), 0.0, 1.0);
    if (j.contains("blendMode")) a->blendMode = static_cast<std::int32_t>(Int(j, "blendMode", 0, kMaxBlendMode));
    // The mask's tree has ids of its own, apart from the document's.
    std::unique_ptr<Art> mask = Claim(masks, place);
    if (j.contains("mask")) mask = MaskFrom(At(j, "mask"), depth + 1);
    if (mask) a->EditDetail().mask = std::move(mask);
    // The entries of the story of a text (two places below the object) read before it.
    text::StoryEntries storyEntries = place == kWhole ? text::StoryEntries{} : Claim(stories, place + 2);
    TagReading tagsRead = Claim(tags, place);
    for (auto& t : Arr(j, "tags")) tagsRead.Add(t);
    a->tags = std::move(tagsRead.tags);
    switch (a->type) {
      case kPathArt:
        for (auto& s : Arr(j, "segments", kMaxSegments)) {
          if (!s.is_array() || s.size() != 7 || !s[6].is_boolean()) Bad("a segment is 6 numbers and a corner flag");
          a->segments.push_back({{Num(s[0]), Num(s[1])}, {Num(s[2]), Num(s[3])}, {Num(s[4]), Num(s[5])},
                                 static_cast<AIBoolean>(s[6].get<bool>())});
        }
        a->closed = Bool(j, "closed");
        a->guide = Bool(j, "guide");
        a->centerPointVisible = j.contains("centerPoint") && Bool(j, "centerPoint");
        a->style = StyleFrom(At(j, "style"));
        break;
      case kPlacedArt:
      case kRasterArt: {
        a->EditDetail().matrix = Matrix(j);
        a->EditDetail().file = Str(j, "file");
        const json& size = Arr(j, "size");
        if (size.size() != 2) Bad("a size takes 2 numbers");
        a->EditDetail().width = Num(size[0]);
        a->EditDetail().height = Num(size[1]);
        if (j.contains("resolution")) {
          const json& dpi = Arr(j, "resolution");
          if (dpi.size() != 2) Bad("a resolution takes 2 numbers");
          a->EditDetail().dpiX = std::clamp(Num(dpi[0]), kMinDpi, kMaxDpi);
          a->EditDetail().dpiY = std::clamp(Num(dpi[1]), kMinDpi, kMaxDpi);
        }
        if (j.contains("embedded") && Bool(j, "embedded")) {
          if (!render::DecodePixels(Str(j, "pixels"), &a->EditDetail().pixels)) Bad("an embedded image's pixels are damaged");
        }
        break;
      }
      case kTextFrameArt: {
        a->EditDetail().matrix = Matrix(j);
        const json& t = At(j, "text");
        a->EditDetail().text.frameType = static_cast<AITextFrameType>(IndexOf(kFrames, At(t, "frame"), "text frame type"));
        if (t.contains("story")) {
          a->EditDetail().text.story = text::StoryFromJson(At(t, "story"), std::move(storyEntries));
          a->EditDetail().text.threadHead = static_cast<std::uint32_t>(Int(t, "threadHead", 0, kMaxStoredId));
          for (auto& id : Arr(t, "thread", text::kMaxThreadFrames - 1)) {
            if (!id.is_number_unsigned() || id.get<std::uint64_t>() == 0 || id.get<std::uint64_t>() > kMaxStoredId)
              Bad("a thread names objects by id");
            a->EditDetail().text.thread.push_back(static_cast<std::uint32_t>(id.get<std::uint64_t>()));
          }
        } else {
          // Content only: a frame of the type with the text in the default features.
          text::InitTextArt(*a, static_cast<text::FrameKind>(a->EditDetail().text.frameType), text::Orientation::kHorizontal);
          std::u16string u;
          if (!Utf8ToUtf16(Str(t, "content"), &u)) Bad("a text's content is not UTF-8");
          a->EditDetail().text.story.Insert(0, u);
        }
        break;
      }
      default: break;
    }
    if (a->IsContainer()) TakeChildren(*a, j, depth, place);
    // Objects read in the list of one that is no container are left out.
    else Claim(children, place);
    return a;
  }
};

// ---- the shape of the model's JSON: what FromJson and Reader read, key for key

namespace model_shape {

using json_bounded::Field;
using json_bounded::kScalar;
using json_bounded::Shape;

constexpr Shape Numbers(std::size_t n) { return Shape{.items = &kScalar, .maxItems = n}; }

const Shape kTwo = Numbers(2), kThree = Numbers(3), kFour = Numbers(4), kSix = Numbers(6);
// The entries of the model's long lists are whole (keys, items) as the reader needs them, so that a
// list of empty entries is refused at its first.
const Shape kSegment{.items = &kScalar, .minItems = 7, .maxItems = 7};
// The names of the patterns and of the gradients (a reading of a file takes each as it is read).
const Shape kPatterns{.items = &kScalar}, kGradients{.items = &kScalar};
const Field kColorFields[] = {{"cmyk", &kFour},     {"gradient", &kScalar}, {"gray", &kScalar}, {"none", &kScalar},
                              {"pattern", &kScalar}, {"rgb", &kThree},       {"spot", &kScalar}, {"tint", &kScalar}};
const Shape kColor{.object = true, .fields = kColorFields};
const Shape kDash = Numbers(AIDashStyle::kMaxDashes);
const Field kStyleFields[] = {{"cap", &kScalar},           {"dash", &kDash},           {"dashOffset", &kScalar},
                              {"evenOdd", &kScalar},       {"fill", &kScalar},         {"fillColor", &kColor},
                              {"fillOverprint", &kScalar}, {"join", &kScalar},         {"miterLimit", &kScalar},
                              {"stroke", &kScalar},        {"strokeColor", &kColor},   {"strokeOverprint", &kScalar},
                              {"width", &kScalar}};
const Shape kStyle{.object = true, .fields = kStyleFields};
// A tag is [key, type, value]; a string tag's value is a text or {"bytes": hex}.
const Field kTagBytesFields[] = {{"bytes", &kScalar}};
const Shape kTagValue{.object = true, .fields = kTagBytesFields};
const Shape kTag{.items = &kTagValue, .minItems = 3, .maxItems = 3};
// The tags of the objects, in the document's tree and in the trees of opacity masks (a reading of
// a file takes each as it is read whole).
const Shape kTags{.items = &kTag};
const Shape kSegments{.items = &kSegment, .maxItems = kMaxSegments};
// The frames a text's story threads into after its own.
const Shape kThread = Numbers(text::kMaxThreadFrames - 1);
const Field kTextFields[] = {{"content", &kScalar}, {"frame", &kScalar}, {"story", &text::StoryShape()},
                             {"thread", &kThread}, {"threadHead", &kScalar}};
const Shape kText{.object = true, .fields = kTextFields};
extern const Shape kArt, kMask;
// The objects of the document's tree and of the trees of opacity masks (a reading of a file takes
// each as it is read whole). An opacity mask is an object of the same keys under "mask" (a reading
// of a file takes it whole as it ends: its tree has ids of its own).
const Shape kArts{.items = &kArt};
const Field kArtFields[] = {{"attr", &kScalar},   {"blendMode", &kScalar}, {"centerPoint", &kScalar},
                            {"children", &kArts}, {"closed", &kScalar},    {"embedded", &kScalar},
                            {"file", &kScalar},   {"guide", &kScalar},     {"id", &kScalar},
                            {"mask", &kMask},     {"matrix", &kSix},       {"opacity", &kScalar},
                            {"pixels", &kScalar}, {"resolution", &kTwo},   {"segments", &kSegments},
                            {"size", &kTwo},      {"style", &kStyle},      {"tags", &kTags},
                            {"text", &kText},     {"type", &kScalar}};
const std::string_view kArtKeys[] = {"attr", "id", "opacity", "tags", "type"};
const Shape kArt{.object = true, .fields = kArtFields, .required = kArtKeys};
const Shape kMask{.object = true, .fields = kArtFields, .required = kArtKeys};
const Field kLayerFields[] = {{"attr", &kScalar}, {"children", &kArts}, {"id", &kScalar},
                              {"locked", &kScalar}, {"name", &kScalar}, {"visible", &kScalar}};
const std::string_view kLayerKeys[] = {"attr", "children", "id", "locked", "name", "visible"};
const Shape kLayer{.object = true, .fields = kLayerFields, .required = kLayerKeys};
const Field kArtboardFields[] = {{"name", &kScalar}, {"rect", &kFour}};
const std::string_view kArtboardKeys[] = {"name", "rect"};
const Shape kArtboard{.object = true, .fields = kArtboardFields, .required = kArtboardKeys};
const Field kSpotFields[] = {{"kind", &kScalar}, {"name", &kScalar}, {"values", &kFour}};
const std::string_view kSpotKeys[] = {"kind", "name", "values"};
const Shape kSpot{.object = true, .fields = kSpotFields, .required = kSpotKeys};
const Field kSwatchFields[] = {{"color", &kColor}, {"name", &kScalar}};
const std::string_view kSwatchKeys[] = {"color", "name"};
const Shape kSwatch{.object = true, .fields = kSwatchFields, .required = kSwatchKeys};
const Shape kLayers{.items = &kLayer}, kSpots{.items = &kSpot}, kSwatches{.items = &kSwatch};
const Shape kArtboards{.items = &kArtboard, .maxItems = static_cast<std::size_t>(kMaxArtboards)};
const Field kDocumentFields[] = {
    {"activeArtboard", &kScalar}, {"alignToPixelGrid", &kScalar}, {"artboardLimit", &kScalar},
    {"artboards", &kArtboards},   {"bleed", &kFour},              {"canvas", &kFour},
    {"colorModel", &kScalar},     {"currentLayer", &kScalar},     {"currentStyle", &kStyle},
    {"format", &kScalar},         {"gradients", &kGradients},     {"layers", &kLayers},
    {"nextId", &kScalar},         {"patterns", &kPatterns},       {"rulerUnits", &kScalar},
    {"spots", &kSpots},           {"swatches", &kSwatches},       {"version", &kScalar},
    {"view", &kFour}};
const Shape kDocument{.object = true, .fields = kDocumentFields};

}  // namespace model_shape

}  // namespace

const json_bounded::Shape& DocumentShape() { return model_shape::kDocument; }

void WriteModelJson(const Document& doc, JsonWriter& out) {
  const Content& c = doc.content();
  out.BeginObject();
  out.Key("activeArtboard").Integer(c.activeArtboard);
  out.Key("alignToPixelGrid").Bool(c.alignToPixelGrid);
  out.Key("artboardLimit").Integer(c.artboardLimit);
  out.Key("artboards").BeginArray();
  for (auto& b : c.artboards) {
    out.BeginObject();
    out.Key("name").String(b.name);
    WriteRect(out.Key("rect"), b.rect);
    out.EndObject();
  }
  out.EndArray();
  WriteRect(out.Key("bleed"), c.bleed);
  WriteRect(out.Key("canvas"), c.canvas);
  out.Key("colorModel").String(kModels[c.colorModel]);
  out.Key("currentLayer").Integer(c.currentLayer);
  WriteStyle(out.Key("currentStyle"), *c.currentStyle);
  out.Key("format").String("qavi-document");
  out.Key("gradients").BeginArray();
  for (auto& g : c.gradients) out.String(g);
  out.EndArray();
  out.Key("layers").BeginArray();
  for (auto& l : c.layers) {
    out.BeginObject();
    out.Key("attr").Integer(l->group->attr);
    out.Key("children").BeginArray();
    for (auto& a : l->group->children) WriteArt(out, *a, doc);
    out.EndArray();
    out.Key("id").Integer(l->group->id);
    out.Key("locked").Bool(l->locked);
    out.Key("name").String(l->name);
    out.Key("visible").Bool(l->visible);
    out.EndObject();
  }
  out.EndArray();
  out.Key("patterns").BeginArray();
  for (auto& p : c.patterns) out.String(p);
  out.EndArray();
  out.Key("rulerUnits").String(kUnits[c.rulerUnits - 1]);
  out.Key("spots").BeginArray();
  for (auto& s : c.spots) {
    out.BeginObject();
    out.Key("kind").String(kSpotKinds[s.def.kind]);
    out.Key("name").String(s.name);
    if (s.def.kind == kCustomFourColor) WriteNumbers(out.Key("values"), {s.def.f.cyan, s.def.f.magenta, s.def.f.yellow, s.def.f.black});
    else if (s.def.kind == kCustomThreeColor) WriteNumbers(out.Key("values"), {s.def.rgb.red, s.def.rgb.green, s.def.rgb.blue});
    else WriteNumbers(out.Key("values"), {s.def.L, s.def.a, s.def.b});
    out.EndObject();
  }
  out.EndArray();
  out.Key("swatches").BeginArray();
  for (auto& s : c.swatches) {
    out.BeginObject();
    WriteColor(out.Key("color"), s.color);
    out.Key("name").String(s.name);
    out.EndObject();
  }
  out.EndArray();
  out.Key("version").Integer(kFormatVersion);
  WriteRect(out.Key("view"), c.viewBounds);
  out.EndObject();
}

json ToJson(const Document& doc) {
  std::string text;
  JsonWriter out(&text, false);
  WriteModelJson(doc, out);
  return json::parse(text);
}

std::string CanonicalJson(const Document& doc) { return ToJson(doc).dump(1, ' ', false, json::error_handler_t::replace); }

namespace {

// The document of the model j, whose objects r read (or has built already).
bool BuildDocument(const json& j, Reader& r, std::unique_ptr<Document>* out, std::string* error) {
  try {
    if (Str(j, "format") != "qavi-document") Bad("not a document");
    if (Int(j, "version", 0, INT32_MAX) != kFormatVersion) Bad("unknown document version");
    Content c;
    c.colorModel = static_cast<AIDocumentColorModel>(IndexOf(kModels, At(j, "colorModel"), "colour model"));
    c.alignToPixelGrid = Bool(j, "alignToPixelGrid");
    c.rulerUnits = static_cast<AIUnits>(IndexOf(kUnits, At(j, "rulerUnits"), "ruler units") + 1);
    for (auto& lj : Arr(j, "layers")) r.AddLayer(lj);
    c.layers = std::move(r.layers);
    if (c.layers.empty()) Bad("a document has at least one layer");
    // The limit a file was saved with is kept (and read, so that such files still open); the host
    // applies its own limit to new artboards.
    if (j.contains("artboardLimit"))
      c.artboardLimit = static_cast<std::int32_t>(Int(j, "artboardLimit", 1, kMaxArtboards));
    for (auto& b : Arr(j, "artboards", static_cast<std::size_t>(kMaxArtboards)))
      c.artboards.push_back({Rect(b, "rect"), Str(b, "name")});
    if (c.artboards.empty()) Bad("a document has at least one artboard");
    auto clampIndex = [](std::int64_t v, std::size_t n) {
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, static_cast<std::int64_t>(n) - 1));
    };
    c.currentLayer = clampIndex(Int(j, "currentLayer", INT32_MIN, INT32_MAX), c.layers.size());
    c.activeArtboard = clampIndex(Int(j, "activeArtboard", INT32_MIN, INT32_MAX), c.artboards.size());
    c.viewBounds = Rect(j, "view");
    if (j.contains("canvas")) {
      c.canvas = Rect(j, "canvas");
      if (!(c.canvas.left < c.canvas.right && c.canvas.bottom < c.canvas.top)) Bad("the canvas is empty");
    }
    if (j.contains("bleed")) {
      // Offsets of at most the canvas's size, never negative.
      const AIRealRect b = Rect(j, "bleed");
      auto offset = [](double v) { return std::clamp(v, 0.0, 2 * kCanvasHalf); };
      c.bleed = {offset(b.left), offset(b.top), offset(b.right), offset(b.bottom)};
    }
    c.currentStyle = StyleFrom(At(j, "currentStyle"));
    for (auto& s : Arr(j, "swatches")) r.AddSwatch(s);
    c.swatches = std::move(r.swatches);
    for (auto& s : Arr(j, "spots")) r.AddSpot(s);
    c.spots = std::move(r.spots);
    for (auto& p : Arr(j, "patterns")) r.AddName(r.patterns, p, "pattern");
    c.patterns = std::move(r.patterns);
    for (auto& g : Arr(j, "gradients")) r.AddName(r.gradients, g, "gradient");
    c.gradients = std::move(r.gradients);
    // The next id follows the highest one in use (files of earlier versions name it). It is not
    // saved: undo keeps the counter past the ids of undone objects, which the document no longer
    // holds, and a document saved before a step and after its undo is the same file.
    // A document whose highest id is the last one opens with its ids as they are; it takes no
    // further object (the next id is past the range).
    CheckIds(r.ids);
    if (j.contains("nextId")) {
      c.nextId = static_cast<std::uint32_t>(Int(j, "nextId", 1, std::int64_t{kMaxStoredId} + 1));
      if (!r.ids.empty() && r.ids.back() >= c.nextId) Bad("an object id is not below the next id");
    } else {
      c.nextId = r.ids.empty() ? 1 : r.ids.back() + 1;
    }
    auto doc = std::make_unique<Document>(std::move(c));
    // Each thread as the file will hold it when saved again.
    if (std::string why; !text::ThreadsFit(*doc, &why)) Bad(why);
    *out = std::move(doc);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace

bool FromJson(const json& j, std::unique_ptr<Document>* out, std::string* error) {
  Reader r;
  return BuildDocument(j, r, out, error);
}

bool ReadModelJson(std::istream& in, std::unique_ptr<Document>* out, std::string* error, bool* invalid) {
  Reader r;
  std::string invalidWhy;
  // Each entry of the model's long lists (the objects of the tree at every depth and of every
  // opacity mask, the tags of each, the runs, paragraphs and frames of each story, the layers, the
  // spot colours, the swatches, the names of patterns and gradients) is built as soon as it is read
  // whole and its JSON let go, so that none of those lists is ever held as a tree: what an entry
  // makes is gathered for the container that holds its list, and taken by it as that is built in
  // turn.
  auto taking = [&](auto build) {
    return [&invalidWhy, build](json& item, std::size_t levels, std::string* why) {
      try {
        build(item, levels);
        item = json(json::value_t::discarded);
        return true;
      } catch (const std::exception& e) {
        *why = invalidWhy = e.what();
        return false;
      }
    };
  };
  // levels counts the containers open around an entry, its list among them: the container that
  // holds the list is at levels - 2. The root, "layers", a layer and its "children" hold the
  // objects of the top; each group two levels more, an opacity mask one (the mask is the object
  // under its object's key, at levels - 1 from that object).
  std::vector<json_bounded::Handover> handovers = {
      {.list = &model_shape::kArts, .take = taking([&r](const json& item, std::size_t levels) {
         auto art = r.ArtFrom(item, r.Depth(levels), levels);
         GatheringFor(r.children, levels - 2).push_back(std::move(art));
       })},
      {.list = &model_shape::kTags,
       .take = taking([&r](const json& item, std::size_t levels) { GatheringFor(r.tags, levels - 2).Add(item); })},
      {.value = &model_shape::kMask,
       .take = taking([&r](const json& item, std::size_t levels) {
         auto mask = r.MaskFrom(item, r.Depth(levels), levels);
         GatheringFor(r.masks, levels - 1) = std::move(mask);
       }),
       .open = [&r](std::size_t) { r.maskIds.emplace_back(); }},
      {.list = &model_shape::kLayers,
       .take = taking([&r](const json& item, std::size_t levels) { r.AddLayer(item, levels); })},
      {.list = &model_shape::kSpots, .take = taking([&r](const json& item, std::size_t) { r.AddSpot(item); })},
      {.list = &model_shape::kSwatches, .take = taking([&r](const json& item, std::size_t) { r.AddSwatch(item); })},
      {.list = &model_shape::kPatterns,
       .take = taking([&r](const json& item, std::size_t) { r.AddName(r.patterns, item, "pattern"); })},
      {.list = &model_shape::kGradients,
       .take = taking([&r](const json& item, std::size_t) { r.AddName(r.gradients, item, "gradient"); })},
  };
  // A story's runs, paragraphs and frames, gathered for the story that holds them.
  for (const json_bounded::Shape* list : text::StoryEntries::Lists())
    handovers.push_back({.list = list, .take = taking([&r, list](const json& item, std::size_t levels) {
                           GatheringFor(r.stories, levels - 2).Add(list, item);
                         })});
  json j;
  std::string why;
  if (!json_bounded::Parse(in, DocumentShape(), kMaxDocumentJsonDepth, &j, &why, handovers)) {
    *invalid = !invalidWhy.empty();
    if (error) *error = why;
    return false;
  }
  *invalid = true;
  return BuildDocument(j, r, out, error);
}

}  // namespace host::doc
