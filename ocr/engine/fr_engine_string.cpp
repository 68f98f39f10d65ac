/*
 * Keeps the held text in the framework's own allocation: incoming text is copied through Alloc,
 * and Free gives it back and nulls the pointer, so a second Free does nothing. Moves and Attach
 * hand the pointer over without a copy.
 */
#include "ocr/engine/fr_engine_string.h"

#include <cwchar>
#include <limits>

#include "platform/ocr/ocr_engine.h"

CFREngineString& CFREngineString::operator=(const CFREngineString& other) {
  if (this != &other) {
    wchar_t* copy = Alloc(other.text_);
    Free();
    text_ = copy;
  }
  return *this;
}

CFREngineString& CFREngineString::operator=(CFREngineString&& other) noexcept {
  if (this != &other) {
    Free();
    text_ = other.text_;
    other.text_ = nullptr;
  }
  return *this;
}

CFREngineString& CFREngineString::operator=(const wchar_t* text) {
  Free();
  text_ = Alloc(text);
  return *this;
}

wchar_t* CFREngineString::Alloc(const wchar_t* text) { return ocr::AllocOcrString(text); }

wchar_t* CFREngineString::Concat(const wchar_t* a, const wchar_t* b) {
  size_t lengthA = a ? std::wcslen(a) : 0;
  size_t lengthB = b ? std::wcslen(b) : 0;
  // The framework takes a 32-bit length, so a longer sum is refused instead of being cut by the
  // cast.
  if (lengthA + lengthB > std::numeric_limits<uint32_t>::max()) return nullptr;
  wchar_t* joined = ocr::AllocOcrStringLen(nullptr, static_cast<uint32_t>(lengthA + lengthB));
  if (!joined) return nullptr;
  if (lengthA) std::wmemcpy(joined, a, lengthA);
  if (lengthB) std::wmemcpy(joined + lengthA, b, lengthB);
  return joined;
}

void CFREngineString::Free() {
  if (text_) ocr::FreeOcrString(text_);
  text_ = nullptr;
}

void CFREngineString::Attach(wchar_t* text) {
  // Attaching the string already held must not free it, or text_ would dangle.
  if (text == text_) return;
  Free();
  text_ = text;
}

wchar_t** CFREngineString::Out() {
  // The callee overwrites the slot, so the old string must go first or its pointer would be lost.
  Free();
  return &text_;
}
