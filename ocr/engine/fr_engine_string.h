#pragma once

// CFREngineString: owner of one wide, NUL-terminated string allocated by
// the OCR engine framework; freed only through the framework.

#include <cstdint>
#include <string>

class CFREngineString {
 public:
  CFREngineString() = default;
  // Holds an engine copy of `text` (none for null).
  explicit CFREngineString(const wchar_t* text) : text_(Alloc(text)) {}
  explicit CFREngineString(const std::wstring& text) : text_(Alloc(text.c_str())) {}
  ~CFREngineString() { Free(); }
  CFREngineString(const CFREngineString& other) : text_(Alloc(other.text_)) {}
  CFREngineString& operator=(const CFREngineString& other);
  CFREngineString(CFREngineString&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
  CFREngineString& operator=(CFREngineString&& other) noexcept;
  // Frees the held string first.
  CFREngineString& operator=(const wchar_t* text);

  // A new engine copy of `text` (null for null); the holder does not change.
  static wchar_t* Alloc(const wchar_t* text);
  // A new engine string holding `a` then `b` (either may be null), or null
  // when it cannot be allocated; the caller owns it.
  static wchar_t* Concat(const wchar_t* a, const wchar_t* b);

  // Frees the held string.
  void Free();
  // Takes over an engine string (freeing the held one first).
  void Attach(wchar_t* text);
  // For out parameters: frees the held string and hands out its slot.
  wchar_t** Out();

  const wchar_t* Get() const { return text_; }
  // The text, empty without a string.
  std::wstring Text() const { return text_ ? std::wstring(text_) : std::wstring(); }
  bool Empty() const { return !text_ || !*text_; }

 private:
  wchar_t* text_ = nullptr;
};
