// The host suites the module holds while it runs: one slot per row of the host suite catalogue,
// the two tables that the plug-in base acquires at start-up, and typed access to a held suite.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/suite_catalog.h"
#include "platform/suites/basic.h"

// The basic suite of the host, stored from every message before anything else.
extern SPBasicSuite* sSPBasic;

// Slot i receives the suite of catalogue row i: the basic table first, then the required table.
inline constexpr std::size_t kSuiteSlotCount = kBasicSuiteTable.size() + kRequiredSuiteTable.size();
extern const void* gSuiteSlots[kSuiteSlotCount];

// One row of an acquisition table; a row whose name is null ends the table.
struct ImportSuite {
  const char* name;
  std::int32_t version;
  const void** slot;
};

// 7 rows + end row; acquired first.
extern const std::array<ImportSuite, kBasicSuiteTable.size() + 1> gBasicSuites;
// 144 rows + end row.
extern const std::array<ImportSuite, kRequiredSuiteTable.size() + 1> gImportSuites;

namespace suite_detail {
constexpr std::size_t SlotOf(std::string_view name, std::int32_t version) {
  for (std::size_t i = 0; i < kBasicSuiteTable.size(); ++i)
    if (name == kBasicSuiteTable[i].name && version == kBasicSuiteTable[i].version) return i;
  for (std::size_t i = 0; i < kRequiredSuiteTable.size(); ++i)
    if (name == kRequiredSuiteTable[i].name && version == kRequiredSuiteTable[i].version)
      return kBasicSuiteTable.size() + i;
  throw "the suite is not in the module's tables";  // not a constant expression: compile error where
                                                      // a constant is required (constexpr, not consteval,
                                                      // which clang 14 refuses inside templates)
}
}  // namespace suite_detail

// The held suite S (null while the suites are not acquired): HostSuite<AIMenuSuite>()->AddMenuItem(...).
template <class S>
const S* HostSuite() {
  constexpr std::size_t slot = suite_detail::SlotOf(S::kName, S::kVersion);
  return static_cast<const S*>(gSuiteSlots[slot]);
}

// Counted acquisition of both tables: only the first holder acquires and only the last releases.
// Construct, then check Error(): on a failed acquisition every suite acquired so far is released
// again and the slots stay null.
class Suites {
 public:
  Suites();
  ~Suites();
  Suites(const Suites&) = delete;
  Suites& operator=(const Suites&) = delete;
  AIErr Error() const { return error_; }
  // Number of live holders (0 when nothing is held).
  static int Holders();

 private:
  AIErr error_ = kNoErr;
};
