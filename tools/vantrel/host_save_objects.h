#pragma once

// The host-side objects of `vantrel save`: the save settings the document
// reads, a progress sink that shows the fraction done and answers Ctrl-C,
// and a write-only stream over the staged output file.

#include <cstdint>
#include <string>

#include "api/public/pdf_progress.h"
#include "api/public/pdf_save_options.h"
#include "api/public/pdf_stream.h"
#include "tools/vantrel/host_objects.h"

// The choices of the command line. A version of 0.0 leaves the document's
// own.
class HostSaveOptions final : public HostObject<IPdfSaveOptions> {
 public:
  bool xrefStream = true;
  bool compress = true;
  bool renumber = true;
  uint32_t objectsPerStream = 100;
  uint32_t major = 0;
  uint32_t minor = 0;

  int32_t GetSettingCount() override { return 2; }
  bool UseCrossReferenceStream() override { return xrefStream; }
  bool CompressCrossReferenceStream() override { return compress; }
  bool RenumberObjects() override { return renumber; }
  uint32_t GetObjectsPerStream() override { return objectsPerStream; }
  void GetVersion(uint32_t* majorOut, uint32_t* minorOut) override;
};

// One updating "saving N%" line on standard error when `show` (a
// terminal), nothing otherwise; stops the save when Ctrl-C was pressed.
class SaveProgressLine final : public HostObject<IPdfProgress> {
 public:
  explicit SaveProgressLine(bool show) : show_(show) {}

  bool IsStopRequested() override;
  void SetRange(float, float) override {}
  void SetPosition(float position) override;
  // Clears the line if anything was shown.
  void Finish();

 private:
  bool show_;
  bool shown_ = false;
};

// A write-only stream over a file the host opens for writing (it must
// exist: the staged output). Writes go to the end; the position is the
// size written so far.
class HostOutputFileStream final : public HostObject<IPdfStream> {
 public:
  explicit HostOutputFileStream(const std::string& path);
  ~HostOutputFileStream() override;
  bool IsOpen() const { return fd_ >= 0; }
  // The error number of the first failed write or flush, 0 when none.
  int Error() const { return error_; }

  bool IsReadable() override { return false; }
  bool IsWritable() override { return fd_ >= 0; }
  bool Flush() override;
  int64_t GetSize() override { return fd_ >= 0 ? position_ : -1; }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void*, uint64_t) override { return ~uint64_t{0}; }
  int64_t Seek(int64_t, int32_t) override { return -1; }
  int64_t GetPosition() override { return fd_ >= 0 ? position_ : -1; }
  uint64_t Write(const void* buffer, uint64_t count) override;
  // Writes out what is still buffered; false after a failed write.
  bool Drain();

 private:
  bool WriteOut(const char* bytes, size_t count);

  int fd_ = -1;
  int64_t position_ = 0;
  int error_ = 0;
  // Small writes are gathered here and written out in large pieces.
  std::string pending_;
};
