#include "host/doc/json_bounded.h"

#include <utility>
#include <vector>

namespace host::doc::json_bounded {

namespace {

using nlohmann::json;

constexpr std::size_t kShortList = 8;

// The events of the parser turned into the kept tree. Every value is placed by where it stands:
// under a key its object's shape names (kept), under another key (skipped: containers are only
// counted for the depth), or as the next item of a kept list (handed over as it is read whole when
// a handover takes that list's items).
class KeptTreeBuilder {
 public:
  KeptTreeBuilder(const Shape& root, std::size_t maxDepth, std::span<const Handover> handovers)
      : root_(root), maxDepth_(maxDepth), handovers_(handovers) {}

  bool null() { return Scalar(json(nullptr)); }
  bool boolean(bool v) { return Scalar(json(v)); }
  bool number_integer(json::number_integer_t v) { return Scalar(json(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return Scalar(json(v)); }
  bool number_float(json::number_float_t v, const json::string_t&) { return Scalar(json(v)); }
  bool string(json::string_t& v) { return Scalar(json(std::move(v))); }
  bool binary(json::binary_t&) { return Refuse("binary data"); }  // JSON text holds none
  bool start_object(std::size_t) { return Open(true); }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_array() { return Close(); }
  bool key(json::string_t& k) {
    if (skipping_ > 0) return true;
    next_ = nullptr;
    for (const Field& f : levels_.back().shape->fields)
      if (f.key == k) {
        next_ = &f;
        break;
      }
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
    if (error_.empty()) error_ = "not valid JSON (at byte " + std::to_string(position) + ")";
    return false;
  }

  json& Tree() { return tree_; }
  const std::string& Error() const { return error_; }

 private:
  struct Level {
    json* value;
    const Shape* shape;
    // The key the container stands under (a key of a shape's field, for the reasons), "" at the top.
    std::string_view key;
    std::size_t items = 0;                // a list's items placed so far (handed over ones too)
    const Handover* handover = nullptr;  // what takes a list's items, if anything
    const Handover* taker = nullptr;     // what takes the container itself as it closes, if anything
  };

  bool Refuse(std::string why) {
    error_ = std::move(why);
    return false;
  }

  static std::string Where(std::string_view key) {
    return key.empty() ? std::string("at the top") : "at \"" + std::string(key) + "\"";
  }

  const Handover* HandoverOf(const Shape* list) const {
    for (const Handover& h : handovers_)
      if (h.list == list) return &h;
    return nullptr;
  }

  // What takes the value of shape that starts now in the container at the top: the handover of the
  // list's items, or of containers of that shape under a key.
  const Handover* TakerOf(const Shape* shape, bool container) const {
    if (levels_.empty()) return nullptr;
    if (!levels_.back().value->is_object()) return levels_.back().handover;
    if (container)
      for (const Handover& h : handovers_)
        if (h.value == shape) return &h;
    return nullptr;
  }

  enum class Placed { kKept, kSkipped, kRefused };

  // Where the value that starts now goes: its slot, its shape and the key it stands under.
  Placed Place(json** slot, const Shape** shape, std::string_view* key) {
    if (levels_.empty()) {
      *slot = &tree_;
      *shape = &root_;
      return Placed::kKept;
    }
    Level& top = levels_.back();
    if (top.value->is_object()) {
      if (!next_) return Placed::kSkipped;
      const Field* field = std::exchange(next_, nullptr);
      *shape = field->shape;
      *key = field->key;
      *slot = &(*top.value)[std::string(field->key)];
      return Placed::kKept;
    }
    if (top.items >= top.shape->maxItems) {
      Refuse("too many entries: " + std::string(top.key));
      return Placed::kRefused;
    }
    ++top.items;
    *shape = top.shape->items;
    *key = top.key;
    top.value->push_back(json());
    *slot = &top.value->back();
    return Placed::kKept;
  }

  // Hands value, read whole last under key (or as the next item) of the container at the top, to
  // taker, if any.
  bool Take(const Handover* taker, json& value, std::string_view key) {
    if (!taker) return true;
    std::string why;
    if (!taker->take(value, levels_.size(), &why)) return Refuse(why);
    if (!value.is_discarded()) return true;
    json& holder = *levels_.back().value;
    if (holder.is_array()) holder.get_ref<json::array_t&>().pop_back();
    else holder.erase(std::string(key));
    return true;
  }

  bool Scalar(json&& v) {
    if (skipping_ > 0) return true;
    json* slot = nullptr;
    const Shape* shape = nullptr;
    std::string_view key;
    const Placed placed = Place(&slot, &shape, &key);
    if (placed != Placed::kKept) return placed != Placed::kRefused;
    *slot = std::move(v);
    return Take(TakerOf(shape, false), *slot, key);
  }

  bool Open(bool object) {
    if (++depth_ > maxDepth_) return Refuse("nested more than " + std::to_string(maxDepth_) + " deep");
    if (skipping_ > 0) {
      ++skipping_;
      return true;
    }
    json* slot = nullptr;
    const Shape* shape = nullptr;
    std::string_view key;
    switch (Place(&slot, &shape, &key)) {
      case Placed::kRefused: return false;
      case Placed::kSkipped: skipping_ = 1; return true;
      case Placed::kKept: break;
    }
    if (object && !shape->object) return Refuse("an object where none belongs " + Where(key));
    if (!object && !shape->items) return Refuse("a list where none belongs " + Where(key));
    *slot = object ? json::object() : json::array();
    // A short list (a point, a colour, a tag) takes its room at once.
    if (!object && shape->maxItems <= kShortList) slot->get_ref<json::array_t&>().reserve(shape->maxItems);
    const Handover* taker = TakerOf(shape, true);
    levels_.push_back({slot, shape, key, 0, object ? nullptr : HandoverOf(shape), taker});
    if (taker && taker->open) taker->open(levels_.size() - 1);
    return true;
  }

  bool Close() {
    --depth_;
    if (skipping_ > 0) {
      --skipping_;
      return true;
    }
    // A kept container is complete: what the reader needs of it is there.
    const Level& top = levels_.back();
    if (top.value->is_object()) {
      for (std::string_view k : top.shape->required)
        if (!top.value->contains(std::string(k))) return Refuse("missing \"" + std::string(k) + "\" " + Where(top.key));
    } else if (top.items < top.shape->minItems) {
      return Refuse("too few entries " + Where(top.key));
    }
    json& value = *top.value;
    const Handover* taker = top.taker;
    const std::string_view key = top.key;
    levels_.pop_back();
    return Take(taker, value, key);
  }

  const Shape& root_;
  const std::size_t maxDepth_;
  const std::span<const Handover> handovers_;
  json tree_;
  std::vector<Level> levels_;
  std::size_t depth_ = 0;
  std::size_t skipping_ = 0;     // the depth inside a skipped container (0: none)
  const Field* next_ = nullptr;  // the field of the last key; null: skip its value
  std::string error_;
};

}  // namespace

bool Parse(std::istream& in, const Shape& root, std::size_t maxDepth, nlohmann::json* out, std::string* error,
           std::span<const Handover> handovers) {
  KeptTreeBuilder builder(root, maxDepth, handovers);
  const bool ok = nlohmann::json::sax_parse(in, &builder);
  if (!ok || !builder.Error().empty()) {
    if (error) *error = builder.Error().empty() ? "not valid JSON" : builder.Error();
    return false;
  }
  *out = std::move(builder.Tree());
  return true;
}

}  // namespace host::doc::json_bounded
