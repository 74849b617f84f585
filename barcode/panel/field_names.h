// The names of the barcode panels' number fields as their labels show them (the label's text before
// its unit and colon): an alert that refuses a preset for a value names the field by these, so that
// the user finds the field on the panel. A value the panel shows under no label of its own (the size
// basis, the bearer kind) is told without a name.
#pragma once
#include <array>
#include <string_view>
#include <type_traits>

inline constexpr const char* kScaleFieldName = "拡大縮小率";
inline constexpr const char* kBarHeightFieldName = "バーの高さ";
inline constexpr const char* kNarrowWidthFieldName = "細エレメント幅";
inline constexpr const char* kWideRatioFieldName = "太／細エレメント比";
inline constexpr const char* kCharGapFieldName = "キャラクタ間ギャップ";
inline constexpr const char* kSideMarginsFieldName = "左右余白";
inline constexpr const char* kTopBottomMarginsFieldName = "上下余白";
inline constexpr const char* kTextPositionFieldName = "垂直位置";
inline constexpr const char* kTextOffsetFieldName = "水平垂直オフセット";
inline constexpr const char* kFontSizeFieldName = "サイズ(pt)";
inline constexpr const char* kTrackingFieldName = "トラッキング";
inline constexpr const char* kHorizontalScaleFieldName = "行方向比率";
inline constexpr const char* kLineSpacingFieldName = "行送り";
inline constexpr const char* kOpacityFieldName = "背景不透明度";
inline constexpr const char* kPlacementFieldName = "配置";
inline constexpr const char* kAlignFieldName = "揃え";
inline constexpr const char* kLeastModuleWidthFieldName = "最小モジュール幅";
inline constexpr const char* kQuietZoneFieldName = "余白モジュール数";
inline constexpr const char* kAcrossQuietZoneFieldName = "水平方向の余白モジュール数";
inline constexpr const char* kDownQuietZoneFieldName = "垂直方向の余白モジュール数";
inline constexpr const char* kLevelFieldName = "誤り訂正レベル";
inline constexpr const char* kEncodationFieldName = "符号化スキーム";  // Data Matrix
inline constexpr const char* kRowsFieldName = "シンボル行数";     // PDF417
inline constexpr const char* kColumnsFieldName = "シンボル列数";  // PDF417
inline constexpr const char* kDataBarHeightFieldName = "データバーの高さ";  // JAN-13, JAN-8, UPC, book code
inline constexpr const char* kGuardBarHeightFieldName = "ガード、センターバーの高さ";
inline constexpr const char* kAddOnBarHeightFieldName = "アドオンバーの高さ";
inline constexpr const char* kAddOnGapFieldName = "本体とアドオン間の空き";
inline constexpr const char* kAddOnTextPositionFieldName = "アドオン垂直位置";
inline constexpr const char* kBarWidthFieldName = "バーの幅";
inline constexpr const char* kBarPitchFieldName = "バーピッチ";
inline constexpr const char* kTextXYFieldName = "水平垂直位置";
inline constexpr const char* kModuleWidthFieldName = "モジュールの幅";
inline constexpr const char* kModuleHeightFieldName = "モジュールの高さ";
inline constexpr const char* kLinearBarHeightFieldName = "リニア部バーの高さ";  // GS1 DataBar
inline constexpr const char* kCompositeBarHeightFieldName = "２Ｄ部バーの高さ";  // GS1 DataBar
inline constexpr const char* kSeparatorHeightFieldName = "セパレータバーの高さ";  // GS1 DataBar
inline constexpr const char* kBookRowGapFieldName = "上下データバー間の空き";
inline constexpr const char* kBookHorizontalScaleFieldName = "水平比率";
inline constexpr const char* kBookPriceLineSpacingFieldName = "改行時行送り";
inline constexpr const char* kBookTaxRateFieldName = "税率";

