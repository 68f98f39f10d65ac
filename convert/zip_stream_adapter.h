#pragma once

#include "api/public/pdf_stream.h"
#include "writers/ooxml/zip_io.h"

// The IO through which the zip layer reads and writes a host stream. The
// archive is opened with the stream as its "name"; the adapter then holds one
// reference on it until Close or destruction.
class CZipStreamAdapter final : public minizpp::IZipIo {
 public:
  CZipStreamAdapter() = default;
  // Releases the stream still held.
  ~CZipStreamAdapter() override;
  CZipStreamAdapter(const CZipStreamAdapter&) = delete;
  CZipStreamAdapter& operator=(const CZipStreamAdapter&) = delete;

  void Destroy() override;
  // Takes a reference on the stream `name` (an IPdfStream) and releases the
  // one held before; false for null.
  bool Open(const void* name, uint32_t mode) override;
  // The stream's Read; a failure answer from the stream gives 0 with the
  // error flag set.
  size_t Read(void* buffer, size_t size) override;
  // The stream's Write; the error flag tells whether fewer bytes than asked
  // were written.
  size_t Write(const void* buffer, size_t size) override;
  // The stream's position; -1 without a stream.
  int64_t Tell() override;
  // The stream's Seek with the same origin (0 start, 1 current, 2 end); true
  // when the stream answers a position, and for a seek from the start that
  // position is the one asked for.
  bool Seek(int64_t offset, int origin) override;
  // Flushes the stream; on success releases it and answers true, else sets
  // the error flag and answers false.
  bool Close() override;
  // The error flag.
  int GetError() override;
  // Null: the archive drives the adapter through its own callbacks.
  void* GetFileFuncs() override;

 private:
  IPdfStream* stream_ = nullptr;
  bool error_ = false;
};
