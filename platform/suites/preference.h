// Host preferences: typed values under a prefix and a key; persisted by the host between runs.
#pragma once
#include <string>

#include "platform/host_types.h"

struct AIPoint {
  std::int32_t h = 0;
  std::int32_t v = 0;
  friend bool operator==(const AIPoint&, const AIPoint&) = default;
};

// Every Get fails with kNoSuchPreferenceErr when the key is missing and kPreferenceTypeErr when the
// stored value has another type; the output is then left unchanged.
struct AIPreferenceSuite {
  static constexpr const char* kName = "AI Preference Suite";
  static constexpr std::int32_t kVersion = 7;
  virtual AIErr GetBooleanPreference(const char* prefix, const char* key, AIBoolean* value) const = 0;
  virtual AIErr PutBooleanPreference(const char* prefix, const char* key, AIBoolean value) const = 0;
  virtual AIErr GetIntegerPreference(const char* prefix, const char* key, std::int32_t* value) const = 0;
  virtual AIErr PutIntegerPreference(const char* prefix, const char* key, std::int32_t value) const = 0;
  virtual AIErr GetRealPreference(const char* prefix, const char* key, AIReal* value) const = 0;
  virtual AIErr PutRealPreference(const char* prefix, const char* key, AIReal value) const = 0;
  // Strings are UTF-8.
  virtual AIErr GetStringPreference(const char* prefix, const char* key, std::string* value) const = 0;
  virtual AIErr PutStringPreference(const char* prefix, const char* key, const char* value) const = 0;
  virtual AIErr GetPointPreference(const char* prefix, const char* key, AIPoint* value) const = 0;
  virtual AIErr PutPointPreference(const char* prefix, const char* key, AIPoint value) const = 0;
  virtual AIErr RemovePreference(const char* prefix, const char* key) const = 0;

 protected:
  ~AIPreferenceSuite() = default;
};
