#pragma once

// CIteratorDocument: the reference-counted front over one iterator plug-in,
// with two faces (IDocumentIterator, IIteratorInfo) on one count. It keeps
// the plug-in's description record, its own log sink, and a pending page
// that text notes (option 104) fill and Close writes.

#include <cstdint>
#include <memory>

#include "api/pdf_ref_counted.h"
#include "writers/hwpx_iterator/iterator/document_iterator.h"
#include "writers/hwpx_iterator/iterator/iterator_plugin.h"

namespace hwpx_iterator {

class CIteratorDocument final : public CPdfRefCounted<IDocumentIterator, IIteratorInfo> {
 public:
  // Over a plug-in made by `creator`; null when it makes none or throws.
  static CIteratorDocument* Create(IteratorPluginCreator creator);
  // Over `plugin`, which the document takes over (it is destroyed when no
  // document can be made); null for a null plug-in.
  static CIteratorDocument* Create(std::unique_ptr<IIteratorPlugin> plugin, uint32_t version);

  uint32_t GetPluginVersion() override { return version_; }
  // The document's own log sink (a reference is taken; the previous sink
  // is released); null silences the log.
  void SetCallback(IIteratorLogSink* sink) override;
  IIteratorInfo* GetInfo() override;
  int32_t Open(IPdfWideString* path, uint32_t mode) override;
  CIteratorPageHolder* ReadPage(uint32_t index, IIteratorPageCallback* callback) override;
  // -1 for a null holder or a holder without a page.
  int32_t WritePage(uint32_t index, CIteratorPageHolder* page, IIteratorPageCallback* callback) override;
  void Close() override;
  int32_t SetOption(uint32_t id, uintptr_t value) override;
  IPdfWideString* GetName() override;
  IPdfWideString* GetExtension() override;
  IPdfWideString* GetFormatName() override;
  uint32_t GetCapabilities() override { return info_.capabilities; }
  uint32_t GetType() override { return info_.type; }
  int32_t GetVersionMajor() override { return static_cast<int16_t>(info_.type & 0xFFFF); }
  int32_t GetVersionMinor() override { return static_cast<int16_t>(info_.type >> 16); }

  // Passes `text` to the log sink, when one is set.
  void Log(const std::wstring& text);
  uint32_t OpenMode() const { return mode_; }
  const std::shared_ptr<CIteratorPage>& PendingPage() const { return pending_; }
  IIteratorPlugin* Plugin() { return plugin_; }

 private:
  CIteratorDocument() = default;
  ~CIteratorDocument() override;

  uint32_t version_ = 0;
  IteratorInfoRecord info_;
  IIteratorPlugin* plugin_ = nullptr;
  uint32_t mode_ = 0;
  std::shared_ptr<CIteratorPage> pending_ = std::make_shared<CIteratorPage>();
  IIteratorLogSink* sink_ = nullptr;
};

}  // namespace hwpx_iterator
