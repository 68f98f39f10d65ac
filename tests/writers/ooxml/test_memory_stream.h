#pragma once

// A host stream over a byte vector for the zip tests, with switches that make
// its operations fail. It never deletes itself: the test owns it and reads
// the reference count to see what the library took and gave back.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "api/public/document_writer.h"
#include "api/public/pdf_stream.h"

namespace vantrel::testing {

class TestMemoryStream : public IPdfStream {
 public:
  TestMemoryStream() = default;
  explicit TestMemoryStream(std::vector<uint8_t> initial) : bytes(std::move(initial)) {}

  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++refs; }
  int64_t Release() override {
    ++releases;
    return --refs;
  }

  bool IsReadable() override { return true; }
  bool IsWritable() override { return true; }
  bool Flush() override {
    ++flushes;
    return !failFlush;
  }
  int64_t GetSize() override { return static_cast<int64_t>(bytes.size()); }
  bool SetSize(int64_t size) override {
    bytes.resize(static_cast<size_t>(size));
    return true;
  }
  uint64_t Read(void* buffer, uint64_t count) override {
    if (pos >= static_cast<int64_t>(bytes.size())) return 0;
    uint64_t n = std::min<uint64_t>(count, bytes.size() - static_cast<size_t>(pos));
    std::memcpy(buffer, bytes.data() + pos, n);
    pos += static_cast<int64_t>(n);
    return n;
  }
  int64_t Seek(int64_t offset, int32_t origin) override {
    ++seeks;
    if (seekAnswer) return *seekAnswer;
    int64_t base = origin == kPdfSeekStart ? 0 : origin == kPdfSeekCurrent ? pos : GetSize();
    if (origin < 0 || origin > 2 || base + offset < 0) return -1;
    pos = base + offset;
    return pos;
  }
  int64_t GetPosition() override { return pos; }
  uint64_t Write(const void* buffer, uint64_t count) override {
    ++writes;
    uint64_t n = std::min<uint64_t>(count, writeLimit);
    if (n == 0) return 0;  // nothing taken: no copy into a possibly empty buffer
    writeLimit -= n;
    if (pos + static_cast<int64_t>(n) > GetSize()) bytes.resize(static_cast<size_t>(pos) + n);
    std::memcpy(bytes.data() + pos, buffer, n);
    pos += static_cast<int64_t>(n);
    return n;
  }

  std::vector<uint8_t> bytes;
  int64_t pos = 0;
  int64_t refs = 1;
  int releases = 0;
  int flushes = 0;
  int writes = 0;
  int seeks = 0;
  bool failFlush = false;
  std::optional<int64_t> seekAnswer;   // answered by every Seek when set
  uint64_t writeLimit = UINT64_MAX;    // bytes Write accepts in all
};

// Hands out its stream with one reference per call (or nothing).
class TestStreamHolder : public IOutputStreamHolder {
 public:
  explicit TestStreamHolder(IPdfStream* stream) : stream_(stream) {}
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  IPdfStream* GetStream() override {
    if (stream_) stream_->AddRef();
    return stream_;
  }

 private:
  IPdfStream* stream_;
};

}  // namespace vantrel::testing
