// Texts from outside (a symbol's tags from another document, a preset record written elsewhere,
// data typed into a multi-line edit) through the tags and presets of every linear block: long data,
// a UTF-8 character cut off, a byte that is not UTF-8, line breaks and the record start "$" TAB.
// Nothing hangs (the test's time bound), nothing aborts (the sanitizer build), a record stays one
// record with its keys, and what is read is what the panels can show.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "symbologies/linear/code11/code11_params.h"
#include "symbologies/linear/code128/code128_params.h"
#include "symbologies/linear/code39/code39_params.h"
#include "symbologies/linear/code93/code93_params.h"
#include "symbologies/linear/itf/itf_params.h"
#include "symbologies/linear/nw7/nw7_params.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"
#include "symbologies/linear/nw7/nw7_presets.h"
#include "symbologies/linear/nw7/nw7_tags.h"
#include "symbologies/linear/postal/post_params.h"
#include "symbologies/linear/two_of_five/tof_params.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace {

using art_builder_test::ArtBuilderTest;

struct LinearBlock {
  const char* name;
  BarcodeType type;
  const char* presetFile;
  std::uint8_t* (*data)(ParamsHeader& block);  // the length-prefixed data field
};

template <class P, P& (*Of)(ParamsHeader&)>
std::uint8_t* DataOf(ParamsHeader& block) {
  return Of(block).data;
}

const LinearBlock kLinearBlocks[] = {
    {"NW-7", BarcodeType::kNw7, "QAVI5_PST_NW7.txt", DataOf<Nw7Params, Nw7Block>},
    {"Code 39", BarcodeType::kCode39, "QAVI5_PST_CODE39.txt", DataOf<Code39Params, Code39Block>},
    {"Code 128", BarcodeType::kCode128, "QAVI5_PST_CODE128.txt", DataOf<Code128Params, Code128Block>},
    {"GS1-128", BarcodeType::kGs1_128, "QAVI5_PST_EAN128.txt", DataOf<Code128Params, Code128Block>},
    {"Code 11", BarcodeType::kCode11, "QAVI5_PST_CODE11.txt", DataOf<Code11Params, Code11Block>},
    {"Code 93", BarcodeType::kCode93, "QAVI5_PST_CODE93.txt", DataOf<Code93Params, Code93Block>},
    {"ITF", BarcodeType::kItf, "QAVI5_PST_ITF_J.txt", DataOf<ItfParams, ItfBlock>},
    {"Interleaved 2 of 5", BarcodeType::kInterleaved2of5, "QAVI5_PST_Interleaved2of5.txt", DataOf<TofParams, TofBlock>},
    {"Code 2 of 5", BarcodeType::kCode2of5, "QAVI5_PST_Code2of5.txt", DataOf<TofParams, TofBlock>},
    {"Matrix 2 of 5", BarcodeType::kMatrix2of5, "QAVI5_PST_Matrix2of5.txt", DataOf<TofParams, TofBlock>},
    {"NEC 2 of 5", BarcodeType::kNec2of5, "QAVI5_PST_NEC2of5.txt", DataOf<TofParams, TofBlock>},
    {"MSI Plessey", BarcodeType::kMsi, "QAVI5_PST_MSIPlessey.txt", DataOf<TofParams, TofBlock>},
    {"Japan Post", BarcodeType::kJapanPost, "QAVI5_PST_Post_J.txt", DataOf<PostParams, PostBlock>},
    {"POSTNET", BarcodeType::kPostNet, "QAVI5_PST_PostNet.txt", DataOf<PostParams, PostBlock>},
};

struct OutsideText {
  const char* name;
  std::string text;
  std::string stored;  // the value as a preset record's line holds it (escaped)
};

// The texts of a data field (at most 255 bytes: the field's length byte).
std::vector<OutsideText> OutsideTexts() {
  return {
      // The freeze: an 8-bit counter compared with a length of 255 never ended.
      {"255 bytes", std::string(255, '1'), std::string(255, '1')},
      {"a cut UTF-8 character", "12\xE3\x81", "12\xE3\x81"},
      {"an invalid byte", "123\xFF", "123\xFF"},
      // CR LF and the next characters once forged the key "c" (Code 39's check option).
      {"CR LF", "ABC\r\nc\t2", "ABC\\r\\nc\\t2"},
      {"CR", "AB\rCD", "AB\\rCD"},
      {"LF", "AB\nCD", "AB\\nCD"},
      // "$" TAB starts a record wherever it stands: the record would split and its save fail.
      {"$ and TAB", "A$\tB", "A\\d\\tB"},
  };
}

// A parameter block of the row's panel with its factory values.
class Block {
 public:
  explicit Block(const PresetFileRow& row) : bytes_(row.blockSize / sizeof(std::max_align_t) + 1) {
    row.factory(header());
  }
  ParamsHeader& header() { return *reinterpret_cast<ParamsHeader*>(bytes_.data()); }

 private:
  std::vector<std::max_align_t> bytes_;
};

void SetData(const LinearBlock& b, ParamsHeader& block, std::string_view text) {
  std::uint8_t* data = b.data(block);
  data[0] = static_cast<std::uint8_t>(text.size());
  std::memcpy(data + 1, text.data(), text.size());
}

std::string DataText(const LinearBlock& b, ParamsHeader& block) {
  const std::uint8_t* data = b.data(block);
  return {reinterpret_cast<const char*>(data + 1), data[0]};
}

