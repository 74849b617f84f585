// The factory values of the Japan Post and POSTNET blocks, their initialisation from the preset
// file, and the bounds that values from tags and presets are held to.
#pragma once
#include <cstdint>

#include "barcode/barcode_limits.h"
#include "plugin/params_header.h"
#include "symbologies/linear/postal/post_params.h"

// The two panels that share the block.
enum class PostPanel : std::uint8_t { kJapanPost, kPostNet };

inline constexpr const char* kPostPresetFile = "QAVI5_PST_Post_J.txt";
inline constexpr const char* kPostOldPresetFile = "QAVI4_PST_Post_J.txt";
inline constexpr const char* kPostNetPresetFile = "QAVI5_PST_PostNet.txt";
inline constexpr const char* kPostNetOldPresetFile = "QAVI4_PST_PostNet.txt";
// The Japan Post data of the initial settings.
inline constexpr const char* kPostFactoryData = "1008799";
// Text positions, points (shown values).
inline constexpr double kPostTextPositionLimit = 16383;

// The character height (mm) the panel's standard text size is taken for.
double PostReferenceHeightMm(PostPanel panel);
// The factory values that need no host: numbers, switches, texts, preset file names and the
// standard text size; colours unset, the font unresolved.
PostParams PostFactoryNumbers(PostPanel panel);
// Every field to its factory value (colours of the document, the font resolved).
void SetPostFactoryValues(PostParams& p, PostPanel panel);
inline void SetPostFactoryValuesOf(ParamsHeader& block) { SetPostFactoryValues(PostBlock(block), PostPanel::kJapanPost); }
inline void SetPostNetFactoryValuesOf(ParamsHeader& block) { SetPostFactoryValues(PostBlock(block), PostPanel::kPostNet); }
// The factory values, then "Last Setting" (or a new preset file).
void InitPostParams(ParamsHeader* block);
void InitPostNetParams(ParamsHeader* block);
// The text style and position when a symbol or record holds none: the fallback font at the
// standard size of the reference height, left placement, 100 % horizontal scale, text at the origin
// and no tracking.
void ResetPostText(PostParams& p, PostPanel panel);
// Values from outside (tags, presets) within the panel's limits: non-finite numbers and
// enumerations out of range take the factory value, numbers are clamped as the setters clamp them,
// flags become 0 or 1.
void ClampPostParams(PostParams& p, PostPanel panel);
// The space between two bars at 100 % (mm): Japan Post the pitch less the bar, POSTNET the bar times
// the space ratio.
double PostSpaceMm(const PostParams& p, PostPanel panel);
// The narrowest bar and the narrowest space between two bars the panel draws with the block, at its
// scale (the bound of its bar-width correction): the bar width and PostSpaceMm.
NarrowestElements PostNarrowest(const PostParams& p, PostPanel panel);
// Whether the bar-width correction leaves the bars, and the spaces between them, wider than 0 at
// the scale drawn (CorrectionDrawable on PostNarrowest). The data checks refuse the others.
bool PostCorrectionDrawable(const PostParams& p, PostPanel panel);
