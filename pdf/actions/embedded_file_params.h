#pragma once

// CEmbeddedFileParams: the engine record of an embedded file stream (the
// stream under F in a file specification's EF), which it points at and
// never owns. Subtype and DL live in the stream's dictionary; Size, the
// dates and CheckSum in its Params dictionary, and the Mac OS values in
// Params' Mac dictionary. Params exists only while it holds an entry, and
// Mac likewise inside it: a setter that stores makes them, one that removes
// drops them once emptied. Integer getters resolve references and read a
// number or a boolean; missing dictionaries or keys give the absent values.
// A record over a stream without a dictionary reads absent values and
// changes nothing.

#include <cstdint>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumDictionary;
class CPdfiumStream;

class CEmbeddedFileParams {
 public:
  explicit CEmbeddedFileParams(CPdfiumStream* stream) : stream_(stream) {}

  CPdfiumStream* GetStream() const { return stream_; }

  // The number of stored (encoded) bytes, capped at 0xFFFFFFFF.
  uint32_t GetRawSize() const;

  // DL; -1 when absent, and -1 removes it.
  int32_t GetDataLength() const;
  void SetDataLength(int32_t length);
  // Subtype (the MIME type) as the name's bytes; null or empty removes.
  CPdfiumByteString GetSubtype() const;
  void SetSubtype(const CPdfiumByteString* subtype);

  // Params Size; -1 when absent, and -1 removes it.
  int32_t GetSize() const;
  void SetSize(int32_t size);
  // Params CreationDate and ModDate (PDF date texts), decoded; null or
  // empty removes.
  CPdfiumWideString GetCreationDate() const;
  void SetCreationDate(const CPdfiumWideString* date);
  CPdfiumWideString GetModDate() const;
  void SetModDate(const CPdfiumWideString* date);
  // Params CheckSum as stored bytes (neither computed nor verified here);
  // null or empty removes.
  CPdfiumByteString GetCheckSum() const;
  void SetCheckSum(const CPdfiumByteString* checkSum);

  // Params Mac Subtype and Creator; 0 when absent, and 0 removes.
  int32_t GetMacSubtype() const;
  void SetMacSubtype(int32_t subtype);
  int32_t GetMacCreator() const;
  void SetMacCreator(int32_t creator);
  // Params Mac ResFork; null when absent. The setter stores the given
  // direct stream; null removes.
  CPdfiumStream* GetResourceFork() const;
  void SetResourceFork(CPdfiumStream* fork);

 private:
  CPdfiumDictionary* Dict() const;
  CPdfiumDictionary* Params() const;
  CPdfiumDictionary* Mac() const;
  // Params, made when missing; null without a stream dictionary.
  CPdfiumDictionary* MakeParams();
  CPdfiumDictionary* MakeMac();
  // Removes `key` from Params (from Mac when `inMac`), then the emptied
  // Mac and Params.
  void RemoveParam(const char* key, bool inMac);

  CPdfiumStream* stream_;
};
