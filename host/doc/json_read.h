// Checked reading of JSON that comes from outside (saved documents): every accessor throws
// std::runtime_error naming what is wrong; the caller turns that into its own refusal.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace host::doc::json_read {

using nlohmann::json;

[[noreturn]] inline void Bad(const std::string& what) { throw std::runtime_error(what); }

// The index of the text j among names.
template <std::size_t N>
int IndexOf(const char* const (&names)[N], const json& j, const char* what) {
  if (j.is_string())
    for (std::size_t i = 0; i < N; ++i)
      if (j.get_ref<const std::string&>() == names[i]) return static_cast<int>(i);
  Bad(std::string("unknown ") + what);
}

inline const json& At(const json& j, const char* key) {
  if (!j.is_object()) Bad(std::string("an object was expected around \"") + key + "\"");
  auto it = j.find(key);
  if (it == j.end()) Bad(std::string("missing \"") + key + "\"");
  return *it;
}

// A finite number.
inline double Num(const json& j, const char* what = "number") {
  if (!j.is_number()) Bad(std::string("not a number: ") + what);
  double v = j.get<double>();
  if (!std::isfinite(v)) Bad(std::string("not a finite number: ") + what);
  return v;
}
inline double NumAt(const json& j, const char* key) { return Num(At(j, key), key); }

inline bool Bool(const json& j, const char* key) {
  const json& v = At(j, key);
  if (!v.is_boolean()) Bad(std::string("not true or false: ") + key);
  return v.get<bool>();
}

inline std::string Str(const json& j, const char* key) {
  const json& v = At(j, key);
  if (!v.is_string()) Bad(std::string("not a text: ") + key);
  return v.get<std::string>();
}

// A whole number from lo to hi.
inline std::int64_t Int(const json& j, const char* key, std::int64_t lo, std::int64_t hi) {
  const json& v = At(j, key);
  if (!v.is_number_integer()) Bad(std::string("not a whole number: ") + key);
  auto x = v.get<std::int64_t>();
  if (x < lo || x > hi) Bad(std::string("out of range: ") + key);
  return x;
}

// A list of at most maxSize entries.
inline const json& Arr(const json& j, const char* key, std::size_t maxSize = SIZE_MAX) {
  const json& v = At(j, key);
  if (!v.is_array()) Bad(std::string("not a list: ") + key);
  if (v.size() > maxSize) Bad(std::string("too many entries: ") + key);
  return v;
}

}  // namespace host::doc::json_read
