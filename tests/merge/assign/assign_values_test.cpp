// The assignment value grammar and the image-placeholder text as pure text rules: the examples of
// the design's value grammar, the role rule for unselected objects, the text-width options by text
// type, and values from foreign documents whose role tags and digit runs are too long or whose
// numbers do not fit.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "merge/assign/assign_values.h"

namespace {

// ---- ParseAssignValue

struct AssignValueRow {
  int line;
  std::string value;
  bool selected = false;
  bool roleRule = true;
  std::int32_t textFrameType = 0;
  std::int16_t role;
  std::int16_t field;
  std::int32_t emptyAllowed = 0;
  std::optional<std::string> folder = std::nullopt;
};

std::string AssignDigits(std::size_t n, char last = '3') { return std::string(n - 1, '0') + last; }

TEST(ParseAssignValueTest, RolesFieldsAndFolders) {
  const AssignValueRow rows[] = {
      {.line = __LINE__, .value = "<HD>3", .role = 1, .field = 3},  // a role tag passes the role rule
      {.line = __LINE__, .value = "3", .role = -1, .field = -1},    // unselected, no role tag: nothing
      {.line = __LINE__, .value = "3", .selected = true, .role = 0, .field = 3},
      {.line = __LINE__, .value = "3", .roleRule = false, .role = 0, .field = 3},
      {.line = __LINE__, .value = "12*", .selected = true, .role = 0, .field = 12, .emptyAllowed = 1},
      {.line = __LINE__, .value = "<ST>5", .role = 4, .field = 5},
      {.line = __LINE__, .value = "<N1>", .role = 2, .field = 0},  // a page number needs no field
      {.line = __LINE__, .value = "<N2>", .role = 3, .field = 0},
      {.line = __LINE__, .value = "<SN>", .role = -1, .field = -1},  // "<SN>" is held to the role rule
      {.line = __LINE__, .value = "<SN>4", .selected = true, .role = 0, .field = 4},
      {.line = __LINE__, .value = "<XY>4", .selected = true, .role = 0, .field = 4},  // unknown tags are skipped
      {.line = __LINE__, .value = "", .selected = true, .role = -1, .field = -1},    // empty: role untouched
      {.line = __LINE__, .value = "2:%USERPROFILE%\\img\\", .selected = true, .role = 0, .field = 2,
       .folder = "%USERPROFILE%\\img\\"},  // kept as written, expanded only when used
      {.line = __LINE__, .value = "*:", .selected = true, .role = 0, .field = -1, .emptyAllowed = 1, .folder = ""},
      // Foreign values: bounded parts and saturating numbers.
      {.line = __LINE__, .value = AssignDigits(63), .selected = true, .role = 0, .field = 3},   // the longest run read
      {.line = __LINE__, .value = AssignDigits(64), .selected = true, .role = -1, .field = -1},  // one digit more
      {.line = __LINE__, .value = AssignDigits(70), .selected = true, .role = -1, .field = -1},
      {.line = __LINE__, .value = "<HD>" + std::string(70, '9'), .role = -1, .field = -1},
      {.line = __LINE__, .value = "<" + std::string(98, 'X') + ">3", .selected = true, .role = -1, .field = -1},
      {.line = __LINE__, .value = "<" + std::string(61, 'X') + ">3", .selected = true, .role = 0, .field = 3},
      {.line = __LINE__, .value = "<HD" + std::string(100, 'D'), .role = -1, .field = -1},  // never closed
      {.line = __LINE__, .value = "32767", .selected = true, .role = 0, .field = 32767},
      {.line = __LINE__, .value = "32768", .selected = true, .role = 0, .field = -1},  // above 16 bits: no field
      {.line = __LINE__, .value = "99999999999", .selected = true, .role = 0, .field = -1},
      {.line = __LINE__, .value = "0", .selected = true, .role = 0, .field = -1},
  };
  for (const AssignValueRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << row.line << ": \"" << row.value.substr(0, 40) << "\"");
    AssignmentInfo info;
    info.attributes = row.selected ? 1 : 0;
    info.textFrameType = row.textFrameType;
    ParseAssignValue(row.value, &info, row.roleRule);
    EXPECT_EQ(info.role, row.role);
    EXPECT_EQ(info.fieldNumber, row.field);
    EXPECT_EQ(info.emptyAllowed, row.emptyAllowed);
    EXPECT_EQ(info.imageFolder, row.folder);
  }
}

