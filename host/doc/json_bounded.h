// Reading JSON that comes from outside (saved documents) into a tree of only what the reader keeps.
// The text is read as a stream of events: a nesting deeper than a bound is refused as soon as it
// is met, whatever key it stands under; a key that the expected shape does not name is skipped
// without anything of its value being built; a list longer than its shape allows is refused as
// soon as it is, and an entry that lacks what the reader needs of it (keys, items) where it ends.
// So the time and memory of a reading follow what the reader keeps, not what the text holds: a
// long list of empty entries is refused at its first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host::doc::json_bounded {

struct Shape;

// A key an object may hold, and the shape of its value.
struct Field {
  std::string_view key;
  const Shape* shape;
};

// What a value may be. Any value may be a scalar (a text, a number, true, false or null: the
// reader decides whether it takes one); a container must be one the shape allows.
struct Shape {
  // An object: the keys kept (every other key is skipped). Empty with object false: no object.
  bool object = false;
  std::span<const Field> fields{};
  // The keys such an object must hold (the reader refuses it without them).
  std::span<const std::string_view> required{};
  // A list of items of this shape, from minItems to maxItems of them. Null: no list.
  const Shape* items = nullptr;
  std::size_t minItems = 0;
  std::size_t maxItems = SIZE_MAX;
};

// A value that is a scalar only.
inline constexpr Shape kScalar{};

// The items of a long list taken by the reader one by one as each is read whole, so that the list
// is never held whole as a tree: every item (a container when it closes, a scalar as it is met) of
// a kept list of the shape list, at any depth, goes to take with the number of containers open
// around it (the list counted). take builds what it needs of the item and leaves in its place what
// stands for it in the list, or a discarded value (json::value_t::discarded) to leave the list
// without it: the list then stays empty, its items counted for its bounds. False with a reason in
// *why refuses the text.
// A handover may name the shape of a value instead (value, list null): every kept container of that
// shape that stands under a key of an object goes to take as it closes, with the number of
// containers open around it (its object counted); a discarded value leaves the object without the
// key. open, when given, is told that number as a container that take will be given opens, before
// anything inside it is read.
struct Handover {
  const Shape* list = nullptr;
  const Shape* value = nullptr;
  std::function<bool(nlohmann::json& item, std::size_t depth, std::string* why)> take;
  std::function<void(std::size_t depth)> open{};
};

// Parses the JSON text of in against root: the tree of what the shapes keep goes to *out. False
// with the reason in *error when the text is no JSON, nests deeper than maxDepth (objects and
// lists, skipped ones too), or holds a container where its shape allows none, a list longer or
// shorter than its shape allows or an object without a key its shape requires. Nothing beyond the
// JSON value may follow in the text but white space. The items of the lists handovers name are
// taken as they are read (see Handover).
bool Parse(std::istream& in, const Shape& root, std::size_t maxDepth, nlohmann::json* out, std::string* error,
           std::span<const Handover> handovers = {});

}  // namespace host::doc::json_bounded
