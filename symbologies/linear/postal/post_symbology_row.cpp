// Registers the symbology-table rows of the Japan Post customer barcode and POSTNET (types 18 and
// 19): the encode step is the data check.
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/postal/japan_post_art.h"
#include "symbologies/linear/postal/post_params_ops.h"
#include "symbologies/linear/postal/post_presets.h"
#include "symbologies/linear/postal/post_tags.h"
#include "symbologies/linear/postal/postnet_art.h"
#include "symbologies/symbology_rows.h"

// The two rows share the block size, the merge-data functions, the preset writer and the data
// member. They differ in type, init, data check, art builder, tag functions and preset reader.
// Only POSTNET sets serialWholeNumber.
void RegisterPostRows() {
  // Check and encode are the same function, so a kEncode step does nothing beyond the data check.
  // takeData exposes only the length-prefixed data member.
  RegisterSymbologyRow({.type = BarcodeType::kJapanPost,
                        .blockSize = sizeof(PostParams),
                        .step = SymbologyStep::kEncode,
                        .init = InitPostParams,
                        .check = CheckPostDataOf,
                        .encode = CheckPostDataOf,
                        .build = BuildPostArtOf,
                        .writeTags = WritePostArtTagsOf,
                        .readTags = ReadPostArtTagsOf,
                        .putMergeData = PutLinearMergeData<PostParams>,
                        .mergeFieldBytes = kLinearMergeFieldBytes,
                        .serialStartData = LinearSerialStartData<PostParams, false>,
                        .writePreset = WritePostPreset,
                        .readPreset = ReadPostPresetOf,
          .mergeEdgeSpacesLeftOut = EdgeSpacesLeftOut,
                        .takeData = TakeBlockMembers<PostParams, &PostParams::data>});
  // The POSTNET init, tag and preset functions pass PostPanel::kPostNet, so its factory values,
  // reset text and limits apply instead of the Japan Post ones.
  RegisterSymbologyRow({.type = BarcodeType::kPostNet,
                        .blockSize = sizeof(PostParams),
                        .step = SymbologyStep::kEncode,
                        .init = InitPostNetParams,
                        .check = CheckPostNetDataOf,
                        .encode = CheckPostNetDataOf,
                        .build = BuildPostNetArtOf,
                        .writeTags = WritePostNetArtTagsOf,
                        .readTags = ReadPostNetArtTagsOf,
                        .putMergeData = PutLinearMergeData<PostParams>,
                        .mergeFieldBytes = kLinearMergeFieldBytes,
                        .serialStartData = LinearSerialStartData<PostParams, false>,
                        .serialWholeNumber = true,
                        .writePreset = WritePostPreset,
                        .readPreset = ReadPostNetPresetOf,
          .mergeEdgeSpacesLeftOut = EdgeSpacesLeftOut,
                        .takeData = TakeBlockMembers<PostParams, &PostParams::data>});
}
