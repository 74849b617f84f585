// JSON written straight into a text buffer, value by value, without a tree in between and without
// indentation: a document's model costs about its text once. Optionally the text is escaped for the
// content of an XML element (the model in an SVG file's metadata), and the buffer is handed on to a
// file whenever it fills, so that it never holds more than a chunk.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host::doc {

// The length of the UTF-8 sequence at text[i] when it is well-formed (no overlong forms, no
// surrogates, nothing past U+10FFFF); 0 when it is not.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

class JsonWriter {
 public:
  // The buffer is handed to flush (which empties it) whenever it holds kChunkBytes or more.
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
  // Writes into *buffer; with xml, '&', '<' and '>' are written as entities.
  JsonWriter(std::string* buffer, bool xml, std::function<void(std::string&)> flush = {});

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The key of the next value of the open object: one of our own names (plain ASCII).
  JsonWriter& Key(std::string_view key);
  // A text; bytes that do not form UTF-8 are written as U+FFFD.
  void String(std::string_view text);
  // The shortest form that reads back as the same number, always with a fraction or an exponent
  // (so that it reads back as a real); a number that is not finite as null.
  void Number(double v);
  void Integer(std::int64_t v);
  void Bool(bool v);
  // A value already in JSON form.
  void Raw(std::string_view json);

 private:
  void Open(char c);
  void Close(char c);
  // Before a value or a key: the comma that separates it from the one before.
  void Separate();
  void Put(std::string_view text);  // plain JSON (escaped for XML when asked)
  void Written();                   // hands a full buffer on
  std::string* out_;
  bool xml_;
  std::function<void(std::string&)> flush_;
  std::vector<bool> started_;  // per open container: a value was written in it
  bool afterKey_ = false;
};

}  // namespace host::doc
