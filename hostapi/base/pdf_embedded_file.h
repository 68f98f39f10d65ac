#pragma once

// CPdfEmbeddedFile: the public embedded-file stream, over the stream under
// a file specification's EF F (not owned) and read and written through the
// engine's CEmbeddedFileParams. The document record, when given, lets the
// resource fork be stored as an indirect stream.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_embedded_files.h"

class CEngineDocument;
class CPdfiumStream;

class CPdfEmbeddedFile final : public CPdfRefCounted<IPdfEmbeddedFile> {
 public:
  CPdfEmbeddedFile(CPdfiumStream* stream, CEngineDocument* document) : stream_(stream), document_(document) {}

  uint32_t GetObjectNumber() override;
  IPdfStream* GetData() override;
  bool SetData(IPdfStream* stream) override;
  uint32_t GetDataLength() override;
  bool SetDataLength(uint32_t length) override;
  IPdfByteString* GetSubtype() override;
  bool SetSubtype(IPdfByteString* subtype) override;
  uint32_t GetSize() override;
  bool SetSize(uint32_t size) override;
  IPdfWideString* GetCreationDate() override;
  bool SetCreationDate(IPdfWideString* date) override;
  IPdfWideString* GetModDate() override;
  bool SetModDate(IPdfWideString* date) override;
  IPdfByteString* GetCheckSum() override;
  bool SetCheckSum(IPdfByteString* checkSum) override;
  uint32_t GetMacSubtype() override;
  bool SetMacSubtype(uint32_t subtype) override;
  uint32_t GetMacCreator() override;
  bool SetMacCreator(uint32_t creator) override;
  IPdfStream* GetResourceFork() override;
  bool SetResourceFork(IPdfStream* stream) override;

 private:
  ~CPdfEmbeddedFile() override = default;

  bool SetDate(IPdfWideString* date, bool creation);

  CPdfiumStream* stream_;
  CEngineDocument* document_;
};

// A new object over `stream`; null with 0x8007000e when it cannot be
// allocated.
CPdfEmbeddedFile* NewEmbeddedFileObject(CPdfiumStream* stream, CEngineDocument* document);

// Reads `stream`'s bytes from its position up to its size into `out`: false
// with 0x80070057 for an unreadable stream or a size beyond the library's
// limit, 0x8007000e when memory runs out. `*complete` tells whether the
// whole size was read.
bool ReadHostStream(IPdfStream* stream, std::vector<uint8_t>* out, bool* complete);
