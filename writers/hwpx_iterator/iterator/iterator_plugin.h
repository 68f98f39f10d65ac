#pragma once

// IIteratorPlugin: what an iterator document forwards to; its description
// record and the result function page operations report through.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/iterator/document_iterator.h"
#include "writers/hwpx_iterator/iterator/page/iterator_page.h"

namespace hwpx_iterator {

struct IteratorInfoRecord {
  wchar_t name[256] = {};
  wchar_t extension[128] = {};
  wchar_t formatName[256] = {};
  uint32_t capabilities = 0;
  uint32_t type = 0;  // read as two signed 16-bit halves, low first, for the version
};

// Wraps the caller's page callback (holding a reference on it): 784 and 832
// go to OnError, (-1, -1) to OnEvent, anything else answers true. Without
// a callback it answers true.
class IteratorResultFunction {
 public:
  explicit IteratorResultFunction(IIteratorPageCallback* callback = nullptr);
  ~IteratorResultFunction();
  IteratorResultFunction(const IteratorResultFunction&) = delete;
  IteratorResultFunction& operator=(const IteratorResultFunction&) = delete;

  bool operator()(int64_t code, int64_t detail) const;
  bool Empty() const { return callback_ == nullptr; }

 private:
  IIteratorPageCallback* callback_;
};

class IIteratorPlugin {
 public:
  virtual ~IIteratorPlugin() = default;
  virtual IteratorInfoRecord& GetInfo(IteratorInfoRecord& record) = 0;
  virtual int32_t Open(const std::wstring& path, uint32_t mode) = 0;
  // Always stores a fresh page into `page`.
  virtual int32_t ReadPage(uint32_t index, std::shared_ptr<CIteratorPage>& page,
                           const IteratorResultFunction& report) = 0;
  virtual int32_t WritePage(uint32_t index, const std::shared_ptr<CIteratorPage>& page,
                            const IteratorResultFunction& report) = 0;
  virtual void Close() = 0;
  virtual int32_t SetOption(uint32_t id, uintptr_t value) = 0;
  // Close, then delete.
  virtual void Destroy() = 0;
};

// Makes a plug-in and its version; 0 on success.
using IteratorPluginCreator = int32_t (*)(IIteratorPlugin** plugin, uint32_t* version);

}  // namespace hwpx_iterator
