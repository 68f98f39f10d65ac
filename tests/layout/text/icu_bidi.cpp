/*
 * Reorders and normalizes wide strings through ICU, giving tests a reference to compare with.
 * Visual and Logical share one routine and differ only in the reordering mode. Text is converted
 * to UTF-16 on the way in, and reordered text returns as one wchar_t per code point.
 */
#include "tests/layout/text/icu_bidi.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/ubidi.h>
#include <unicode/unistr.h>

namespace text_fixture {

namespace {

std::wstring FromUtf16(const icu::UnicodeString& s) {
  std::wstring out;
  for (int32_t i = 0; i < s.length();) {
    const UChar32 c = s.char32At(i);
    out.push_back(static_cast<wchar_t>(c));
    // A character above U+FFFF fills two units: U+1F0A1 moves i by 2. A step of 1 would read its
    // second half as another character.
    i += U16_LENGTH(c);
  }
  return out;
}

icu::UnicodeString ToUtf16(const std::wstring& s) {
  icu::UnicodeString out;
  for (wchar_t c : s) out.append(static_cast<UChar32>(c));
  return out;
}

// `text` reordered right to left by ICU, inverting the reordering when
// `inverse` is set.
std::wstring Reordered(const std::wstring& text, bool inverse) {
  const icu::UnicodeString utf16 = ToUtf16(text);
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_open();
  // Has to come before ubidi_setPara, which works out the levels according to the mode.
  if (inverse) ubidi_setReorderingMode(bidi, UBIDI_REORDER_INVERSE_LIKE_DIRECT);
  ubidi_setPara(bidi, utf16.getBuffer(), utf16.length(), UBIDI_RTL, nullptr, &status);
  UChar out[1024];
  const int32_t length = ubidi_writeReordered(bidi, out, 1024, 0, &status);
  ubidi_close(bidi);
  EXPECT_TRUE(U_SUCCESS(status));
  return FromUtf16(icu::UnicodeString(out, length));
}

}  // namespace

std::wstring Visual(const std::wstring& logical) { return Reordered(logical, false); }

std::wstring Logical(const std::wstring& visual) { return Reordered(visual, true); }

std::string Nfkc(const std::wstring& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  std::string out;
  nfkc->normalize(ToUtf16(text), status).toUTF8String(out);
  return out;
}

}  // namespace text_fixture
