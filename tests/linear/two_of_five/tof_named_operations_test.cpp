// The operations of Code, Matrix, NEC 2 of 5 and MSI Plessey that the panel factory, the preset
// store and the data merge call by name: each initialiser gives its panel's factory block, each
// tag writer marks the group with its panel's marker and its reader takes the values back (also
// as the data merge reads them), and the record readers restore what the writers wrote.
#include <gtest/gtest.h>

#include <string>

#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"
#include "symbologies/linear/two_of_five/two_of_five_presets.h"
#include "symbologies/linear/two_of_five/two_of_five_tags.h"
#include "tests/barcode/art/art_builder_support.h"

namespace {

using art_builder_test::ArtBuilderTest;

struct NamedTofOperations {
  BarcodeType type;
  const char* marker;
  const char* presetFile;
  void (*init)(ParamsHeader*);
  AIErr (*writeTags)(AIArtHandle, const ParamsHeader*);
  AIErr (*readTags)(AIArtHandle, ParamsHeader*, std::int32_t);
  void (*writePreset)(std::string&, const ParamsHeader&);
  void (*readPreset)(std::string_view, ParamsHeader&, std::int16_t);
};

const NamedTofOperations kNamedTofOperations[] = {
    {BarcodeType::kCode2of5, "VKT_pvdla_CodeTOF__", "QAVI5_PST_Code2of5.txt", InitCodeTofParams, WriteCodeTofArtTags,
     ReadCodeTofArtTags, WriteCodeTofPreset, ReadCodeTofPreset},
    {BarcodeType::kMatrix2of5, "VKT_pvdla_MtrxTOF__", "QAVI5_PST_Matrix2of5.txt", InitMtrxTofParams,
     WriteMtrxTofArtTags, ReadMtrxTofArtTags, WriteCodeTofPreset, ReadCodeTofPreset},
    {BarcodeType::kNec2of5, "VKT_pvdla_NecTOF__", "QAVI5_PST_NEC2of5.txt", InitNecTofParams, WriteNecTofArtTags,
     ReadNecTofArtTags, WriteCodeTofPreset, ReadCodeTofPreset},
    {BarcodeType::kMsi, "VKT_pvdla_MSIPlssy__", "QAVI5_PST_MSIPlessey.txt", InitMsiPlssyParams, WriteMsiPlssyArtTags,
     ReadMsiPlssyArtTags, WriteTwoOf5Preset, ReadMsiPlssyPreset},
};

class TofNamedOperationsTest : public ArtBuilderTest {};

TEST_F(TofNamedOperationsTest, EachPanelsOperationsServeItsBlock) {
  for (const NamedTofOperations& o : kNamedTofOperations) {
    SCOPED_TRACE(o.marker);
    const TofSymbology& s = TofSymbologyOf(o.type);
    TofParams p{};
    o.init(&p.header);
    EXPECT_EQ(std::string(p.header.presetFile), o.presetFile);
    EXPECT_EQ(p.checkOption, s.checkOption);
    EXPECT_EQ(p.checkKind, s.checkKind);

    // Tags: the panel's marker, and every value back, by the panel and by the data merge.
    p.narrowWidth = 0.3;
    p.charGap = s.gap ? 0.4 : p.charGap;
    AIArtHandle group = NewArt(kGroupArt);
    ASSERT_EQ(o.writeTags(group, &p.header), kNoErr);
    EXPECT_EQ(TagText(group, o.marker), "QAVI4");
    for (std::int32_t mergeRun : {0, 1}) {
      TofParams read = TofFactoryNumbers(o.type);
      ASSERT_EQ(o.readTags(group, &read.header, mergeRun), kNoErr);
      EXPECT_EQ(read.narrowWidth, 0.3);
      EXPECT_EQ(read.charGap, p.charGap);
      EXPECT_EQ(read.checkKind, s.checkKind);
    }
    EXPECT_EQ(o.writeTags(group, nullptr), kNoErr);
    EXPECT_EQ(o.readTags(group, nullptr, 0), kNoErr);

    // Presets: the record read back writes the same record.
    std::string record;
    o.writePreset(record, p.header);
    TofParams read = TofFactoryNumbers(o.type);
    o.readPreset(record, read.header, 0);
    std::string again;
    o.writePreset(again, read.header);
    EXPECT_EQ(again, record);
    EXPECT_EQ(read.charGap, p.charGap);
  }
}

}  // namespace
