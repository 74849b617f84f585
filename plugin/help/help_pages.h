// The help pages: which page each help topic shows, and the page names (the file of a page is its
// name with the extension "html" in the folder "QAVI7_Help" beside the plug-in).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The two helps: 0 the barcode help, 1 the data-merge help.
enum class HelpIndex : std::uint8_t { kBarcode = 0, kKumihan = 1 };

inline constexpr std::uint16_t kHelpTableEnd = 0xFFFF;
inline constexpr const char* kHelpFolderName = "QAVI7_Help";
inline constexpr const char* kHelpFileExtension = "html";

// Topics the callers use.
inline constexpr std::int32_t kHelpIndexTopic = -1;          // the index page
inline constexpr std::int32_t kBarcodeLicenseTopic = 30;     // "qavi7_license_agreement"
inline constexpr std::int32_t kBarcodeBrowserTopic = 29;     // "barcode_batchview"
inline constexpr std::int32_t kKumihanTextAdjustTopic = 5;   // "kumihan_Adjust"
inline constexpr std::int32_t kKumihanBrowserTopic = 6;      // "kumihan_batchview"
inline constexpr std::int32_t kKumihanLicenseTopic = 7;      // "qavi7_license_agreement"

// The topic-to-page table of a help, ended by kHelpTableEnd.
std::span<const std::uint16_t> HelpTopicTable(HelpIndex index);
// The page names of a help, by page index.
std::span<const std::string_view> HelpPageNames(HelpIndex index);
// The page a topic shows: the index page (0) for a negative topic, else the table's entry; none
// for a topic at or beyond the end marker.
std::optional<std::string_view> HelpPageOfTopic(HelpIndex index, std::int32_t topic);
