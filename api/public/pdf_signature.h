#pragma once

// A signature dictionary (the V of a signature field): its descriptive
// entries, its signed-data entries, and where in the loaded file its
// ByteRange and Contents values lie, so that a host can write the real
// values there. The library computes no digest and no signature value.
// Hosts call the operations by position, so the slot order below is fixed.
// Every operation first sets the last error to 0. Text setters answer false
// with 0x80004003 for a null argument; an empty text removes the entry.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_list.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// What GetModificationState answers.
enum PdfSignatureModification : uint32_t {
  kPdfSignatureUnchanged = 0,       // nothing added after the signed revision
  kPdfSignatureAllowedChanges = 1,  // only changes the signature permits
  kPdfSignatureModified = 2,        // the signed content changed
  kPdfSignatureUnknown = 3,         // cannot be told
};

class IPdfSignature : public IPdfUnknown {
 public:
  virtual IPdfWideString* GetLocation() = 0;                     // slot 5: Location
  virtual bool SetLocation(IPdfWideString* location) = 0;        // slot 6
  virtual IPdfWideString* GetReason() = 0;                       // slot 7: Reason
  virtual bool SetReason(IPdfWideString* reason) = 0;            // slot 8
  virtual IPdfWideString* GetSigningTime() = 0;                  // slot 9: M, as stored
  virtual bool SetSigningTime(IPdfWideString* time) = 0;         // slot 10
  virtual IPdfWideString* GetContactInfo() = 0;                  // slot 11: ContactInfo
  virtual bool SetContactInfo(IPdfWideString* contact) = 0;      // slot 12
  // Slot 13. The integers of the ByteRange array (a list of values); null
  // (no error) when ByteRange is not an array, as in a new placeholder.
  virtual IPdfList* GetByteRange() = 0;
  // Slot 14. Where the ByteRange value lies in the loaded file: from just
  // after the key to the next key or the dictionary's end (white space
  // included). Only whole keys of the signature dictionary itself count,
  // never text inside strings or nested dictionaries. False with
  // 0x80131509 for a document not loaded from a file, 0x80131501 when the
  // value is not found (a compressed or direct dictionary).
  virtual bool GetByteRangeSpan(uint64_t* offset, uint64_t* length) = 0;
  // Slots 15, 16. The Filter name; setting an empty one keeps it (true).
  virtual IPdfByteString* GetFilter() = 0;
  virtual bool SetFilter(IPdfByteString* filter) = 0;
  // Slots 17, 18. The SubFilter name; an empty one removes it.
  virtual IPdfByteString* GetSubFilter() = 0;
  virtual bool SetSubFilter(IPdfByteString* subFilter) = 0;
  virtual IPdfWideString* GetName() = 0;                         // slot 19: Name
  virtual bool SetName(IPdfWideString* name) = 0;                // slot 20
  // Slot 21. The integers of Changes; null (no error) when absent.
  virtual IPdfList* GetChanges() = 0;
  // Slot 22. Changes from a list of exactly three integers; 0x80004003 for
  // null, 0x80070057 for another count or a list without a cursor.
  virtual bool SetChanges(IPdfList* changes) = 0;
  // Slot 23. Where the Contents value lies, as slot 14.
  virtual bool GetContentsSpan(uint64_t* offset, uint64_t* length) = 0;
  // Slot 24. The bytes of Contents; empty when absent.
  virtual IPdfByteString* GetContents() = 0;
  // Slot 25. The certificates of Cert (a list of IPdfByteString): one for a
  // string, one per string element of an array; null (no error) when absent.
  virtual IPdfList* GetCert() = 0;
  // Slot 26. Cert as an array of the list's byte strings; 0x80004003 for
  // null, 0x80070057 for a list without a cursor or with a null item
  // (nothing is stored then).
  virtual bool SetCert(IPdfList* certificates) = 0;
  // Slot 27. A PdfSignatureModification from comparing the signed revision
  // with the document: 2 also when the signed revision cannot be opened or
  // its byte ranges miss an object (3 with 0x80131509 without a dictionary
  // or document).
  virtual uint32_t GetModificationState() = 0;
};
