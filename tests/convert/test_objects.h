#pragma once

// Host-side objects for the conversion tests: a wide string argument and an
// error sink that records what it is told. Neither deletes itself; the test
// owns them and reads their reference counts.

#include <cstdint>
#include <string>
#include <vector>

#include "api/public/converter.h"
#include "api/public/pdf_string.h"

namespace vantrel::testing {

class TestWideString : public IPdfWideString {
 public:
  explicit TestWideString(std::wstring text, uint32_t length = UINT32_MAX - 1)
      : text_(std::move(text)),
        length_(length == UINT32_MAX - 1 ? static_cast<uint32_t>(text_.size()) : length) {}
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++refs; }
  int64_t Release() override { return --refs; }
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return length_; }

  int64_t refs = 1;

 private:
  std::wstring text_;
  uint32_t length_;
};

// Wide text of a UTF-8 path, for the path arguments of the tests.
inline TestWideString WidePath(const std::string& path) {
  return TestWideString(std::wstring(path.begin(), path.end()));
}

class RecordingErrorSink : public IConvertErrorSink {
 public:
  struct Report {
    uint32_t code;
    std::wstring text;
    int64_t textRefsDuringCall;
  };
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++refs; }
  int64_t Release() override { return --refs; }
  bool OnError(IPdfWideString* text, uint32_t code) override {
    int64_t count = text->AddRef() - 1;
    reports.push_back({code, std::wstring(text->GetString(), text->GetLength()), count});
    kept.push_back(text);  // kept with the reference just added
    return true;
  }
  ~RecordingErrorSink() override {
    for (IPdfWideString* text : kept) text->Release();
  }

  // The codes reported, in order.
  std::vector<uint32_t> Codes() const {
    std::vector<uint32_t> codes;
    for (const Report& report : reports) codes.push_back(report.code);
    return codes;
  }

  int64_t refs = 1;
  std::vector<Report> reports;
  std::vector<IPdfWideString*> kept;
};

}  // namespace vantrel::testing
