/*
 * Converts between stored text and what XML can carry: byte strings are escaped or filtered for
 * printing, and wide strings are turned into UTF-8 and back. The printing side classifies bytes by
 * a table, copies plain runs in one piece and decodes only multi-byte sequences, which are then
 * kept, dropped or replaced. The same decoder serves the way back to wide text. Nothing here keeps
 * state between calls, and bad input is handled character by character instead of failing the
 * whole text.
 */
#include "writers/ooxml/xml_text.h"

#include <array>

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// What the escaping loop does with a byte.
enum ByteClass : uint8_t {
  // Must stay 0, as the table starts zeroed and every byte not assigned below counts as plain.
  kCopy = 0,     // printable ASCII without meaning in markup
  kMarkup = 1,   // & < > " '
  kControl = 2,  // C0 control that XML does not allow
  kMultiByte = 3,
};

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> table{};
  for (int b = 0; b < 0x20; ++b) table[b] = kControl;
  // These three are the controls XML allows, so they are put back after the loop above has marked
  // the whole range.
  table['\t'] = kCopy;
  table['\n'] = kCopy;
  table['\r'] = kCopy;
  table['&'] = kMarkup;
  table['<'] = kMarkup;
  table['>'] = kMarkup;
  table['"'] = kMarkup;
  table['\''] = kMarkup;
  for (int b = 0x80; b < 0x100; ++b) table[b] = kMultiByte;
  return table;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

void Append(std::vector<char>& out, const char* text, size_t length) {
  if (length <= 8) {
    for (size_t i = 0; i < length; ++i) out.push_back(text[i]);
  } else {
    out.insert(out.end(), text, text + length);
  }
}

void AppendEntity(std::vector<char>& out, char c) {
  switch (c) {
    case '&': Append(out, "&amp;", 5); break;
    case '<': Append(out, "&lt;", 4); break;
    case '>': Append(out, "&gt;", 4); break;
    case '"': Append(out, "&quot;", 6); break;
    // Only the five markup bytes reach this function, so what is left here is the apostrophe.
    default: Append(out, "&apos;", 6); break;
  }
}

// The shared loop; `escape` false copies markup characters unchanged.
void AppendChecked(std::vector<char>& out, std::string_view text, bool escape, char keepQuote) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    const unsigned char* run = p;
    while (p < end && kClasses[*p] == kCopy) ++p;
    if (p > run) Append(out, reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
    if (p >= end) break;
    switch (kClasses[*p]) {
      case kMarkup:
        // A keepQuote of 0 matches nothing here, because the zero byte is classed as a control;
        // both quotes are then escaped.
        if (!escape || static_cast<char>(*p) == keepQuote) {
          out.push_back(static_cast<char>(*p));
        } else {
          AppendEntity(out, static_cast<char>(*p));
        }
        ++p;
        break;
      case kControl:
        ++p;
        break;
      default: {
        uint32_t cp = 0;
        // The decoder consumes at least one byte, so the loop always advances. For E2 82 41 it
        // reports two ill-formed bytes: one U+FFFD is written and the 41 is read afresh as "A".
        size_t used = DecodeUtf8(p, static_cast<size_t>(end - p), &cp);
        if (cp == kInvalidUtf8) {
          Append(out, kReplacement, 3);
        } else if (IsXmlChar(cp)) {
          // The original bytes are copied, not encoded again. A well-formed but disallowed
          // character such as EF BF BE (U+FFFE) fails the test and is skipped whole.
          Append(out, reinterpret_cast<const char*>(p), used);
        }
        p += used;
        break;
      }
    }
  }
}

// Picks the shortest form for the value; U+20AC takes three bytes, E2 82 AC. The caller has to
// sort out surrogates and values beyond U+10FFFF first, as nothing is checked here.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsHighSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

size_t DecodeUtf8(const unsigned char* text, size_t length, uint32_t* codePoint) {
  unsigned char lead = text[0];
  if (lead < 0x80) {
    *codePoint = lead;
    return 1;
  }
  size_t trail = 0;
  uint32_t value = 0;
  // The range allowed for the second byte; certain leads narrow it below. Later bytes use the full
  // 80 to BF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    value = lead & 0x0Fu;
    // E0 80 is thus rejected at its second byte. Lead ED gets no such limit, so ED A0 80 decodes
    // to the surrogate D800 and the callers decide what becomes of it.
    if (lead == 0xE0) low = 0xA0;  // no overlong forms
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    value = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    *codePoint = kInvalidUtf8;
    return 1;
  }
  for (size_t i = 1; i <= trail; ++i) {
    if (i >= length) {
      *codePoint = kInvalidUtf8;
      // The sequence is cut off by the end of the text; the i bytes seen so far are consumed
      // together and count as one error.
      return i;
    }
    unsigned char b = text[i];
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) {
      *codePoint = kInvalidUtf8;
      // The offending byte is not consumed, since it may itself start a valid character.
      return i;
    }
    value = (value << 6) | (b & 0x3Fu);
  }
  *codePoint = value;
  return trail + 1;
}

bool IsXmlChar(uint32_t c) {
  if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
  if (c <= 0xD7FF) return true;
  if (c < 0xE000) return false;
  if (c <= 0xFFFD) return true;
  return c >= 0x10000 && c <= 0x10FFFF;
}

void AppendXmlEscaped(std::vector<char>& out, std::string_view text, char keepQuote) {
  AppendChecked(out, text, true, keepQuote);
}

void AppendXmlFiltered(std::vector<char>& out, std::string_view text) {
  AppendChecked(out, text, false, 0);
}

std::string WideToXmlUtf8(std::wstring_view text) {
  std::string out;
  // One byte per character is exact for ASCII; other text makes the string grow.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A run of ASCII, most of any markup, goes over in one piece.
    size_t run = i;
    while (run < text.size() && static_cast<uint32_t>(text[run]) < 0x80) ++run;
    if (run > i) {
      const size_t at = out.size();
      out.resize(at + (run - i));
      char* to = out.data() + at;
      for (size_t k = i; k < run; ++k) *to++ = static_cast<char>(text[k]);
      // The loop's own increment then lands on the first character after the run.
      i = run - 1;
      continue;
    }
    // Going through unsigned makes a negative wchar_t a huge value, which ends up as U+FFFD below.
    // Disallowed controls pass through here and are dropped only when the text is printed.
    auto c = static_cast<uint32_t>(text[i]);
    if (IsHighSurrogate(c) && i + 1 < text.size() &&
        IsLowSurrogate(static_cast<uint32_t>(text[i + 1]))) {
      uint32_t low = static_cast<uint32_t>(text[++i]);
      // Each surrogate carries ten bits: D83D DE00 gives 10000 + F400 + 200 = 1F600, all
      // hexadecimal. The low half was already stepped over by the ++i above.
      AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      continue;
    } else if (c > 0x10FFFF) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::wstring XmlUtf8ToWide(std::string_view text) {
  std::wstring out;
  // Enough for any input, as each decoded sequence takes at least one byte and yields one wide
  // character.
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    uint32_t cp = 0;
    p += DecodeUtf8(p, static_cast<size_t>(end - p), &cp);
    if (cp == kInvalidUtf8 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    out.push_back(static_cast<wchar_t>(cp));
  }
  return out;
}