// Every name above: each is the start of a label some barcode panel shows.
inline constexpr auto kPanelFieldNames = std::to_array<std::string_view>({
    kScaleFieldName,
    kBarHeightFieldName,
    kNarrowWidthFieldName,
    kWideRatioFieldName,
    kCharGapFieldName,
    kSideMarginsFieldName,
    kTopBottomMarginsFieldName,
    kTextPositionFieldName,
    kTextOffsetFieldName,
    kFontSizeFieldName,
    kTrackingFieldName,
    kHorizontalScaleFieldName,
    kLineSpacingFieldName,
    kOpacityFieldName,
    kPlacementFieldName,
    kAlignFieldName,
    kLeastModuleWidthFieldName,
    kQuietZoneFieldName,
    kAcrossQuietZoneFieldName,
    kDownQuietZoneFieldName,
    kLevelFieldName,
    kEncodationFieldName,
    kRowsFieldName,
    kColumnsFieldName,
    kDataBarHeightFieldName,
    kGuardBarHeightFieldName,
    kAddOnBarHeightFieldName,
    kAddOnGapFieldName,
    kAddOnTextPositionFieldName,
    kBarWidthFieldName,
    kBarPitchFieldName,
    kTextXYFieldName,
    kModuleWidthFieldName,
    kModuleHeightFieldName,
    kLinearBarHeightFieldName,
    kCompositeBarHeightFieldName,
    kSeparatorHeightFieldName,
    kBookRowGapFieldName,
    kBookHorizontalScaleFieldName,
    kBookPriceLineSpacingFieldName,
    kBookTaxRateFieldName,
});

// The name of a length or position of a bar code's block by its member, for the members the bar
// code blocks name alike (the bars' height under barHeightName, which the EAN/UPC panels label
// "データバーの高さ"); empty for a member under no label of its own (a total height, a bearer).
template <class P>
std::string_view BarFieldName(double P::*member, std::string_view barHeightName = kBarHeightFieldName) {
  if constexpr (requires { requires std::is_same_v<decltype(&P::barHeight), double P::*>; })
    if (member == &P::barHeight) return barHeightName;
  if constexpr (requires { requires std::is_same_v<decltype(&P::charGap), double P::*>; })
    if (member == &P::charGap) return kCharGapFieldName;
  if constexpr (requires { requires std::is_same_v<decltype(&P::leftMargin), double P::*>; })
    if (member == &P::leftMargin || member == &P::rightMargin) return kSideMarginsFieldName;
  if constexpr (requires { requires std::is_same_v<decltype(&P::topMargin), double P::*>; })
    if (member == &P::topMargin || member == &P::bottomMargin) return kTopBottomMarginsFieldName;
  if constexpr (requires { requires std::is_same_v<decltype(&P::textOffset), double P::*>; })
    if (member == &P::textOffset) return kTextPositionFieldName;
  if constexpr (requires { requires std::is_same_v<decltype(&P::guardBarHeight), double P::*>; })
    if (member == &P::guardBarHeight) return kGuardBarHeightFieldName;
  if constexpr (requires { requires std::is_same_v<decltype(&P::addOnBarHeight), double P::*>; })
    if (member == &P::addOnBarHeight) return kAddOnBarHeightFieldName;
  if constexpr (requires { requires std::is_same_v<decltype(&P::addOnGap), double P::*>; })
    if (member == &P::addOnGap) return kAddOnGapFieldName;
  if constexpr (requires { requires std::is_same_v<decltype(&P::addOnTextOffset), double P::*>; })
    if (member == &P::addOnTextOffset) return kAddOnTextPositionFieldName;
  if constexpr (requires { requires std::is_same_v<decltype(&P::barWidth), double P::*>; })
    if (member == &P::barWidth) return kBarWidthFieldName;
  if constexpr (requires { requires std::is_same_v<decltype(&P::moduleWidth), double P::*>; })
    if (member == &P::moduleWidth) return kLeastModuleWidthFieldName;
  return {};
}
