#pragma once

// Shared, copy-on-write text storage and the operations that the byte
// string and the wide string have in common. Copies share one block; the
// first change to a shared block copies it. The text is always followed by
// a NUL, so c_str() never needs a copy.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <string_view>

template <typename CharT, typename Derived>
class CPdfiumStringBase {
 public:
  using CharType = CharT;
  using View = std::basic_string_view<CharT>;
  static constexpr size_t npos = static_cast<size_t>(-1);

  CPdfiumStringBase() = default;
  // A NUL-terminated text; null gives the empty string.
  CPdfiumStringBase(const CharT* text) { Assign(text ? View(text) : View()); }
  // The first `length` characters of `text`; null gives the empty string.
  CPdfiumStringBase(const CharT* text, size_t length) { Assign(text ? View(text, length) : View()); }
  CPdfiumStringBase(View view) { Assign(view); }
  explicit CPdfiumStringBase(CharT ch) { Assign(View(&ch, 1)); }
  CPdfiumStringBase(const CPdfiumStringBase& other) : data_(other.data_) { Retain(data_); }
  CPdfiumStringBase(CPdfiumStringBase&& other) noexcept : data_(other.data_) { other.data_ = nullptr; }
  ~CPdfiumStringBase() { ReleaseData(data_); }

  CPdfiumStringBase& operator=(const CPdfiumStringBase& other) {
    Retain(other.data_);
    ReleaseData(data_);
    data_ = other.data_;
    return *this;
  }
  CPdfiumStringBase& operator=(CPdfiumStringBase&& other) noexcept {
    if (this != &other) {
      ReleaseData(data_);
      data_ = other.data_;
      other.data_ = nullptr;
    }
    return *this;
  }

  // Number of characters (code units).
  size_t GetLength() const { return data_ ? data_->length : 0; }
  bool IsEmpty() const { return GetLength() == 0; }
  // The characters followed by a NUL; never null.
  const CharT* c_str() const { return data_ ? data_->Chars() : EmptyChars(); }
  View AsView() const { return View(c_str(), GetLength()); }
  operator View() const { return AsView(); }
  const CharT* begin() const { return c_str(); }
  const CharT* end() const { return c_str() + GetLength(); }
  // The character at `index`; 0 when the index is out of range.
  CharT operator[](size_t index) const { return index < GetLength() ? data_->Chars()[index] : CharT(0); }
  // First and last character; 0 for the empty string.
  CharT Front() const { return (*this)[0]; }
  CharT Back() const { return IsEmpty() ? CharT(0) : data_->Chars()[GetLength() - 1]; }

  bool operator==(const CPdfiumStringBase& other) const {
    return data_ == other.data_ || AsView() == other.AsView();
  }
  bool operator==(View view) const { return AsView() == view; }
  bool operator==(const CharT* text) const { return AsView() == (text ? View(text) : View()); }
  bool operator<(const CPdfiumStringBase& other) const { return AsView() < other.AsView(); }
  // Negative, 0 or positive as this text sorts before, with or after `view`
  // (code unit by code unit).
  int Compare(View view) const {
    int r = AsView().compare(view);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
  }
  // Equality ignoring the case of ASCII letters.
  bool EqualNoCase(View view) const {
    View mine = AsView();
    if (mine.size() != view.size()) return false;
    for (size_t i = 0; i < mine.size(); ++i) {
      if (AsciiLower(mine[i]) != AsciiLower(view[i])) return false;
    }
    return true;
  }

  Derived& operator+=(View view) {
    Append(view.data(), view.size());
    return Self();
  }
  Derived& operator+=(const CharT* text) { return *this += (text ? View(text) : View()); }
  Derived& operator+=(const CPdfiumStringBase& other) { return *this += other.AsView(); }
  Derived& operator+=(CharT ch) {
    Append(&ch, 1);
    return Self();
  }
  // Appends `length` characters.
  void Append(const CharT* text, size_t length) {
    if (length == 0) return;
    size_t old = GetLength();
    if (length > MaxLength() - old) throw std::bad_alloc();
    // The source may lie inside our own block: copy it out before growing.
    if (data_ && text >= data_->Chars() && text < data_->Chars() + old) {
      Derived copy(text, length);
      Append(copy.c_str(), length);
      return;
    }
    CharT* chars = PrepareWrite(old + length, true);
    std::memcpy(chars + old, text, length * sizeof(CharT));
    SetLength(old + length);
  }

