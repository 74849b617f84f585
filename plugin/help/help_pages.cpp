#include "plugin/help/help_pages.h"

#include <array>
#include <cstddef>

namespace {

// Barcode help: topics 0 to 28 are pages 0 to 28 (topic t + 1 is the page of barcode type t);
// topic 29 the browser page, 30 the licence agreement, 31 the system requirements.
constexpr std::array<std::uint16_t, 33> kBarcodeTopics = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 46, 42, 43, kHelpTableEnd,
};
static_assert(kBarcodeTopics.size() == 32 + 1);

// Data-merge help: topic 0 the index, 1 to 4 the modes, 5 the text-width adjustment, 6 the
// browser page, 7 the licence agreement, 8 the system requirements.
constexpr std::array<std::uint16_t, 10> kKumihanTopics = {0, 1, 7, 13, 17, 21, 51, 35, 36, kHelpTableEnd};
static_assert(kKumihanTopics.size() == 9 + 1);

// Pages 1 to 28 follow the barcode types in their order.
constexpr std::array<std::string_view, 47> kBarcodePages = {
    "barcode_index", "barcode_JAN13_EAN13", "barcode_JAN8_EAN8", "barcode_UPCA", "barcode_UPCE",
    "barcode_BOOK", "barcode_MAGAZINE", "barcode_NW7", "barcode_CODE39", "barcode_CODE128", "barcode_EAN128",
    "barcode_CODE11", "barcode_CODE93", "barcode_ITF", "barcode_Interleaved2of5", "barcode_Code2of5",
    "barcode_Matrix2of5", "barcode_NEC2of5", "barcode_MSIPlessey", "barcode_POST", "barcode_PostNet",
    "barcode_GS1DataBar1", "barcode_GS1DataBar2", "barcode_GS1DataBar3", "barcode_QR", "barcode_MicroQR",
    "barcode_rMQR", "barcode_DataMatrix", "barcode_PDF417", "barcode_features", "barcode_compatibility",
    "barcode_common", "barcode_use", "barcode_notation", "barcode_checkdigit", "barcode_digitalQR",
    "barcode_caution", "barcode_references", "barcode_presetmenu", "barcode_presetfiles", "barcode_faq",
    "barcode_support", "qavi7_license_agreement", "qavi7_system_requirements", "barcode_preferences",
    "qavi7_update_history", "barcode_batchview",
};
static_assert(kBarcodePages.size() == 47);

constexpr std::array<std::string_view, 52> kKumihanPages = {
    "kumihan_index", "kumihan_Serial", "kumihan_Serial_basic1", "kumihan_Serial_pageNum",
    "kumihan_Serial_image", "kumihan_Serial_adjust", "kumihan_Serial_basic2", "kumihan_Matrix",
    "kumihan_Matrix_basic", "kumihan_Matrix_pageNum", "kumihan_Matrix_image", "kumihan_Matrix_adjust",
    "kumihan_Matrix_composite", "kumihan_Random", "kumihan_Random_basic", "kumihan_Random_pageNum",
    "kumihan_Random_image", "kumihan_Optional", "kumihan_Optional_basic", "kumihan_Optional_pageNum",
    "kumihan_Optional_image", "kumihan_Adjust", "kumihan_Adjust_basic", "kumihan_features",
    "kumihan_compatibility", "kumihan_common", "kumihan_database", "kumihan_notation",
    "kumihan_filenumbering", "kumihan_image", "kumihan_multi_arranges", "kumihan_presetmenu",
    "kumihan_presetfiles", "kumihan_faq", "kumihan_support", "qavi7_license_agreement",
    "qavi7_system_requirements", "kumihan_batch_savename", "kumihan_opaquemask", "kumihan_skewers",
    "kumihan_preferences", "kumihan_batch_abname", "kumihan_ai2pdf", "kumihan_combine_outputfiles",
    "qavi7_update_history", "kumihan_Serial_barcode", "kumihan_Matrix_barcode", "kumihan_Random_barcode",
    "kumihan_Random_adjust", "kumihan_Optional_barcode", "kumihan_Optional_adjust", "kumihan_batchview",
};
static_assert(kKumihanPages.size() == 52);

// Every table entry names a page of its help.
constexpr bool EntriesInRange(std::span<const std::uint16_t> topics, std::size_t pages) {
  for (std::uint16_t page : topics)
    if (page != kHelpTableEnd && page >= pages) return false;
  return topics.back() == kHelpTableEnd;
}
static_assert(EntriesInRange(kBarcodeTopics, kBarcodePages.size()));
static_assert(EntriesInRange(kKumihanTopics, kKumihanPages.size()));

}  // namespace

std::span<const std::uint16_t> HelpTopicTable(HelpIndex index) {
  if (index == HelpIndex::kBarcode) return kBarcodeTopics;
  return kKumihanTopics;
}

std::span<const std::string_view> HelpPageNames(HelpIndex index) {
  if (index == HelpIndex::kBarcode) return kBarcodePages;
  return kKumihanPages;
}

std::optional<std::string_view> HelpPageOfTopic(HelpIndex index, std::int32_t topic) {
  const std::span<const std::uint16_t> topics = HelpTopicTable(index);
  std::size_t page = 0;
  if (topic >= 0) {
    // The table is read up to its end marker: a topic there or beyond it shows nothing.
    for (std::size_t t = 0;; ++t) {
      if (topics[t] == kHelpTableEnd) return std::nullopt;
      if (t == static_cast<std::size_t>(topic)) {
        page = topics[t];
        break;
      }
    }
  }
  return HelpPageNames(index)[page];
}