TEST(ParseAssignValueTest, RoleRuleKeepsOnlyTheSelectedBit) {
  AssignmentInfo info;
  info.attributes = 1 | 2 | 4;  // selected, on a locked and hidden layer
  ParseAssignValue("3", &info, true);
  EXPECT_EQ(info.attributes, 1);
  EXPECT_EQ(info.fieldNumber, 3);
  AssignmentInfo heading;
  heading.attributes = 2;
  ParseAssignValue("<HD>3", &heading, true);
  EXPECT_EQ(heading.attributes, 1) << "the role tag sets bit 0, then the digit reduces to it";
}

// ---- text-width options

struct TextWidthRow {
  int line;
  std::string value;
  std::int32_t textFrameType;
  std::int16_t field;
  std::int16_t fitMode;
  std::int16_t trackingMin;
  std::int16_t trackingMax;
  std::int16_t spare;
  double ratio;
  std::int32_t shrinkOnly;
};

TEST(ParseTextWidthOptionTest, OptionsByTextType) {
  const TextWidthRow rows[] = {
      {__LINE__, "3T(-50~0,0,100)H", 1, 3, 1, -50, 0, 0, 1.0, 0},  // area text
      {__LINE__, "3T(-50~0,0,100)h", 1, 3, 1, -50, 0, 0, 1.0, 1},
      {__LINE__, "3T(-50~0,0,100)H", 2, 3, 1, -50, 0, 0, 1.0, 0},  // text on a path
      {__LINE__, "3T(-50~0,0,100)H", 0, 3, -1, 0, 0, 0, 1.0, 0},   // point text: only the reset
      {__LINE__, "3T(-20~40,5,95)", 1, 3, 0, -20, 40, 5, 0.95, 0},  // no letter after ")": fit mode 0
      {__LINE__, "3T(-20~40)H", 1, 3, 1, -20, 40, 0, 1.0, 0},       // one number after "~": the maximum
      {__LINE__, "3T(-20~40,5)H", 1, 3, 1, -20, 40, 0, 1.0, 0},     // one comma: the maximum only
      {__LINE__, "3t(-30~40,5,90)h", 1, 3, 1, -30, 0, 0, 1.0, 1},   // "t": the minimum only
      {__LINE__, "3H", 1, 3, 1, 0, 0, 0, 1.0, 0},                   // "H" alone
      {__LINE__, "3h", 1, 3, 1, 0, 0, 0, 1.0, 1},
      {__LINE__, "3X", 1, 3, -1, 0, 0, 0, 1.0, 0},  // another letter: the reset only
      // Foreign numbers are brought into the panel's ranges (tracking -1000..10000, the minimum
      // not above the maximum, the spare value between them, the ratio 2 %..10000 %); a ratio
      // that is not a number keeps 100 %.
      {__LINE__, "3T(-999999~999999,70000,abc)H", 1, 3, 1, -1000, 10000, 10000, 1.0, 0},
      {__LINE__, "3T(" + std::string(80, '9') + "~0,0,1e999)H", 1, 3, 1, 0, 10000, 0, 1.0, 0},
      {__LINE__, "5T(-30000~30000,0,100000000)H", 1, 5, 1, -1000, 10000, 0, 100.0, 0},
      {__LINE__, "3T(500~-200,9000,1)h", 1, 3, 1, -200, 500, 500, 0.02, 1},
      {__LINE__, "3T(0~0,-5,-50)H", 1, 3, 1, 0, 0, 0, 0.02, 0},
      {__LINE__, "3t(700~0,0,100)h", 1, 3, 1, 0, 700, 0, 1.0, 1},
  };
  for (const TextWidthRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << row.line << ": \"" << row.value.substr(0, 40) << "\"");
    AssignmentInfo info;
    info.attributes = 1;
    info.textFrameType = row.textFrameType;
    ParseAssignValue(row.value, &info, true);
    EXPECT_EQ(info.fieldNumber, row.field);
    EXPECT_EQ(info.fitMode, row.fitMode);
    EXPECT_EQ(info.trackingMin, row.trackingMin);
    EXPECT_EQ(info.trackingMax, row.trackingMax);
    EXPECT_EQ(info.spareTracking, row.spare);
    EXPECT_DOUBLE_EQ(info.ratioStart, row.ratio);
    EXPECT_EQ(info.shrinkOnly, row.shrinkOnly);
  }
}

