// Value types and result codes shared by the host and the module.
#pragma once
#include <cstddef>
#include <cstdint>

using AIErr = std::int32_t;
using AIBoolean = std::uint8_t;
using AIReal = double;

// A four-character code with the first character in the high byte: FourCC("EPN ").
constexpr AIErr FourCC(const char (&s)[5]) {
  return static_cast<AIErr>((static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
                            (static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
                            (static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
                            static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])));
}

// Host result codes.
constexpr AIErr kNoErr = 0;
constexpr AIErr kOutOfMemoryErr = -108;
constexpr AIErr kBadParameterErr = FourCC("PARM");
constexpr AIErr kCantHappenErr = FourCC("CANT");
constexpr AIErr kUnhandledMsgErr = FourCC("!MSG");
constexpr AIErr kSuiteNotFoundErr = FourCC("S!Fd");
constexpr AIErr kSuiteVersionErr = FourCC("S!Vr");
constexpr AIErr kNoSuchPreferenceErr = FourCC("PRF?");
constexpr AIErr kPreferenceTypeErr = FourCC("PRFT");
constexpr AIErr kNotFoundErr = FourCC("!FND");
constexpr AIErr kCanceledErr = FourCC("Cncl");
constexpr AIErr kFileErr = FourCC("FILE");
// Why a file could not be written, where the host can tell: no permission to write the file or its
// folder, a volume that takes no writes, no space left. Other failures of a file are kFileErr.
constexpr AIErr kFileLockedErr = FourCC("fLck");
constexpr AIErr kVolumeLockedErr = FourCC("vLck");
constexpr AIErr kDiskFullErr = FourCC("dFul");
// A write refused because another running program writes the same file.
constexpr AIErr kFileBusyErr = FourCC("fBsy");
// A move into place refused because the name no longer holds what the mover saw there (another
// program put a file under it, or replaced the file, since).
constexpr AIErr kFileChangedErr = FourCC("fChg");
// Character-encoding results.
constexpr AIErr kEncodingBufferTooShortErr = FourCC("Shrt");
constexpr AIErr kEncodingInvalidBytesErr = FourCC("InvB");
constexpr AIErr kEncodingUnmappableErr = FourCC("!Map");
constexpr AIErr kEncodingLossyErr = FourCC("~Map");
// Tags.
constexpr AIErr kTagNotFoundErr = FourCC("TGNF");
constexpr AIErr kTagWrongTypeErr = FourCC("TGDT");

struct AIRealPoint {
  AIReal h = 0;
  AIReal v = 0;
  friend bool operator==(const AIRealPoint&, const AIRealPoint&) = default;
};

// left < right; top > bottom (y grows upwards).
struct AIRealRect {
  AIReal left = 0;
  AIReal top = 0;
  AIReal right = 0;
  AIReal bottom = 0;
  friend bool operator==(const AIRealRect&, const AIRealRect&) = default;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AIRealMatrix {
  AIReal a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  friend bool operator==(const AIRealMatrix&, const AIRealMatrix&) = default;
};

// Opaque handles. The host owns what they point to.
struct SPPlugin;
using SPPluginRef = SPPlugin*;
struct _AINotifier;
using AINotifierHandle = _AINotifier*;
struct _AIMenuItem;
using AIMenuItemHandle = _AIMenuItem*;
struct _AIMenuGroup;
using AIMenuGroup = _AIMenuGroup*;
struct _AIAppContext;
using AIAppContextHandle = _AIAppContext*;
struct _AIResourceManager;
using AIResourceManagerHandle = _AIResourceManager*;
