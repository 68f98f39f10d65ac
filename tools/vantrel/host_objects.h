#pragma once

// The host-side objects the library calls: a wide string argument, the
// progress sink with Ctrl-C cancellation, and the error sink. Each follows
// the library's object convention with its own reference count.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "api/public/converter.h"
#include "api/public/pdf_string.h"

// UTF-8 <-> wide text on the host side (C.UTF-8 locale); empty on invalid
// input.
std::wstring HostWideFromUtf8(const std::string& text);
std::string HostUtf8FromWide(const wchar_t* text, size_t length);

// The reference count of a host object; the last Release deletes it.
template <class Interface>
class HostObject : public Interface {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++count_; }
  int64_t Release() override {
    int64_t count = --count_;
    if (count == 0) delete this;
    return count;
  }

 private:
  std::atomic<int64_t> count_{1};
};

// A wide string argument made from UTF-8 text.
class HostWideString final : public HostObject<IPdfWideString> {
 public:
  explicit HostWideString(const std::string& utf8) : text_(HostWideFromUtf8(utf8)) {}
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::wstring text_;
};

// A byte string argument (PDF dates).
class HostByteString final : public HostObject<IPdfByteString> {
 public:
  explicit HostByteString(std::string bytes) : bytes_(std::move(bytes)) {}
  const char* GetString() override { return bytes_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(bytes_.size()); }

 private:
  std::string bytes_;
};

// Shows the conversion's progress as one updating line on standard error
// when that is a terminal (nothing otherwise), and answers the cancel query
// with whether Ctrl-C was pressed.
class ProgressLine final : public HostObject<IConvertProgress> {
 public:
  // `pageCount`: the number of pages being converted (for the page shown);
  // `show`: whether the line may be shown at all.
  ProgressLine(int32_t pageCount, bool show);

  void Reserved5() override {}
  void SetRange(float minimum, float maximum) override;
  void SetPosition(float position) override;
  void Reserved8() override {}
  bool IsCancelled() override;
  // Clears the line if anything was shown.
  void Finish();

 private:
  int32_t pageCount_;
  bool show_;
  float minimum_ = 0.0f;
  float maximum_ = 100.0f;
  bool shown_ = false;
};

// Keeps every conversion error the library reports, in order, for the
// host to describe once the step has failed.
class ErrorLog final : public HostObject<IConvertErrorSink> {
 public:
  struct Entry {
    uint32_t code;
    std::string text;
  };

  bool OnError(IPdfWideString* text, uint32_t code) override;
  bool HasError() const { return !entries_.empty(); }
  size_t Count() const { return entries_.size(); }
  const Entry& At(size_t index) const { return entries_[index]; }
  uint32_t LastCode() const { return entries_.empty() ? 0 : entries_.back().code; }
  const std::string& LastText() const { return entries_.back().text; }

 private:
  std::vector<Entry> entries_;
};
