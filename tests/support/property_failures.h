// The failures of a seeded property run, counted by kind: the first few of each kind are reported
// with their input, the rest only counted, so that one run tells how many inputs each fault hits.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace testing_support {

struct PropertyFailures {
  std::map<std::string, int> counts;

  void Add(const std::string& kind, const std::string& what) {
    if (++counts[kind] <= 4) ADD_FAILURE() << kind << ": " << what;
  }
  int Total() const {
    int n = 0;
    for (const auto& [kind, count] : counts) n += count;
    return n;
  }
  // One line per kind with its count.
  std::string Summary() const {
    std::string s;
    for (const auto& [kind, count] : counts) s += "\n  " + kind + ": " + std::to_string(count);
    return s;
  }
};

}  // namespace testing_support
