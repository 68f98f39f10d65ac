#pragma once

// The character rule of every XML text the writers produce. Element texts
// and attribute values keep their characters, with five exceptions that
// would make a part unreadable:
// - the markup characters & < > " ' become entities (an attribute value keeps
//   the quote that does not delimit it);
// - characters that XML 1.0 does not allow are dropped: C0 controls other
//   than tab, line feed and carriage return, U+FFFE, U+FFFF and surrogates;
// - bytes that are not well-formed UTF-8 become U+FFFD, one per maximal
//   ill-formed subsequence.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Decodes one UTF-8 sequence at the start of `text` (which must not be
// empty). Sets *codePoint to the scalar value, to a surrogate for a
// three-byte form of one, or to kInvalidUtf8 for an ill-formed sequence, and
// returns the bytes consumed (at least 1; for an ill-formed sequence its
// maximal well-formed prefix).
inline constexpr uint32_t kInvalidUtf8 = 0xFFFFFFFFu;
size_t DecodeUtf8(const unsigned char* text, size_t length, uint32_t* codePoint);

// True for a code point that XML 1.0 allows in documents.
bool IsXmlChar(uint32_t codePoint);

// Appends `text` to `out` under the rule above. `keepQuote` is the quote
// character left unescaped ('"' inside single quotes, '\'' inside double
// quotes) or 0 to escape both.
void AppendXmlEscaped(std::vector<char>& out, std::string_view text, char keepQuote);
// Appends `text` with illegal characters dropped and ill-formed UTF-8
// replaced, but without entities (comments, processing instructions).
void AppendXmlFiltered(std::vector<char>& out, std::string_view text);

// UTF-8 of wide text for XML: a high surrogate followed by a low one is
// joined into its character, other surrogates are dropped and values beyond
// U+10FFFF become U+FFFD, so a text is never lost as a whole.
std::string WideToXmlUtf8(std::wstring_view text);
// Wide text of stored UTF-8: every ill-formed sequence and every encoded
// surrogate becomes U+FFFD.
std::wstring XmlUtf8ToWide(std::string_view text);
