// The control-code mnemonics of record data in filled text frames. Data files hold no line breaks
// inside a field, so users write "<CR><LF>", "<TAB>" and the other names of the control
// characters; a filled frame gets the characters, and a one-line control shows record data with
// its control characters as names again.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The most bytes EncodeTextMnemonics writes before it stops (it stops once it has passed this).
inline constexpr std::size_t kEncodedMnemonicsMaxBytes = 132089;

// Record data as it goes into a frame: a comment "<;" ... ">" is dropped, a mnemonic of the one
// table (barcode/control_mnemonics.h, primary and alternate names) becomes its byte, a lone CR or a
// lone LF becomes CR LF (CR LF and LF CR stay as they are), everything else is copied. A text of
// fewer than three bytes is returned as it is. The result may be longer than the text (one byte
// more per lone line break).
std::string DecodeTextMnemonics(std::string_view text);

// Record data as a text frame takes them, before DecodeTextMnemonics: every name that the decoding
// would make a control character other than TAB, CR or LF ("<US>", "<SUB>", "<DEL>") becomes U+FFFD,
// as such a character in the data file itself does (DataTextToUtf8); names of TAB and the line
// breaks, comments and every other byte stay as they are, so that the decoding reads the rest as it
// would have.
std::string ControlNamesAsReplacement(std::string_view text);

// The reverse, for a one-line control: every line break (CR LF, LF CR, a lone CR or LF) becomes
// "<CR><LF>", every other byte 0x00-0x1F its primary name and 0x7F "<DEL>". The output stops, at a
// character boundary, once it has passed kEncodedMnemonicsMaxBytes.
std::string EncodeTextMnemonics(std::string_view text);

// A text that is no record data (a template's own story: a serial text, a page number) written so
// that DecodeTextMnemonics gives it back exactly, on one line: every byte 0x00-0x1F its primary
// name (a CR and an LF each their own) and 0x7F "<DEL>", and every "<" that the decoding would read
// as the start of a mnemonic or a comment ("<TAB>", "<;A>") followed by the empty comment "<;>",
// which leaves that "<" an ordinary character. Other text, "A<B>" among it, stays as it is. The
// output stops, at a character or name boundary, once it has passed kEncodedMnemonicsMaxBytes.
std::string EncodeLiteralText(std::string_view text);
