#pragma once

// The document-iterator interfaces, called by slot: the iterator document
// (IDocumentIterator, with its second face IIteratorInfo sharing one
// reference count), the caller's log sink and page callback, and the page
// holder that ReadPage hands out and WritePage takes.

#include <cstdint>
#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_string.h"
#include "api/public/pdf_unknown.h"
#include "writers/hwpx_iterator/iterator/page/iterator_page.h"

namespace hwpx_iterator {

// Implemented by the caller: receives the iterator's messages.
class IIteratorLogSink : public IPdfUnknown {
 public:
  virtual void Log(const wchar_t* text, uint64_t length) = 0;  // slot 5
};

// Implemented by the caller: what a page operation reports.
class IIteratorPageCallback : public IPdfUnknown {
 public:
  virtual bool OnEvent(int64_t a, int64_t b) = 0;           // slot 5
  virtual bool OnError(int64_t code, int64_t detail) = 0;   // slot 6
};

// One page travelling between iterators; the COM base only.
class CIteratorPageHolder final : public CPdfRefCounted<IPdfUnknown> {
 public:
  CIteratorPageHolder() = default;
  std::shared_ptr<CIteratorPage> page;

 private:
  ~CIteratorPageHolder() override = default;
};

// The description of an iterator's plug-in.
class IIteratorInfo : public IPdfUnknown {
 public:
  virtual IPdfWideString* GetName() = 0;        // slot 5
  virtual IPdfWideString* GetExtension() = 0;   // slot 6
  virtual IPdfWideString* GetFormatName() = 0;  // slot 7
  virtual uint32_t GetCapabilities() = 0;       // slot 8: 1 read, 2 write
  virtual uint32_t GetType() = 0;               // slot 9
  virtual int32_t GetVersionMajor() = 0;        // slot 10
  virtual int32_t GetVersionMinor() = 0;        // slot 11
};

// Capability bits.
inline constexpr uint32_t kIteratorCanRead = 1;
inline constexpr uint32_t kIteratorCanWrite = 2;
// Open modes.
inline constexpr uint32_t kIteratorRead = 1;
inline constexpr uint32_t kIteratorWrite = 2;
// Option of a writing iterator: the value points to the CDocumentProperties
// its package carries (copied; set after Open).
inline constexpr uint32_t kIteratorOptionDocumentProperties = 9001;
// Results: nothing open or already open; the mode does not allow it.
inline constexpr int32_t kIteratorNotOpen = 784;
inline constexpr int32_t kIteratorWrongMode = 832;

class IDocumentIterator : public IPdfUnknown {
 public:
  virtual uint32_t GetPluginVersion() = 0;                                  // slot 5
  virtual void SetCallback(IIteratorLogSink* sink) = 0;                     // slot 6
  virtual IIteratorInfo* GetInfo() = 0;                                     // slot 7
  virtual int32_t Open(IPdfWideString* path, uint32_t mode) = 0;            // slot 8
  virtual CIteratorPageHolder* ReadPage(uint32_t index, IIteratorPageCallback* callback) = 0;  // slot 9
  virtual int32_t WritePage(uint32_t index, CIteratorPageHolder* page,
                            IIteratorPageCallback* callback) = 0;           // slot 10
  virtual void Close() = 0;                                                 // slot 11
  virtual int32_t SetOption(uint32_t id, uintptr_t value) = 0;              // slot 12
  virtual IPdfWideString* GetName() = 0;                                    // slot 13
  virtual IPdfWideString* GetExtension() = 0;                               // slot 14
  virtual IPdfWideString* GetFormatName() = 0;                              // slot 15
  virtual uint32_t GetCapabilities() = 0;                                   // slot 16
  virtual uint32_t GetType() = 0;                                           // slot 17
  virtual int32_t GetVersionMajor() = 0;                                    // slot 18
  virtual int32_t GetVersionMinor() = 0;                                    // slot 19
};

// A new HWPX iterator document with one reference, or null.
IDocumentIterator* CreateHwpxDocumentIterator();

}  // namespace hwpx_iterator
