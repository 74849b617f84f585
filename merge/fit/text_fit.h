// Automatic text-width fitting: makes the text of an area-text or path-text frame fill its frame
// without overflowing, first by searching the tracking between a minimum and a maximum, then by
// scaling the line-direction ratio (the horizontal scale of horizontal text, the vertical scale of
// vertical text).
//
// The fitting never measures a width. The text fits when the UTF-8 bytes of the text laid out in
// the lines of the story's frames add up to the story's bytes less its carriage-return bytes
// (a paragraph's return is in no line): every character is placed and none overflows. Each
// measurement makes the host lay the whole story out again.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/art_types.h"
#include "platform/host_types.h"

struct AssignmentInfo;

// The runs that the run-wise tracking and the ratio steps adjust ("StoreArray" holds one start
// ratio per run, 8,193 doubles); later runs keep their attributes.
inline constexpr std::size_t kFitMaxRuns = 8192;
// The bytes of a story's text that the shared text buffer receives.
inline constexpr std::size_t kFitTextBufferBytes = 132095;
// Tracking values the setters apply (1/1000 em); others are skipped without an error.
inline constexpr std::int32_t kFitTrackingLowest = -1000;
inline constexpr std::int32_t kFitTrackingHighest = 10000;
// The start ratio the panel and assignment options keep: 2 % .. 10000 %.
inline constexpr double kFitRatioStartLowest = 0.02;
inline constexpr double kFitRatioStartHighest = 100.0;
// A run's line-direction ratio may not leave 1 % .. 10000 %.
inline constexpr double kFitRatioLowest = 0.01;
inline constexpr double kFitRatioHighest = 100.0;

// What one fit searches with: the fields of the panel's settings or of an assignment's options.
struct TextFitSettings {
  std::int16_t trackingMin = -50;
  std::int16_t trackingMax = 0;
  double ratioStart = 1.0;     // used only by FitTextByAssignment
  std::int32_t shrinkOnly = 1;
};

// Fits art (a text frame) with the current text-width settings (the "Params_TextAdjust" block the
// work record points at; the factory values without one). text is the UTF-8 text that was placed
// into the frame; without it the story's own text is read. Point text, an empty story, a frame of
// unknown type, no art and any frame of a thread but the first are left as they are. The tracking
// is searched run by run, then the ratio is grown or shrunk (shrink-only) from the runs' own
// ratios. Returns 0, or the host's code when the frame type or the story cannot be read; a host
// error during a step ends that step and is not returned.
AIErr FitTextByTracking(AIArtHandle art, std::optional<std::string_view> text = std::nullopt);

// As FitTextByTracking with an assignment's text-width options (trackingMin, trackingMax,
// ratioStart, shrinkOnly of options): every run first takes the start ratio, then the tracking of
// the whole story is searched, then the ratio step follows. Also returns the host's code when the
// start ratio cannot be set.
AIErr FitTextByAssignment(AIArtHandle art, std::optional<std::string_view> text, const AssignmentInfo& options);

// Appends the text-width option of the current settings to *value when object is area or path
// text: "T(min~max,spare,ratio%)" then "H", or "h" when shrink-only. With skipImagePlaceholders
// an image placeholder text appends nothing. Point text shows a message and appends nothing.
// Returns 0 or the host's error.
AIErr AppendTextWidthOption(AIArtHandle object, bool skipImagePlaceholders, std::string* value);

// ---- The operations the steps are built from. frame is the first frame of the story.

// The whole story's text (every frame of the thread, overflow included) as UTF-8 into *text, less
// a final carriage return; the first kFitTextBufferBytes bytes also go into the work record's
// text buffer when there is one.
AIErr ReadStoryText(AIArtHandle frame, std::string* text);
// The UTF-8 bytes of the text in every line of every frame of the story.
AIErr CountLaidOutText(AIArtHandle frame, std::int64_t* bytes);
// The tracking t on every run (at most kFitMaxRuns), or on the whole story's text, changing
// nothing else; nothing when t is outside kFitTrackingLowest..kFitTrackingHighest.
AIErr SetRunTracking(AIArtHandle frame, std::int32_t t);
AIErr SetStoryTracking(AIArtHandle frame, std::int32_t t);
// The line-direction ratio r on every run of the story (no limit on runs).
AIErr SetRunLineRatio(AIArtHandle frame, double r, bool vertical);

// The tracking step: the largest tracking (to within one unit) in [minimum, maximum] at which the
// text of length target fits, minimum when none does; applied run-wise or to the whole story. A
// minimum above the maximum is searched as the sorted interval.
// 0 when it ended normally, else the host's error.
AIErr BisectRunTracking(AIArtHandle frame, std::int16_t minimum, std::int16_t maximum, std::int64_t target);
AIErr BisectStoryTracking(AIArtHandle frame, std::int16_t minimum, std::int16_t maximum, std::int64_t target);
// The ratio steps: the largest factor (to within 0.005) of every run's start ratio at which the
// text fits; FitLineRatio may grow it (by 1.5 at a time while it fits), ShrinkLineRatio only
// shrinks it and changes nothing when the text already fits. A run leaving 1 % .. 10000 % ends the
// step with the last fitting factor (1.0 when none fitted). 0 or the host's error.
AIErr FitLineRatio(AIArtHandle frame, std::int64_t target, bool vertical);
AIErr ShrinkLineRatio(AIArtHandle frame, std::int64_t target, bool vertical);

// The target length of a text: its bytes less its carriage-return bytes.
std::int64_t FitTargetLength(std::string_view text);
