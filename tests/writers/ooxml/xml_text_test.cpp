// Wide text to UTF-8 as the writers' parts carry it: ASCII runs around
// other characters, pairs of surrogates joined, lone ones dropped, values
// above U+10FFFF replaced; checked against Python's own encoder.

#include "writers/ooxml/xml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WideToXmlUtf8, EncodesRunsAndOddCharactersAsUtf8) {
  struct Case {
    const char* what;
    std::wstring text;
    std::string utf8;
  };
  const std::wstring longAscii(300, L'a');
  const Case cases[] = {
      {"empty", L"", ""},
      {"ASCII only", L"<p class=\"x\">a&amp;b</p>", "<p class=\"x\">a&amp;b</p>"},
      {"a long ASCII run after two bytes", L"\u00e9" + longAscii, "\xc3\xa9" + std::string(300, 'a')},
      {"two, three and four bytes between ASCII", L"a\u00e9b\u20acc\U0001F600d",
       "a\xc3\xa9" "b\xe2\x82\xac" "c\xf0\x9f\x98\x80" "d"},
      {"a surrogate pair joined", std::wstring{L'x', wchar_t(0xD83D), wchar_t(0xDE00), L'y'}, "x\xf0\x9f\x98\x80y"},
      {"lone surrogates dropped", std::wstring{L'x', wchar_t(0xDC00), L'y', wchar_t(0xD800)}, "xy"},
      {"beyond U+10FFFF replaced", std::wstring{L'x', wchar_t(0x110000), L'y'}, "x\xef\xbf\xbdy"},
      {"NUL and DEL kept", std::wstring{L'a', wchar_t(0), wchar_t(0x7F)}, std::string("a\0\x7f", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(WideToXmlUtf8(c.text), c.utf8) << c.what;
}

}  // namespace
