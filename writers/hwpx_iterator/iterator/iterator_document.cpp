/*
 * Forwards open, page and option calls to one plug-in, which the document owns until its
 * destructor. Text notes take another path: SetOption gathers them on a pending page, and Close
 * flushes that page before it closes the plug-in. The mode kept from a successful Open tells Close
 * whether the document was being written. The name, type and capability getters answer from info_,
 * which stays blank until GetInfo has run.
 */
#include "writers/hwpx_iterator/iterator/iterator_document.h"

#include <exception>
#include <new>
#include <string>

#include "api/utf8_conversion.h"
#include "writers/hwpx_iterator/iterator/hwpx_iterator_plugin.h"
#include "writers/hwpx_iterator/iterator/text_notes.h"

namespace hwpx_iterator {

namespace {

// The wide string objects the name getters hand out.
class CIteratorNameText final : public CPdfRefCounted<IPdfWideString> {
 public:
  explicit CIteratorNameText(const wchar_t* text) : text_(text) {}
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  ~CIteratorNameText() override = default;
  std::wstring text_;
};

IPdfWideString* NewText(const wchar_t* text) { return new (std::nothrow) CIteratorNameText(text); }

}  // namespace

CIteratorDocument* CIteratorDocument::Create(IteratorPluginCreator creator) {
  CIteratorDocument* document = nullptr;
  try {
    document = new CIteratorDocument();
    IIteratorPlugin* plugin = nullptr;
    uint32_t version = 0;
    if (creator && creator(&plugin, &version) == 0) {
      document->plugin_ = plugin;
      document->version_ = version;
    } else if (plugin) {
      // A creator that reports failure may still have stored a plug-in; the document has not taken
      // it over, so it is destroyed here.
      plugin->Destroy();
    }
    if (!document->plugin_) {
      document->Log(L"create document failed.");
      document->Release();
      return nullptr;
    }
    return document;
  } catch (...) {
    if (document) document->Release();
    return nullptr;
  }
}

CIteratorDocument* CIteratorDocument::Create(std::unique_ptr<IIteratorPlugin> plugin, uint32_t version) {
  if (!plugin) return nullptr;
  CIteratorDocument* document = nullptr;
  try {
    document = new CIteratorDocument();
  } catch (...) {
    // The unique_ptr would only delete the plug-in, while Destroy closes it first, so ownership is
    // let go before the call.
    plugin.release()->Destroy();
    return nullptr;
  }
  document->plugin_ = plugin.release();
  document->version_ = version;
  return document;
}

CIteratorDocument::~CIteratorDocument() {
  // Notes still pending are dropped here, not written; Close must run first to keep them.
  pending_.reset();
  if (plugin_) plugin_->Destroy();
  plugin_ = nullptr;
  if (sink_) sink_->Release();
}

void CIteratorDocument::SetCallback(IIteratorLogSink* sink) {
  // The new sink gains its reference before the old one loses its own, so setting the same sink
  // again cannot free it in between.
  if (sink) sink->AddRef();
  IIteratorLogSink* previous = sink_;
  sink_ = sink;
  if (previous) previous->Release();
}

void CIteratorDocument::Log(const std::wstring& text) {
  if (sink_) sink_->Log(text.c_str(), text.size());
}

IIteratorInfo* CIteratorDocument::GetInfo() {
  if (plugin_) plugin_->GetInfo(info_);
  // The returned interface is this same object, so the caller gets a counted reference and must
  // release it.
  AddRef();
  return this;
}

int32_t CIteratorDocument::Open(IPdfWideString* path, uint32_t mode) {
  std::wstring text;
  if (path && path->GetString()) text.assign(path->GetString(), path->GetLength());
  int32_t result = plugin_->Open(text, mode);
  // A failed Open leaves the earlier mode in place, and with it the write flag that Close tests.
  if (result >= 0) mode_ = mode;
  return result;
}

CIteratorPageHolder* CIteratorDocument::ReadPage(uint32_t index, IIteratorPageCallback* callback) {
  auto* holder = new (std::nothrow) CIteratorPageHolder();
  if (!holder) return nullptr;
  IteratorResultFunction report(callback);
  plugin_->ReadPage(index, holder->page, report);
  return holder;
}

int32_t CIteratorDocument::WritePage(uint32_t index, CIteratorPageHolder* page, IIteratorPageCallback* callback) {
  if (!page || !page->page) return -1;
  IteratorResultFunction report(callback);
  return plugin_->WritePage(index, page->page, report);
}

void CIteratorDocument::Close() {
  // The flush needs the plug-in still open and mode_ not yet cleared, so it comes first.
  FlushPendingPage(pending_, *plugin_, (mode_ & kIteratorWrite) != 0);
  plugin_->Close();
  mode_ = 0;
  // A fresh page keeps these notes out of the next document opened through this object.
  pending_ = std::make_shared<CIteratorPage>();
}

int32_t CIteratorDocument::SetOption(uint32_t id, uintptr_t value) {
  // For option 104 the value is a pointer to a note, and the plug-in never sees the call.
  if (id == 104) return AddTextNote(*pending_, reinterpret_cast<const HwpxTextNote*>(value));
  return plugin_->SetOption(id, value);
}

IPdfWideString* CIteratorDocument::GetName() { return NewText(info_.name); }
IPdfWideString* CIteratorDocument::GetExtension() { return NewText(info_.extension); }
IPdfWideString* CIteratorDocument::GetFormatName() { return NewText(info_.formatName); }

IDocumentIterator* CreateHwpxDocumentIterator() {
  return CIteratorDocument::Create(&CreateHwpxIteratorPlugin);
}

}  // namespace hwpx_iterator
