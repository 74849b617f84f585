/*
 * Acquires the host suites named in the two catalogue tables into gSuiteSlots and releases them
 * again, counted across Suites objects. MakeTable turns each catalogue into a null-ended row table
 * whose slot pointers follow catalogue order, AcquireTable fills one table's slots and undoes that
 * table alone on failure, and ReleaseTable empties them. Only the first Suites acquires, basic
 * table first, and only the last releases, in reverse order.
 */
#include "plugin/suites.h"

#include <utility>

SPBasicSuite* sSPBasic = nullptr;
const void* gSuiteSlots[kSuiteSlotCount] = {};

namespace {

template <std::size_t N, std::size_t First, std::size_t... I>
constexpr std::array<ImportSuite, N + 1> MakeTable(const std::array<SuiteName, N>& names, std::index_sequence<I...>) {
  return {{ImportSuite{names[I].name, names[I].version, &gSuiteSlots[First + I]}..., ImportSuite{nullptr, 0, nullptr}}};
}

// Acquires the rows of a table into their slots; on a failure releases the rows of this table
// acquired so far and returns the host's code.
AIErr AcquireTable(const ImportSuite* rows) {
  for (const ImportSuite* r = rows; r->name; ++r) {
    const void* suite = nullptr;
    if (AIErr e = sSPBasic->AcquireSuite(r->name, r->version, &suite); e != kNoErr) {
      for (const ImportSuite* u = rows; u != r; ++u) {
        sSPBasic->ReleaseSuite(u->name, u->version);
        *u->slot = nullptr;
      }
      return e;
    }
    *r->slot = suite;
  }
  return kNoErr;
}

void ReleaseTable(const ImportSuite* rows) {
  for (const ImportSuite* r = rows; r->name; ++r) {
    if (*r->slot) sSPBasic->ReleaseSuite(r->name, r->version);
    *r->slot = nullptr;
  }
}

int gHolders = 0;

}  // namespace

const std::array<ImportSuite, kBasicSuiteTable.size() + 1> gBasicSuites =
    MakeTable<kBasicSuiteTable.size(), 0>(kBasicSuiteTable, std::make_index_sequence<kBasicSuiteTable.size()>());
const std::array<ImportSuite, kRequiredSuiteTable.size() + 1> gImportSuites = MakeTable<kRequiredSuiteTable.size(),
                                                                                        kBasicSuiteTable.size()>(
    kRequiredSuiteTable, std::make_index_sequence<kRequiredSuiteTable.size()>());

Suites::Suites() {
  // Only the first holder acquires; later holders return at once with error_ still kNoErr.
  if (gHolders++ > 0) return;
  if (!sSPBasic) {
    error_ = kCantHappenErr;
  } else if (error_ = AcquireTable(gBasicSuites.data()); error_ == kNoErr) {
    if (error_ = AcquireTable(gImportSuites.data()); error_ != kNoErr) ReleaseTable(gBasicSuites.data());
  }
  // A failed first holder resets the count so that the next Suites tries again, and its destructor
  // releases nothing.
  if (error_ != kNoErr) gHolders = 0;
}

Suites::~Suites() {
  if (error_ != kNoErr || gHolders == 0) return;
  if (--gHolders > 0) return;
  ReleaseTable(gImportSuites.data());
  ReleaseTable(gBasicSuites.data());
}

int Suites::Holders() { return gHolders; }
