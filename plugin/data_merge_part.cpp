/*
 * Keeps the registered part in one function-local static, with every entry empty until
 * RegisterDataMergePart copies a part in.
 */
#include "plugin/data_merge_part.h"

namespace {
DataMergePart& DataMergePartStore() {
  static DataMergePart part;
  return part;
}
}  // namespace

void RegisterDataMergePart(const DataMergePart& part) { DataMergePartStore() = part; }

const DataMergePart& TheDataMergePart() { return DataMergePartStore(); }
