// Reading a document dumped by the host program (`dump PATH`): the group of a barcode symbol found
// by its marker tag, its parameter tags, its text objects and its background box.
#pragma once
#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// The dumped document; a discarded value when the file cannot be read.
inline nlohmann::json ReadDump(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The first object of a dump (depth first, the layers' objects and everything below them) for which
// found returns true; null when there is none.
template <class Found>
const nlohmann::json* FindDumpedObject(const nlohmann::json& doc, Found found) {
  std::vector<const nlohmann::json*> todo;
  if (doc.is_object() && doc.contains("layers"))
    for (const auto& layer : doc["layers"]) todo.push_back(&layer);
  while (!todo.empty()) {
    const nlohmann::json& a = *todo.back();
    todo.pop_back();
    if (!a.is_object()) continue;
    if (found(a)) return &a;
    if (a.contains("children"))
      for (const auto& c : a["children"]) todo.push_back(&c);
  }
  return nullptr;
}

// The first object (depth first) with a tag named marker; null when there is none.
inline const nlohmann::json* FindTaggedObject(const nlohmann::json& doc, std::string_view marker) {
  return FindDumpedObject(doc, [&](const nlohmann::json& a) {
    if (a.contains("tags"))
      for (const auto& t : a["tags"])
        if (t.is_array() && !t.empty() && t[0] == marker) return true;
    return false;
  });
}

// A string tag's value as the document file holds it: the text, or {"bytes": hex} for bytes that are
// no UTF-8 (Shift_JIS data), turned back into those bytes.
inline std::string TagValueOf(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_object() || !value.contains("bytes")) return value.dump();
  const std::string hex = value["bytes"].get<std::string>();
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// The tags of an object as name -> value.
inline std::map<std::string, std::string> TagsOf(const nlohmann::json* object) {
  std::map<std::string, std::string> tags;
  if (object && object->contains("tags"))
    for (const auto& t : (*object)["tags"]) tags[t[0].get<std::string>()] = TagValueOf(t[2]);
  return tags;
}

// The objects of a type ("text", "path", ...) anywhere below an object, in dump order.
inline std::vector<const nlohmann::json*> ObjectsOfType(const nlohmann::json* object, std::string_view type) {
  std::vector<const nlohmann::json*> found;
  if (!object || !object->contains("children")) return found;
  for (const auto& c : (*object)["children"]) {
    if (c.value("type", "") == type) found.push_back(&c);
    for (const nlohmann::json* below : ObjectsOfType(&c, type)) found.push_back(below);
  }
  return found;
}

// The contents of every text object of a dump's layers, in dump order (the printed lines of the
// symbols on the page, line ends kept).
inline std::vector<std::string> TextContentsOf(const std::string& dumpPath) {
  std::vector<std::string> texts;
  const nlohmann::json doc = ReadDump(dumpPath);
  if (!doc.is_object() || !doc.contains("layers")) return texts;
  for (const auto& layer : doc["layers"])
    for (const nlohmann::json* t : ObjectsOfType(&layer, "text")) texts.push_back((*t)["text"]["content"].get<std::string>());
  return texts;
}

// The narrowest bar and the narrowest space between two bars a dump draws, in millimetres. Every
// stroked open two-point vertical path is a bar as wide as its stroke; a space is the light from a
// bar's right edge to the left edge of the nearest bar right of it whose height overlaps its own
// (negative where two strokes overlap). Meant for bar codes, whose bars are their dark runs (the
// module columns of a 2-D symbol touch their neighbours). Infinity where there is none.
struct DrawnNarrowest {
  double barMm = std::numeric_limits<double>::infinity();
  double spaceMm = std::numeric_limits<double>::infinity();
};
inline DrawnNarrowest NarrowestDrawn(const nlohmann::json& doc) {
  struct Bar {
    double x, width, low, high;
  };
  std::vector<Bar> bars;
  FindDumpedObject(doc, [&](const nlohmann::json& a) {
    if (a.value("type", "") == "path" && !a.value("closed", true) && a.contains("segments") &&
        a["segments"].size() == 2 && a["style"].value("stroke", false)) {
      const auto& s = a["segments"];
      const double x0 = s[0][0], y0 = s[0][1], x1 = s[1][0], y1 = s[1][1];
      if (x0 == x1) bars.push_back({x0, a["style"].value("width", 0.0), std::min(y0, y1), std::max(y0, y1)});
    }
    return false;  // every path
  });
  constexpr double kMmPerPoint = 25.4 / 72;
  DrawnNarrowest out;
  for (const Bar& b : bars) {
    out.barMm = std::min(out.barMm, b.width * kMmPerPoint);
    for (const Bar& next : bars)
      if (next.x > b.x && std::min(b.high, next.high) - std::max(b.low, next.low) > 1e-9)
        out.spaceMm = std::min(out.spaceMm, (next.x - next.width / 2 - (b.x + b.width / 2)) * kMmPerPoint);
  }
  return out;
}

}  // namespace testing_support
