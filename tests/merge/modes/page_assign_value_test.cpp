// The Page assignment value as documents carry it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "merge/assign/assign_values.h"
#include "merge/modes/page_ctrlr.h"

namespace {

struct PageValueRow {
  std::string value;
  std::int32_t record;
  std::int16_t field;
  std::int32_t emptyAllowed;
  std::optional<std::string> folder;
};

TEST(PageAssignValueTest, Table) {
  const PageValueRow rows[] = {
      {"", -1, -1, 0, std::nullopt},
      {"3-2", 3, 2, 0, std::nullopt},
      {"5-2*", 5, 2, 1, std::nullopt},
      {"12-7*:%USERPROFILE%\\images\\", 12, 7, 1, "%USERPROFILE%\\images\\"},
      {"9-3T(-50~0,0,100)", 9, 3, 0, std::nullopt},
      {"7", -1, -1, 0, std::nullopt},
      {"x-1", -1, -1, 0, std::nullopt},
      {"99999999999-1", -1, 1, 0, std::nullopt},
      {"1-40000", 1, -1, 0, std::nullopt},
      // A number followed by anything but "*" is not read in part: it would name another one.
      {"5-2.7", 5, -1, 0, std::nullopt},
      {"5-2-3", 5, -1, 0, std::nullopt},
      {"5.5-2", -1, 2, 0, std::nullopt},
      {"12x", -1, -1, 0, std::nullopt},
      {"12-3x", 12, 3, 0, std::nullopt},
      {" +5-2**", 5, 2, 1, std::nullopt},
      {std::string(60, '0') + "1-2", 1, 2, 0, std::nullopt},
      // A head longer than 63 bytes is outside the format: no record, no field.
      {std::string(61, '0') + "1-2", -1, -1, 0, std::nullopt},
      {std::string(5000, '9') + "-1", -1, -1, 0, std::nullopt},
  };
  for (const PageValueRow& row : rows) {
    SCOPED_TRACE(row.value.substr(0, 80));
    AssignmentInfo info;
    ParsePageAssignValue(row.value, &info);
    EXPECT_EQ(info.recordNumber, row.record);
    EXPECT_EQ(info.fieldNumber, row.field);
    EXPECT_EQ(info.emptyAllowed, row.emptyAllowed);
    EXPECT_EQ(info.imageFolder, row.folder);
  }
}

}  // namespace
