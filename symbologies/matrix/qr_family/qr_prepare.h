// The QR family's data preparation: typed text (UTF-8 with control-character mnemonics, or GS1
// element strings with bracketed AIs) into the raw data the engines encode, in the work record's
// `rawData_QR` with `rawDataLength`; and the raw bytes back into text with mnemonics for the panels.
// QR Code, Micro QR, rMQR and the data merge share these. Every writer is bounded by its buffer:
// what would not fit is refused, never cut.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The line-end code of the QR-family blocks ("改行の制御コード").
inline constexpr std::int16_t kLineEndCr = 0;
inline constexpr std::int16_t kLineEndLf = 1;
inline constexpr std::int16_t kLineEndCrLf = 2;

// Decodes text (up to its first zero byte) into the raw data: a "<" that opens one of the 33
// mnemonics (four characters, else five, primary or alternate name, upper case) becomes its byte;
// a line end (CR LF, LF CR, lone CR, lone LF) becomes CR (code 0), LF (1) or CR LF (2), and with
// any other code CR and LF are copied one at a time; every other byte is copied. 1; 0 when the
// result would not fit the raw-data buffer with its zero byte (the raw data are then empty) or the
// work record has no buffer.
int DecodeControlMnemonics(std::string_view text, std::int16_t lineEndCode);

// Which bytes of text DecodeControlMnemonics reads as the characters they are: one flag per byte,
// false for a byte of a mnemonic.
std::vector<bool> QrLiteralBytes(std::string_view text, std::int16_t lineEndCode);

// The preparation of GS1 data. With excluded null it is DecodeControlMnemonics. Otherwise (excluded:
// at most 31 characters) the text is read once (ReadGs1Text, gs1_reading.h, with "%" reserved as the
// symbol's FNC1: a refusal notes its fault, gs1_fault_note.h, and leaves text as typed), text takes
// the check digits the reading completed, and the raw data are the element strings of the reading
// with QR Code's FNC1 convention: "%" after every value that needs a separator, every "%" of
// a value doubled ((10)ABC(21)XYZ -> 10ABC%21XYZ). text: a zero-terminated text with its buffer,
// completed in place. The delimiter found (0 for none) goes to *delimiterFound when given. 1; 0 (raw
// data empty) when the reading refuses, a check digit has no room, the result does not fit or
// memory runs out.
int PrepareQrData(std::span<char> text, std::int16_t lineEndCode, const char* excluded, char* delimiterFound);

// The display form of raw bytes: text (zero-terminated in its buffer) is copied into the raw data
// and rewritten with line ends as "<CR>" (code 0), "<LF>" (1) or "<CR><LF>" (2), other CR and LF
// bytes, 0x00-0x1F and 0x7F as their primary names ("<HT>", not "<TAB>"), and, with dropBackslash,
// every 0x5C left out. 1 when a mnemonic was written, 0 when none was (an empty text among them),
// -1 when the text would not fit its buffer or the raw data (the text is then unchanged).
int EncodeControlMnemonics(std::span<char> text, std::int16_t lineEndCode, int dropBackslash);

// The display form of bytes as EncodeControlMnemonics writes it, without touching the work record:
// line ends by the line-end code, other control bytes by their primary names, 0x5C left out with
// dropBackslash. The mnemonics written go to *mnemonics when given. The form decodes
// (DecodeControlMnemonics with the same code) to the bytes the source decodes to.
std::string QrMnemonicText(std::string_view source, std::int16_t lineEndCode, int dropBackslash, int* mnemonics);
