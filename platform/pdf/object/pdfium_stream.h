#pragma once

// CPdfiumStream: a PDF stream (kind 7): a dictionary and data. The data
// comes from one of three places:
//   - a byte range of a file (reader, offset, size), as the parser found
//     it; the reader belongs to the document, and the bytes are decrypted
//     through the stream's decryptor when they are read;
//   - a buffer the stream holds (shared with its clones, never changed);
//   - a reader the stream owns, read whenever the data is needed (so
//     data given by a host is read when the document is written).
//
// Decoding goes through a process-wide hook that the codec layer installs
// (SetDecoder); without it only unfiltered data can be decoded.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"

class CPdfiumStream;

// Turns the stored bytes of a stream read from a file into its plain bytes
// (the security layer implements it).
class IPdfiumStreamDecryptor {
 public:
  virtual ~IPdfiumStreamDecryptor() = default;
  // Decrypts `size` bytes of `stream`, stored under object `objNum` and
  // generation `genNum`, into *out; false on failure.
  virtual bool DecryptStream(const CPdfiumStream& stream, uint32_t objNum, uint32_t genNum, const uint8_t* data,
                             size_t size, std::vector<uint8_t>* out) const = 0;
};

// Where a stream's data lives.
enum class PdfiumStreamDataKind {
  kNone,    // no data yet (reads as empty)
  kFile,    // a byte range of a file
  kMemory,  // a buffer held by the stream
  kReader,  // a reader owned by the stream
};

class CPdfiumStream final : public CPdfiumObject {
 public:
  // Decodes the filters of `stream` into *out, refusing results above
  // `limit` bytes; false on failure.
  using Decoder = bool (*)(const CPdfiumStream& stream, size_t limit, std::vector<uint8_t>* out);
  // Installs (or with null removes) the decoder used by GetDecodedData.
  static void SetDecoder(Decoder decoder);
  static Decoder GetDecoder();

  // A stream with `dict` (a new empty dictionary when null) and no data.
  explicit CPdfiumStream(std::unique_ptr<CPdfiumDictionary> dict = nullptr);
  ~CPdfiumStream() override;

  // The stream's dictionary; never null.
  CPdfiumDictionary* GetDict() const { return dict_.get(); }
  // Replaces the dictionary (a new empty one for null), marking the root
  // modified.
  void SetDict(std::unique_ptr<CPdfiumDictionary> dict);

  PdfiumStreamDataKind GetDataKind() const { return kind_; }
  // True when the dictionary names a filter.
  bool HasFilter() const;

  // Data from `size` bytes of `reader` at `offset`, decrypted through
  // `decryptor` (may be null) with the numbers it was stored under. The
  // reader is not owned and must outlive the stream's reads. Set by the
  // parser; the modified flag is not touched.
  void InitFileData(IPdfiumFileRead* reader, int64_t offset, int64_t size,
                    const IPdfiumStreamDecryptor* decryptor = nullptr, uint32_t cryptObjNum = 0,
                    uint32_t cryptGenNum = 0);
  // Data held in memory, as parsed from a memory block. Set by the parser;
  // neither the dictionary nor the modified flag is touched.
  void InitMemoryData(std::vector<uint8_t> data);
  // Replaces the data with a copy of `size` bytes. Unless `compressed`,
  // the data counts as unfiltered and Filter and DecodeParms are removed.
  // Length becomes the size; the root is marked modified.
  void SetData(const uint8_t* data, size_t size, bool compressed);
  void SetData(std::vector<uint8_t> data, bool compressed);
  // Replaces the data with the bytes of `reader`, read when needed; the
  // stream owns the reader. The data counts as unfiltered (Filter and
  // DecodeParms are removed); Length becomes the reader's size.
  void SetDataFromReader(PdfiumFileReadPtr reader);

  // The size of the stored data (before decryption and decoding).
  int64_t GetRawSize() const;
  // The stored bytes, decrypted; false when they cannot be read.
  bool GetRawData(std::vector<uint8_t>* out) const;
  // The data with its filters decoded, at most `limit` bytes (see
  // SetDecoder); false when it cannot be read or decoded, or is larger.
  bool GetDecodedData(size_t limit, std::vector<uint8_t>* out) const;

  // The file range, for kFile data (null reader otherwise).
  IPdfiumFileRead* GetFileReader() const { return kind_ == PdfiumStreamDataKind::kFile ? reader_ : nullptr; }
  int64_t GetFileOffset() const { return offset_; }

  std::unique_ptr<CPdfiumObject> Clone() const override;

  // A number unique to this stream's present content within the process:
  // drawn from one counter when the stream is made and again whenever its
  // data or its dictionary changes, so two different contents (or two
  // streams made at the same address) never share one.
  uint64_t GetContentStamp() const { return stamp_; }

 private:
  friend class CPdfiumObject;
  void RenewContentStamp();
  void SetLengthAndFilters(int64_t length, bool keepFilters);
  void ClearData();

  std::unique_ptr<CPdfiumDictionary> dict_;
  PdfiumStreamDataKind kind_ = PdfiumStreamDataKind::kNone;
  // kFile: the document's reader; kReader: the owned reader.
  IPdfiumFileRead* reader_ = nullptr;
  PdfiumFileReadPtr ownedReader_;
  int64_t offset_ = 0;
  int64_t size_ = 0;
  const IPdfiumStreamDecryptor* decryptor_ = nullptr;
  uint32_t cryptObjNum_ = 0;
  uint32_t cryptGenNum_ = 0;
  std::shared_ptr<const std::vector<uint8_t>> buffer_;
  uint64_t stamp_ = 0;
};