// The value lines of a record: each must end with CR LF and hold no other CR or LF.
std::vector<std::string> RecordLines(const std::string& record) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < record.size()) {
    const std::size_t end = record.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without its CR LF";
    if (end == std::string::npos) break;
    lines.push_back(record.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(LinearOutsideText, PresetRecordsKeepTheirKeysAndTheirData) {
  for (const LinearBlock& b : kLinearBlocks) {
    const PresetFileRow* row = FindPresetFileRow(b.presetFile);
    ASSERT_NE(row, nullptr) << b.name;
    Block factory(*row);
    std::string factoryRecord;
    WritePresetBlockByFile(factoryRecord, factory.header());
    // The keys of the record, whichever form it is written in (the earlier form's mark line holds none).
    const std::vector<std::string> keys = preset_test::RecordKeys(factoryRecord);
    for (const OutsideText& t : OutsideTexts()) {
      SCOPED_TRACE(std::string(b.name) + ": " + t.name);
      Block written(*row);
      SetData(b, written.header(), t.text);
      std::string record;
      WritePresetBlockByFile(record, written.header());
      EXPECT_EQ(record.find(kPresetRecordStart, 2), std::string::npos) << "one record";
      const std::vector<std::string> lines = RecordLines(record);
      EXPECT_EQ(preset_test::RecordKeys(record), keys) << "no key lost or forged";
      for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
        EXPECT_LE(line.size() - line.find('\t') - 1, kPresetValueMaxBytes) << line;
      }
      EXPECT_TRUE(PresetRecordWithinLimits(record));
      EXPECT_NE(record.find("\t" + t.stored + "\r\n"), std::string::npos) << "the data kept on its line";

      // Read back: the data kept or refused whole (a panel that refuses such data keeps its own),
      // every other value as the factory record gives it.
      Block read(*row);
      ReadPresetBlockByFile(record, read.header(), 0);
      const std::string data = DataText(b, read.header());
      EXPECT_TRUE(data == t.text || data == DataText(b, factory.header())) << data;
      Block expected(*row);
      ReadPresetBlockByFile(factoryRecord, expected.header(), 0);
      SetData(b, expected.header(), data);
      std::string again, expectedRecord;
      WritePresetBlockByFile(again, read.header());
      WritePresetBlockByFile(expectedRecord, expected.header());
      EXPECT_EQ(again, expectedRecord);
    }
  }
}

class LinearOutsideTagTest : public ArtBuilderTest {};

// The data tag of a symbol from elsewhere: up to 400 bytes and any bytes. What is read fits the
// field, and the block read is saved as a preset record (where the 255-byte data froze).
TEST_F(LinearOutsideTagTest, DataTagsOfAnyLengthAndBytesAreReadIntoTheField) {
  std::vector<OutsideText> texts = OutsideTexts();
  texts.push_back({"400 bytes", std::string(400, '2'), ""});
  texts.push_back({"400 bytes ending in a cut character", std::string(253, '3') + "\xE3\x81\x82", ""});
  for (const LinearBlock& b : kLinearBlocks) {
    const PresetFileRow* row = FindPresetFileRow(b.presetFile);
    ASSERT_NE(row, nullptr) << b.name;
    const SymbologyOps& ops = SymbologyOf(b.type);
    Block factory(*row);
    AIArtHandle group = NewArt(kGroupArt);
    ASSERT_EQ(ops.writeTags(group, &factory.header()), kNoErr) << b.name;
    // The data tag: the one holding the factory data.
    std::string dataKey;
    for (const std::string& key : TagKeys(group))
      if (TagText(group, key.c_str()) == DataText(b, factory.header())) dataKey = key;
    ASSERT_FALSE(dataKey.empty()) << b.name;
    for (const OutsideText& t : texts) {
      SCOPED_TRACE(std::string(b.name) + ": " + t.name);
      Tag(group, dataKey.c_str(), t.text);
      Block read(*row);
      const AIErr err = ops.readTags(group, &read.header());
      EXPECT_TRUE(err == kNoErr || err == kPartlyRestoredErr) << err;
      const std::string data = DataText(b, read.header());
      EXPECT_LE(data.size(), 255u);
      EXPECT_TRUE(data.empty() || t.text.rfind(data, 0) == 0 || data == DataText(b, factory.header()))
          << "a prefix of the tag, or the field as it was";
      std::string record;
      WritePresetBlockByFile(record, read.header());
      EXPECT_TRUE(PresetRecordWithinLimits(record));
    }
  }
}

// NW-7's excluded characters are cut to the field's 31 bytes at a character boundary, from a tag
// and from a preset record alike: a cut character made every later session answer 'InvB'.
TEST_F(LinearOutsideTagTest, Nw7ExcludedCharactersAreCutAtACharacterBoundary) {
  std::string excluded;
  for (int i = 0; i < 11; ++i) excluded += "あ";  // 33 bytes: the 31st byte is inside the 11th
  const std::string kept = excluded.substr(0, 30);

  Nw7Params p = Nw7FactoryNumbers();
  AIArtHandle group = NewArt(kGroupArt);
  ASSERT_EQ(WriteNw7ArtTags(group, &p), kNoErr);
  Tag(group, "c", excluded);
  ASSERT_EQ(ReadNw7ArtTags(group, &p), kNoErr);
  EXPECT_EQ(p.excludedText(), kept);
  EXPECT_TRUE(IsWellFormedUtf8(p.excludedText()));

  // A preset's list longer than the field is not taken at all: the store refuses such a record
  // whole rather than apply a part of it.
  Nw7Params q = Nw7FactoryNumbers();
  const std::string before(q.excludedText());
  const std::size_t faults = PresetValueFaults();
  ReadNw7Preset("$\tx\r\nc\t" + excluded + "\r\n", q, 0);
  EXPECT_EQ(q.excludedText(), before);
  EXPECT_GT(PresetValueFaults(), faults);
}

}  // namespace