TEST(ParseTextWidthOptionTest, ValueWithoutOptionsKeepsTheInitialValues) {
  AssignmentInfo info;
  info.attributes = 1;
  info.textFrameType = 1;
  ParseAssignValue("3", &info, true);
  EXPECT_EQ(info.fitMode, -1);
  EXPECT_EQ(info.trackingMin, -50);
  EXPECT_DOUBLE_EQ(info.ratioStart, 100.0);
}

// ---- image placeholders

struct ImageValueRow {
  int line;
  std::string text;
  std::int32_t textFrameType;
  std::int16_t target;  // -1: no placeholder
  std::int16_t placement = 1;
  double scaleX = 1.0;
  double scaleY = 1.0;
  std::optional<std::string> folder = std::nullopt;
};

TEST(ParseImageValueTest, HeadsPlacementsScalesAndFolders) {
  const ImageValueRow rows[] = {
      {.line = __LINE__, .text = "=image,C", .textFrameType = 0, .target = 4, .placement = 3},
      {.line = __LINE__, .text = "==図,W", .textFrameType = 1, .target = 5, .placement = 6},
      {.line = __LINE__, .text = "=IMAGE,50,200:\"my images\"", .textFrameType = 0, .target = 4, .scaleX = 0.5,
       .scaleY = 2.0, .folder = "my images"},
      {.line = __LINE__, .text = "=IMAGE,50", .textFrameType = 0, .target = 4, .scaleX = 0.5, .scaleY = 0.5},
      {.line = __LINE__, .text = "=IMAGE,50,0", .textFrameType = 0, .target = 4, .scaleX = 0.5, .scaleY = 0.5},
      {.line = __LINE__, .text = "=IMAGE,0,30", .textFrameType = 0, .target = 4, .scaleX = 1.0, .scaleY = 0.3},
      {.line = __LINE__, .text = "=IMAGE,-50", .textFrameType = 0, .target = 4, .scaleX = -0.5, .scaleY = -0.5},
      {.line = __LINE__, .text = "=IMAGE", .textFrameType = 0, .target = 4},
      {.line = __LINE__, .text = "=図", .textFrameType = 2, .target = 4},
      {.line = __LINE__, .text = "==Image", .textFrameType = 0, .target = 5},
      {.line = __LINE__, .text = "  \t= image , c", .textFrameType = 0, .target = 4, .placement = 3},
      {.line = __LINE__, .text = "=IMA\nGE,L", .textFrameType = 0, .target = 4, .placement = 2},
      {.line = __LINE__, .text = "=IMAGE,B", .textFrameType = 0, .target = 4, .placement = 4},
      {.line = __LINE__, .text = "=IMAGE,r", .textFrameType = 0, .target = 4, .placement = 5},
      {.line = __LINE__, .text = "=IMAGE,W", .textFrameType = 0, .target = 4, .placement = 1},  // other letter
      {.line = __LINE__, .text = "=IMAGE,h", .textFrameType = 2, .target = 4, .placement = 7},
      {.line = __LINE__, .text = "=IMAGE,C", .textFrameType = 1, .target = 4, .placement = 0},
      {.line = __LINE__, .text = "=IMAGE,C80", .textFrameType = 0, .target = 4},  // not alone: read as a scale
      {.line = __LINE__, .text = "=IMAGE,L,80,90:C:\\pics\\", .textFrameType = 0, .target = 4, .placement = 2,
       .scaleX = 0.8, .scaleY = 0.9, .folder = "C:\\pics\\"},
      {.line = __LINE__, .text = "=IMAGE , : my pictures ", .textFrameType = 0, .target = 4,
       .folder = " my pictures "},  // spaces after the first ":" stay
      {.line = __LINE__, .text = "=IMAGE,", .textFrameType = 0, .target = -1},
      {.line = __LINE__, .text = "=IMAGES", .textFrameType = 0, .target = -1},
      {.line = __LINE__, .text = "IMAGE", .textFrameType = 0, .target = -1},
      {.line = __LINE__, .text = "x=IMAGE", .textFrameType = 0, .target = -1},
      {.line = __LINE__, .text = "", .textFrameType = 0, .target = -1},
  };
  for (const ImageValueRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << row.line << ": \"" << row.text << "\"");
    AssignmentInfo info;
    ParseImageValue(row.text, row.textFrameType, &info, false);
    EXPECT_EQ(info.target, row.target);
    EXPECT_EQ(info.imagePlacement, row.placement);
    EXPECT_DOUBLE_EQ(info.imageScaleX, row.scaleX);
    EXPECT_DOUBLE_EQ(info.imageScaleY, row.scaleY);
    EXPECT_EQ(info.imageFolder, row.folder);
  }
}