  // Position of the first `sub` at or after `start`; none when absent.
  std::optional<size_t> Find(View sub, size_t start = 0) const {
    size_t at = AsView().find(sub, start);
    return at == View::npos ? std::nullopt : std::optional<size_t>(at);
  }
  std::optional<size_t> Find(CharT ch, size_t start = 0) const { return Find(View(&ch, 1), start); }
  // Position of the last `ch`; none when absent.
  std::optional<size_t> ReverseFind(CharT ch) const {
    size_t at = AsView().rfind(ch);
    return at == View::npos ? std::nullopt : std::optional<size_t>(at);
  }
  bool Contains(View sub) const { return Find(sub).has_value(); }
  bool StartsWith(View prefix) const { return AsView().substr(0, prefix.size()) == prefix; }
  bool EndsWith(View suffix) const {
    return GetLength() >= suffix.size() && AsView().substr(GetLength() - suffix.size()) == suffix;
  }

  // Up to `count` characters from `first`; empty when `first` is past the end.
  Derived Substr(size_t first, size_t count = npos) const {
    if (first >= GetLength()) return Derived();
    if (first == 0 && count >= GetLength()) return Self();
    return Derived(AsView().substr(first, count));
  }
  Derived First(size_t count) const { return Substr(0, count); }
  Derived Last(size_t count) const {
    return count >= GetLength() ? Self() : Substr(GetLength() - count);
  }

  // Lower-cases (upper-cases) the text; see the derived class for which
  // characters change.
  void MakeLower() { MapChars([](CharT c) { return Derived::LowerChar(c); }); }
  void MakeUpper() { MapChars([](CharT c) { return Derived::UpperChar(c); }); }

  // Removes characters of `set` (white space by default) from the ends.
  void Trim() { Trim(WhiteSpace()); }
  void Trim(View set) {
    TrimRight(set);
    TrimLeft(set);
  }
  void TrimLeft() { TrimLeft(WhiteSpace()); }
  void TrimLeft(View set) {
    View v = AsView();
    size_t n = 0;
    while (n < v.size() && set.find(v[n]) != View::npos) ++n;
    if (n > 0) Delete(0, n);
  }
  void TrimRight() { TrimRight(WhiteSpace()); }
  void TrimRight(View set) {
    View v = AsView();
    size_t n = v.size();
    while (n > 0 && set.find(v[n - 1]) != View::npos) --n;
    if (n < v.size()) {
      PrepareWrite(n, true);
      SetLength(n);
    }
  }

  // Removes up to `count` characters from `index`; returns the new length.
  size_t Delete(size_t index, size_t count = 1) {
    size_t length = GetLength();
    if (index >= length || count == 0) return length;
    count = std::min(count, length - index);
    CharT* chars = PrepareWrite(length, true);
    std::memmove(chars + index, chars + index + count, (length - index - count) * sizeof(CharT));
    SetLength(length - count);
    return length - count;
  }
  // Replaces the character at `index`; nothing happens out of range.
  void SetAt(size_t index, CharT ch) {
    if (index >= GetLength()) return;
    PrepareWrite(GetLength(), true)[index] = ch;
  }
  // Inserts `ch` before `index` (at the end when past it).
  void Insert(size_t index, CharT ch) {
    size_t length = GetLength();
    index = std::min(index, length);
    if (length == MaxLength()) throw std::bad_alloc();
    CharT* chars = PrepareWrite(length + 1, true);
    std::memmove(chars + index + 1, chars + index, (length - index) * sizeof(CharT));
    chars[index] = ch;
    SetLength(length + 1);
  }
  // Replaces every `from` by `to`; returns the number of replacements.
  size_t Replace(View from, View to) {
    if (from.empty()) return 0;
    View v = AsView();
    size_t count = 0;
    Derived result;
    size_t at = 0;
    for (size_t hit = v.find(from); hit != View::npos; hit = v.find(from, at)) {
      result.Append(v.data() + at, hit - at);
      result.Append(to.data(), to.size());
      at = hit + from.size();
      ++count;
    }
    if (count == 0) return 0;
    result.Append(v.data() + at, v.size() - at);
    *this = std::move(result);
    return count;
  }
  void Clear() {
    ReleaseData(data_);
    data_ = nullptr;
  }
  // Makes room for `capacity` characters without changing the text.
  void Reserve(size_t capacity) {
    if (capacity > GetLength()) PrepareWrite(capacity, true);
  }

