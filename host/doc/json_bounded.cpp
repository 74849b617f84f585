#include "host/doc/json_bounded.h"

#include <utility>
#include <vector>

namespace host::doc::json_bounded {

namespace {

using nlohmann::json;

// The events of the parser turned into the kept tree. Every value is placed by where it stands:
// under a key its object's shape names (kept), under another key (skipped: containers are only
// counted for the depth), or as the next item of a kept list.
class KeptTreeBuilder {
 public:
  KeptTreeBuilder(const Shape& root, std::size_t maxDepth, const Handover* handover)
      : root_(root), maxDepth_(maxDepth), handover_(handover) {}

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
    const Level& top = levels_.back();
    next_ = nullptr;
    for (const Field& f : top.shape->fields)
      if (f.key == k) next_ = f.shape;
    key_ = std::move(k);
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
    std::string key;  // the key the container stands under (for the reasons), "" at the top
  };

  bool Refuse(std::string why) {
    error_ = std::move(why);
    return false;
  }

  enum class Placed { kKept, kSkipped, kRefused };

  // Where the value that starts now goes: its slot, its shape and the key it stands under.
  Placed Place(json** slot, const Shape** shape, std::string* key) {
    if (levels_.empty()) {
      *slot = &tree_;
      *shape = &root_;
      return Placed::kKept;
    }
    Level& top = levels_.back();
    if (top.value->is_object()) {
      if (!next_) return Placed::kSkipped;
      *shape = std::exchange(next_, nullptr);
      *key = key_;
      *slot = &(*top.value)[key_];
      return Placed::kKept;
    }
    if (top.value->size() >= top.shape->maxItems) {
      Refuse("too many entries: " + top.key);
      return Placed::kRefused;
    }
    *shape = top.shape->items;
    *key = top.key;
    top.value->push_back(json());
    *slot = &top.value->back();
    return Placed::kKept;
  }

  bool Scalar(json&& v) {
    if (skipping_ > 0) return true;
    json* slot = nullptr;
    const Shape* shape = nullptr;
    std::string key;
    const Placed placed = Place(&slot, &shape, &key);
    if (placed == Placed::kKept && HandedOver()) return Refuse("an object was expected at \"" + key + "\"");
    if (placed == Placed::kKept) *slot = std::move(v);
    return placed != Placed::kRefused;
  }

  bool Open(bool object) {
    if (++depth_ > maxDepth_) return Refuse("nested more than " + std::to_string(maxDepth_) + " deep");
    if (skipping_ > 0) {
      ++skipping_;
      return true;
    }
    json* slot = nullptr;
    const Shape* shape = nullptr;
    std::string key;
    switch (Place(&slot, &shape, &key)) {
      case Placed::kRefused: return false;
      case Placed::kSkipped: skipping_ = 1; return true;
      case Placed::kKept: break;
    }
    const std::string where = key.empty() ? "at the top" : "at \"" + key + "\"";
    if (object && !shape->object) return Refuse("an object where none belongs " + where);
    if (!object && !shape->items) return Refuse("a list where none belongs " + where);
    *slot = object ? json::object() : json::array();
    levels_.push_back({slot, shape, std::move(key)});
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
    auto where = [&] { return top.key.empty() ? std::string("at the top") : "at \"" + top.key + "\""; };
    if (top.value->is_object()) {
      for (std::string_view k : top.shape->required)
        if (!top.value->contains(std::string(k))) return Refuse("missing \"" + std::string(k) + "\" " + where());
    } else if (top.value->size() < top.shape->minItems) {
      return Refuse("too few entries " + where());
    }
    json* const value = top.value;
    const bool object = value->is_object();
    levels_.pop_back();
    if (object && HandedOver()) {
      std::string why;
      if (!handover_->take(*value, levels_.size(), &why)) return Refuse(why);
    }
    return true;
  }

  // Whether the value placed last is an item the handover takes.
  bool HandedOver() const {
    return handover_ && !levels_.empty() && levels_.back().shape == handover_->list && levels_.back().value->is_array();
  }

  const Shape& root_;
  const std::size_t maxDepth_;
  const Handover* handover_;
  json tree_;
  std::vector<Level> levels_;
  std::size_t depth_ = 0;
  std::size_t skipping_ = 0;     // the depth inside a skipped container (0: none)
  const Shape* next_ = nullptr;  // the shape of the value of the last key; null: skip it
  std::string key_;
  std::string error_;
};

}  // namespace

bool Parse(std::istream& in, const Shape& root, std::size_t maxDepth, nlohmann::json* out, std::string* error,
           const Handover* handover) {
  KeptTreeBuilder builder(root, maxDepth, handover);
  const bool ok = nlohmann::json::sax_parse(in, &builder);
  if (!ok || !builder.Error().empty()) {
    if (error) *error = builder.Error().empty() ? "not valid JSON" : builder.Error();
    return false;
  }
  *out = std::move(builder.Tree());
  return true;
}

}  // namespace host::doc::json_bounded
