#include "platform/sysbase/utf_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WideCase {
  std::wstring wide;
  std::string utf8;  // empty with ok false: the conversion must fail
  bool ok;
};

TEST(UtfCodec, WideToUtf8Table) {
  const WideCase cases[] = {
      {L"", "", true},
      {L"abc", "abc", true},
      {std::wstring(1, L'\0'), std::string(1, '\0'), true},
      {L"\u00E9", "\xC3\xA9", true},
      {L"\u20AC", "\xE2\x82\xAC", true},
      {L"\uFEFFa", "\xEF\xBB\xBF" "a", true},
      {std::wstring(1, static_cast<wchar_t>(0x10FFFF)), "\xF4\x8F\xBF\xBF", true},
      {std::wstring(1, static_cast<wchar_t>(0x1F600)), "\xF0\x9F\x98\x80", true},
      {L"ab" + std::wstring(1, static_cast<wchar_t>(0xD800)), "", false},
      {std::wstring(1, static_cast<wchar_t>(0xDFFF)), "", false},
      {std::wstring(1, static_cast<wchar_t>(0x110000)), "", false},
      {std::wstring(1, static_cast<wchar_t>(-1)), "", false},
  };
  for (const auto& c : cases) {
    std::string out = "previous";
    EXPECT_EQ(sysbase::Utf32ToUtf8(c.wide.data(), c.wide.size(), &out), c.ok);
    EXPECT_EQ(out, c.utf8);
  }
}

struct NarrowCase {
  std::string utf8;
  std::wstring wide;
  bool ok;
};

TEST(UtfCodec, Utf8ToWideTable) {
  const NarrowCase cases[] = {
      {"", L"", true},
      {"abc", L"abc", true},
      {"\xF4\x8F\xBF\xBF", std::wstring(1, static_cast<wchar_t>(0x10FFFF)), true},
      {"\xEF\xBB\xBFx", L"\uFEFFx", true},
      {"\xC3\xA9", L"\u00E9", true},
      {"ab\xC3", L"", false},             // truncated two-byte sequence
      {"\xE2\x82", L"", false},           // truncated three-byte sequence
      {"\xC0\x80", L"", false},           // overlong NUL
      {"\xC1\xBF", L"", false},           // overlong
      {"\xE0\x80\xAF", L"", false},       // overlong three-byte
      {"\xF0\x80\x80\xAF", L"", false},   // overlong four-byte
      {"\xED\xA0\x80", L"", false},       // encoded surrogate
      {"\xF4\x90\x80\x80", L"", false},   // above U+10FFFF
      {"\xF5\x80\x80\x80", L"", false},   // impossible lead
      {"\x80", L"", false},               // lone continuation
      {"a\xBF" "b", L"", false},          // stray continuation
      {"\xC3(", L"", false},              // missing continuation
  };
  for (const auto& c : cases) {
    std::wstring out = L"previous";
    EXPECT_EQ(sysbase::Utf8ToUtf32(c.utf8.data(), c.utf8.size(), &out), c.ok) << c.utf8;
    EXPECT_EQ(out, c.wide) << c.utf8;
  }
}

TEST(UtfCodec, EveryScalarValueRoundTrips) {
  std::wstring all;
  for (uint32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    all.push_back(static_cast<wchar_t>(c));
  }
  std::string utf8;
  ASSERT_TRUE(sysbase::Utf32ToUtf8(all.data(), all.size(), &utf8));
  std::wstring back;
  ASSERT_TRUE(sysbase::Utf8ToUtf32(utf8.data(), utf8.size(), &back));
  EXPECT_EQ(back, all);
}

}  // namespace