  // Concatenation.
  friend Derived operator+(const Derived& a, View b) { return Joined(a, b); }
  friend Derived operator+(const Derived& a, const Derived& b) { return Joined(a, b.AsView()); }
  friend Derived operator+(const Derived& a, const CharT* b) { return Joined(a, b ? View(b) : View()); }
  friend Derived operator+(const Derived& a, CharT b) { return Joined(a, View(&b, 1)); }
  friend Derived operator+(View a, const Derived& b) { return Joined(Derived(a), b.AsView()); }
  friend Derived operator+(const CharT* a, const Derived& b) { return Joined(Derived(a), b.AsView()); }

  // Hash of the characters, for unordered containers.
  size_t Hash() const { return std::hash<View>()(AsView()); }

 protected:
  static CharT AsciiLower(CharT c) { return (c >= 'A' && c <= 'Z') ? CharT(c + ('a' - 'A')) : c; }
  static CharT AsciiUpper(CharT c) { return (c >= 'a' && c <= 'z') ? CharT(c - ('a' - 'A')) : c; }

 private:
  static Derived Joined(Derived first, View second) {
    first += second;
    return first;
  }

  struct Data {
    std::atomic<uint32_t> refs{1};
    size_t length = 0;
    size_t capacity = 0;
    CharT* Chars() { return reinterpret_cast<CharT*>(this + 1); }
  };
  static_assert(sizeof(Data) % alignof(CharT) == 0);

  static const CharT* EmptyChars() {
    static const CharT kEmpty[1] = {CharT(0)};
    return kEmpty;
  }
  static View WhiteSpace() {
    static const CharT kSpaces[] = {CharT(' '), CharT('\t'), CharT('\n'), CharT('\v'), CharT('\f'),
                                    CharT('\r')};
    return View(kSpaces, 6);
  }
  static constexpr size_t MaxLength() {
    return (std::numeric_limits<size_t>::max() - sizeof(Data)) / sizeof(CharT) - 1;
  }
  static Data* NewData(size_t capacity) {
    if (capacity > MaxLength()) throw std::bad_alloc();
    void* memory = ::operator new(sizeof(Data) + (capacity + 1) * sizeof(CharT));
    Data* data = new (memory) Data;
    data->capacity = capacity;
    data->Chars()[0] = CharT(0);
    return data;
  }
  static void Retain(Data* data) {
    if (data) data->refs.fetch_add(1, std::memory_order_relaxed);
  }
  static void ReleaseData(Data* data) {
    if (data && data->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      data->~Data();
      ::operator delete(data);
    }
  }

  Derived& Self() { return static_cast<Derived&>(*this); }
  const Derived& Self() const { return static_cast<const Derived&>(*this); }

  void Assign(View view) {
    if (view.empty()) return;
    data_ = NewData(view.size());
    std::memcpy(data_->Chars(), view.data(), view.size() * sizeof(CharT));
    SetLength(view.size());
  }
  // Gives a block that this string alone owns, with room for `length`
  // characters; the old text is kept when `keep` is set.
  CharT* PrepareWrite(size_t length, bool keep) {
    if (data_ && data_->refs.load(std::memory_order_acquire) == 1 && data_->capacity >= length) {
      return data_->Chars();
    }
    size_t capacity = length;
    if (data_ && length > data_->length && length <= MaxLength() / 2) {
      // Growth by appends doubles, so repeated appends stay linear.
      capacity = std::max(length, data_->length * 2);
    }
    Data* fresh = NewData(capacity);
    if (data_ && keep) {
      size_t n = std::min(data_->length, capacity);
      std::memcpy(fresh->Chars(), data_->Chars(), n * sizeof(CharT));
      fresh->length = n;
      fresh->Chars()[n] = CharT(0);
    }
    ReleaseData(data_);
    data_ = fresh;
    return data_->Chars();
  }
  void SetLength(size_t length) {
    if (!data_) return;
    data_->length = length;
    data_->Chars()[length] = CharT(0);
  }
  template <typename F>
  void MapChars(F map) {
    size_t length = GetLength();
    for (size_t i = 0; i < length; ++i) {
      CharT mapped = map(data_->Chars()[i]);
      if (mapped != data_->Chars()[i]) PrepareWrite(length, true)[i] = mapped;
    }
  }

  Data* data_ = nullptr;
};
