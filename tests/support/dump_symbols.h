// Reading a document dumped by the host program (`dump PATH`): the group of a barcode symbol found
// by its marker tag, its parameter tags, its text objects and its background box.
#pragma once
#include <fstream>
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

// The first object (depth first) with a tag named marker; null when there is none.
inline const nlohmann::json* FindTaggedObject(const nlohmann::json& doc, std::string_view marker) {
  std::vector<const nlohmann::json*> todo;
  if (doc.is_object() && doc.contains("layers"))
    for (const auto& layer : doc["layers"]) todo.push_back(&layer);
  while (!todo.empty()) {
    const nlohmann::json& a = *todo.back();
    todo.pop_back();
    if (!a.is_object()) continue;
    if (a.contains("tags"))
      for (const auto& t : a["tags"])
        if (t.is_array() && !t.empty() && t[0] == marker) return &a;
    if (a.contains("children"))
      for (const auto& c : a["children"]) todo.push_back(&c);
  }
  return nullptr;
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

}  // namespace testing_support
