// The bytes every linear block writes, pinned: its preset record (keys in the record's order, the
// values' formats, the colour lines) and its art tags (keys in order and values), for a block of
// the panel's factory values with its own data and preset name. Each fixture in
// tests/fixtures/linear_records was taken from the writers before they moved onto the shared
// record schema; the schema writes them byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "symbologies/linear/code11/code11_params.h"
#include "symbologies/linear/code128/code128_params.h"
#include "symbologies/linear/code39/code39_params.h"
#include "symbologies/linear/code93/code93_params.h"
#include "symbologies/linear/itf/itf_params.h"
#include "symbologies/linear/nw7/nw7_params.h"
#include "symbologies/linear/postal/post_params.h"
#include "symbologies/linear/two_of_five/tof_params.h"
#include "tests/barcode/art/art_builder_support.h"

namespace {

using art_builder_test::ArtBuilderTest;

struct GoldenBlock {
  BarcodeType type;
  const char* presetFile;
  const char* data;
  std::uint8_t* (*field)(ParamsHeader& block);  // the length-prefixed data
  TextStyle* (*style)(ParamsHeader& block);
};

template <class P, P& (*Of)(ParamsHeader&)>
std::uint8_t* GoldenDataOf(ParamsHeader& block) {
  return Of(block).data;
}
template <class P, P& (*Of)(ParamsHeader&)>
TextStyle* GoldenStyleOf(ParamsHeader& block) {
  return &Of(block).textStyle;
}

const GoldenBlock kGoldenBlocks[] = {
    {BarcodeType::kNw7, "QAVI5_PST_NW7.txt", "A0123456789-$:/.+B", GoldenDataOf<Nw7Params, Nw7Block>, GoldenStyleOf<Nw7Params, Nw7Block>},
    {BarcodeType::kCode39, "QAVI5_PST_CODE39.txt", "GOLDEN-39 $/+%", GoldenDataOf<Code39Params, Code39Block>, GoldenStyleOf<Code39Params, Code39Block>},
    {BarcodeType::kCode128, "QAVI5_PST_CODE128.txt", "Golden<FNC3>128", GoldenDataOf<Code128Params, Code128Block>, GoldenStyleOf<Code128Params, Code128Block>},
    {BarcodeType::kGs1_128, "QAVI5_PST_EAN128.txt", "(01)04912345678904(10)AB12",
     GoldenDataOf<Code128Params, Code128Block>, GoldenStyleOf<Code128Params, Code128Block>},
    {BarcodeType::kCode11, "QAVI5_PST_CODE11.txt", "0123-4567", GoldenDataOf<Code11Params, Code11Block>, GoldenStyleOf<Code11Params, Code11Block>},
    {BarcodeType::kCode93, "QAVI5_PST_CODE93.txt", "GOLDEN<CR>93", GoldenDataOf<Code93Params, Code93Block>, GoldenStyleOf<Code93Params, Code93Block>},
    {BarcodeType::kItf, "QAVI5_PST_ITF_J.txt", "14912345678901", GoldenDataOf<ItfParams, ItfBlock>, GoldenStyleOf<ItfParams, ItfBlock>},
    {BarcodeType::kInterleaved2of5, "QAVI5_PST_Interleaved2of5.txt", "0123456789", GoldenDataOf<TofParams, TofBlock>, GoldenStyleOf<TofParams, TofBlock>},
    {BarcodeType::kCode2of5, "QAVI5_PST_Code2of5.txt", "24680", GoldenDataOf<TofParams, TofBlock>, GoldenStyleOf<TofParams, TofBlock>},
    {BarcodeType::kMatrix2of5, "QAVI5_PST_Matrix2of5.txt", "13579", GoldenDataOf<TofParams, TofBlock>, GoldenStyleOf<TofParams, TofBlock>},
    {BarcodeType::kNec2of5, "QAVI5_PST_NEC2of5.txt", "97531", GoldenDataOf<TofParams, TofBlock>, GoldenStyleOf<TofParams, TofBlock>},
    {BarcodeType::kMsi, "QAVI5_PST_MSIPlessey.txt", "8642", GoldenDataOf<TofParams, TofBlock>, GoldenStyleOf<TofParams, TofBlock>},
    {BarcodeType::kJapanPost, "QAVI5_PST_Post_J.txt", "1540023-5-2", GoldenDataOf<PostParams, PostBlock>, GoldenStyleOf<PostParams, PostBlock>},
    {BarcodeType::kPostNet, "QAVI5_PST_PostNet.txt", "55555", GoldenDataOf<PostParams, PostBlock>, GoldenStyleOf<PostParams, PostBlock>},
};

std::string ReadGolden(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path GoldenDir() { return std::filesystem::path(QAVI_TEST_FIXTURES) / "linear_records"; }

class LinearRecordGoldenTest : public ArtBuilderTest {
 protected:
  // The block of the row: factory values, the golden data and preset name.
  std::vector<std::max_align_t> Block(const GoldenBlock& b, const PresetFileRow& row) {
    std::vector<std::max_align_t> bytes(row.blockSize / sizeof(std::max_align_t) + 1);
    auto& header = *reinterpret_cast<ParamsHeader*>(bytes.data());
    row.factory(header);
    CopyUtf8Bounded(header.presetName, "Golden 見本");
    // The font as the panel names it, whatever the font list of the machine holds.
    TextStyle& style = *b.style(header);
    style.fontIndex = 3;
    style.fontName[0] = 4;
    std::memcpy(style.fontName + 1, "OCRB", 4);
    style.styleKind = 1;
    std::uint8_t* data = b.field(header);
    data[0] = static_cast<std::uint8_t>(std::strlen(b.data));
    std::memcpy(data + 1, b.data, data[0]);
    return bytes;
  }
  // The group's tags as "key TAB value LF" lines, in order.
  std::string TagLines(AIArtHandle group) {
    std::string lines;
    for (const std::string& key : TagKeys(group)) lines += key + "\t" + TagText(group, key.c_str()) + "\n";
    return lines;
  }
};

TEST_F(LinearRecordGoldenTest, PresetRecordsAndTagsAreWrittenByteForByte) {
  for (const GoldenBlock& b : kGoldenBlocks) {
    SCOPED_TRACE(b.presetFile);
    const PresetFileRow* row = FindPresetFileRow(b.presetFile);
    ASSERT_NE(row, nullptr);
    auto bytes = Block(b, *row);
    auto& header = *reinterpret_cast<ParamsHeader*>(bytes.data());
    std::string record;
    WritePresetBlockByFile(record, header);
    const std::string stem = std::filesystem::path(b.presetFile).stem().string();
    EXPECT_EQ(record, ReadGolden(GoldenDir() / (stem + ".record")));
    AIArtHandle group = NewArt(kGroupArt);
    ASSERT_EQ(SymbologyOf(b.type).writeTags(group, &header), kNoErr);
    EXPECT_EQ(TagLines(group), ReadGolden(GoldenDir() / (stem + ".tags")));
  }
}

}  // namespace
