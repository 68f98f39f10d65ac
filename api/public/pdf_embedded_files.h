#pragma once

// The attachments of a document (IPdfDocument slot 16): the "EmbeddedFiles"
// name tree as an indexed and named list, the file specifications it holds
// and the embedded-file streams behind them. Hosts call the operations by
// position, so the slot order is fixed. Every operation sets the calling
// thread's last error, 0 on success. Header-only: hosts include it.

#include <cstdint>

#include "pdf_stream.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// The stream behind a file specification's EF F entry, with its Params.
// Getters of an absent value give the default named in the comment.
class IPdfEmbeddedFile : public IPdfUnknown {
 public:
  virtual uint32_t GetObjectNumber() = 0;  // slot 5
  // Slot 6. The decoded data as a new read-only stream.
  virtual IPdfStream* GetData() = 0;
  // Slot 7. Replaces the data with the Flate-compressed bytes of `stream`
  // (read from its position); false with 0x80004003 for null, 0x80070057
  // when it is not readable, 0x80131501 when nothing or too little could be
  // read (the stream is then unchanged).
  virtual bool SetData(IPdfStream* stream) = 0;
  virtual uint32_t GetDataLength() = 0;                  // slot 8, "DL"; 0xFFFFFFFF absent
  virtual bool SetDataLength(uint32_t length) = 0;       // slot 9; 0xFFFFFFFF removes
  virtual IPdfByteString* GetSubtype() = 0;              // slot 10, MIME type
  virtual bool SetSubtype(IPdfByteString* subtype) = 0;  // slot 11; empty removes
  virtual uint32_t GetSize() = 0;                        // slot 12, Params "Size"; 0xFFFFFFFF absent
  virtual bool SetSize(uint32_t size) = 0;               // slot 13; 0xFFFFFFFF removes
  // Slots 14 to 19. Params dates and checksum as stored; an empty value
  // removes the entry (and an emptied Params); null: 0x80004003.
  virtual IPdfWideString* GetCreationDate() = 0;
  virtual bool SetCreationDate(IPdfWideString* date) = 0;
  virtual IPdfWideString* GetModDate() = 0;
  virtual bool SetModDate(IPdfWideString* date) = 0;
  virtual IPdfByteString* GetCheckSum() = 0;
  virtual bool SetCheckSum(IPdfByteString* checkSum) = 0;
  // Slots 20 to 23. Params Mac Subtype and Creator; 0 absent, 0 removes.
  virtual uint32_t GetMacSubtype() = 0;
  virtual bool SetMacSubtype(uint32_t subtype) = 0;
  virtual uint32_t GetMacCreator() = 0;
  virtual bool SetMacCreator(uint32_t creator) = 0;
  // Slot 24. The decoded Mac resource fork as a new stream; null (no error)
  // when absent.
  virtual IPdfStream* GetResourceFork() = 0;
  // Slot 25. Stores the bytes read from `stream` as the resource fork, an
  // indirect stream under Params Mac ResFork; 0x80004003 for null,
  // 0x80070057 when not readable.
  virtual bool SetResourceFork(IPdfStream* stream) = 0;
};

// A file specification: a dictionary, or a plain string naming a file.
// Operations marked "dictionary only" fail with 0x80131501 on the string
// kind.
class IPdfFileSpec : public IPdfUnknown {
 public:
  // Slot 5. Object number of the dictionary (0 when direct); dictionary
  // only.
  virtual uint32_t GetObjectNumber() = 0;
  // Slots 6 to 9. "F" and "UF" (the string itself on the string kind); an
  // empty text removes the entry; null: 0x80004003.
  virtual IPdfWideString* GetFileName() = 0;
  virtual bool SetFileName(IPdfWideString* name) = 0;
  virtual IPdfWideString* GetUnicodeFileName() = 0;
  virtual bool SetUnicodeFileName(IPdfWideString* name) = 0;
  // Slots 10 to 15. "DOS", "Mac" and "Unix" bytes; empty removes; null:
  // 0x80004003; dictionary only.
  virtual IPdfByteString* GetDosFileName() = 0;
  virtual bool SetDosFileName(IPdfByteString* name) = 0;
  virtual IPdfByteString* GetMacFileName() = 0;
  virtual bool SetMacFileName(IPdfByteString* name) = 0;
  virtual IPdfByteString* GetUnixFileName() = 0;
  virtual bool SetUnixFileName(IPdfByteString* name) = 0;
  // Slot 16. The two 16-byte identifiers of "ID"; false with 0x80131501
  // when absent or malformed.
  virtual bool GetFileID(uint8_t* first, uint8_t* second) = 0;
  virtual bool SetFileID(const uint8_t* first, const uint8_t* second) = 0;  // slot 17
  virtual bool RemoveFileID() = 0;                                          // slot 18
  // Slot 19. True when "V" is true; otherwise false with 0x80131501.
  virtual bool GetVolatile() = 0;
  virtual bool SetVolatile(bool isVolatile) = 0;                  // slot 20
  virtual IPdfWideString* GetDescription() = 0;                   // slot 21
  virtual bool SetDescription(IPdfWideString* description) = 0;  // slot 22
  // Slot 23. The stream under EF F; null with no error when missing.
  virtual IPdfEmbeddedFile* GetEmbeddedFile() = 0;
  // Slot 24. A new empty indirect stream stored as EF F, replacing EF.
  virtual IPdfEmbeddedFile* CreateEmbeddedFile() = 0;
};

// The document's "EmbeddedFiles" name tree, indexed in the code-unit order
// of the names. Operations on an object without a tree fail with
// 0x80131509; bad indexes and unknown names with 0x80070057.
class IPdfEmbeddedFiles : public IPdfUnknown {
 public:
  // Slot 5. Enters `spec` (the library's own, dictionary kind) under
  // `name`, replacing an entry of that name; the tree is made when absent.
  virtual bool Add(IPdfWideString* name, IPdfFileSpec* spec) = 0;
  virtual uint32_t GetCount() = 0;                               // slot 6
  virtual bool RemoveAll() = 0;                                  // slot 7
  virtual IPdfWideString* GetName(int32_t index) = 0;            // slot 8
  virtual IPdfFileSpec* GetFileSpecAt(int32_t index) = 0;        // slot 9
  virtual IPdfFileSpec* GetFileSpec(IPdfWideString* name) = 0;   // slot 10
  virtual bool SetFileSpec(IPdfWideString* name, IPdfFileSpec* spec) = 0;  // slot 11
  // Slot 12. Moves an entry to a new name, replacing an entry of that name.
  virtual bool Rename(IPdfWideString* oldName, IPdfWideString* newName) = 0;
  virtual bool RemoveAt(int32_t index) = 0;  // slot 13
  // Slot 14. False with no error for a name that is not listed.
  virtual bool Remove(IPdfWideString* name) = 0;
};
