// The serial mode's runs read a generated sequence file: the switch of the run state to that file
// and back, the two serial-run markers, and the build of the file from the selection.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/host_types.h"

struct PageSettings;

// On: saves the user's run state (the data-merge barcode block, currentRecord, dataEnded,
// separatorChoice, dataFilePath) and sets it for the sequence file (no block, record 1, not ended,
// the tab chosen and in use) with the key "VKT_pvdla_Assign_S"; both serial-run markers are set. A
// second "on" keeps the state saved first. Off: puts every saved field back (not separatorInUse),
// the key becomes "VKT_pvdla_Assign_L" and the markers are cleared. Nothing without a work record.
void SwitchToSequenceData(bool on);

// What the modes that read the user's data file do before they apply it: when the serial-run
// markers are still set, the saved state is put back as SwitchToSequenceData(false) does.
void ClearSerialRunMarkers();

// The question of a serial run in which no selected object is numbered (no serial or page-number
// assignment): its copies would all be the same.
inline constexpr const char* kNoSerialAssignmentQuestion =
    "選択オブジェクトには連番の割り当てがありません（ステップデータを入れたら「セット」を押します）。"
    "このままでは全部のコピーが同じデータになります。\n同じデータのコピーを作りますか？\n［組版QAVI7］";

// Writes the sequence file of the selection to path: one line with oneLine, else copyCount lines.
// Each selected source (a barcode group's members passed over) gets its column in order; once the
// file is written its serial tag is rewritten with that column. A column counts one run of digits of
// its start (SerialColumnOf), a symbol's only digits its symbology reads as themselves. A run
// (not oneLine) in which no selected object carries a serial or page-number assignment asks first
// whether identical copies are meant ("いいえ": 'STOP', nothing written); a source whose start or
// step cannot be taken whole, or a symbol whose data cannot be read, is told naming it
// (SerialSourceRefusal) and nothing is written (kSerialSourceRefusedErr); a step counting down that
// takes a copy below 0 is told, naming the copy, and nothing is written ('STOP'). 0, 'STOP' (also
// the user stopped a long write: no file is written, no tag rewritten), kSerialSourceRefusedErr,
// '!nNo' without a selection, the host's error, kLinkedFileMissingErr, '!oPn' (the file cannot be
// made), kFileWriteErr or kOutOfMemoryErr.
AIErr BuildSequenceData(const PageSettings& settings, std::string_view path, bool oneLine);