TEST(ParseImageValueTest, TargetOnlyAndAFolderOfTheValue) {
  AssignmentInfo info;
  info.imageFolder = "from the value\\";
  ParseImageValue("=IMAGE,C,50", 0, &info, true);
  EXPECT_EQ(info.target, 4);
  EXPECT_EQ(info.imagePlacement, 1);
  EXPECT_DOUBLE_EQ(info.imageScaleX, 1.0);
  ParseImageValue("=IMAGE,C,50", 0, &info, false);
  EXPECT_EQ(info.imageFolder, "from the value\\") << "a text without a folder keeps the value's";
  ParseImageValue("=IMAGE,:text\\", 0, &info, false);
  EXPECT_EQ(info.imageFolder, "text\\") << "a folder named in the text replaces it";
}

TEST(ParseImageValueTest, OnlyTheFirst1024BytesAreExamined) {
  // The head fits, the folder runs past the limit: it is cut at 1,024 bytes, never inside a
  // character.
  const std::string head = "=IMAGE,:";
  AssignmentInfo info;
  ParseImageValue(head + std::string(2000, 'a'), 0, &info, false);
  ASSERT_TRUE(info.imageFolder);
  EXPECT_EQ(info.imageFolder->size(), 1024 - head.size());
  std::string kanji = head + "x";
  for (int i = 0; i < 400; ++i) kanji += "画";  // 3 bytes each
  AssignmentInfo cut;
  ParseImageValue(kanji, 0, &cut, false);
  ASSERT_TRUE(cut.imageFolder);
  EXPECT_EQ(cut.imageFolder->size(), 1 + (1024 - head.size() - 1) / 3 * 3);
  // Spaces and control bytes before the "=" count against the limit.
  AssignmentInfo late;
  ParseImageValue(std::string(1030, ' ') + "=IMAGE", 0, &late, false);
  EXPECT_EQ(late.target, -1);
}

TEST(FieldNumberOfDigitsTest, SaturatesAndBounds) {
  EXPECT_EQ(FieldNumberOfDigits("7", 63), 7);
  EXPECT_EQ(FieldNumberOfDigits("007", 3), 7);
  EXPECT_EQ(FieldNumberOfDigits("0007", 3), -1);
  EXPECT_EQ(FieldNumberOfDigits(std::string(60, '9'), 63), -1);
  EXPECT_EQ(FieldNumberOfDigits("", 63), -1);
  EXPECT_EQ(FieldNumberOfDigits("1a", 63), -1);
}

}  // namespace
