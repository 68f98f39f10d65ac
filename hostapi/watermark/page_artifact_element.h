#pragma once

// CPageArtifactElement: one kind of page artefact (background, Bates
// numbering, header/footer, watermark) in one open document. It finds the
// artefacts of its kind on the pages, groups equal settings into content
// objects with the pages they were found on, turns contents into settings
// records and back, and rebuilds a stamp's source from its form.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_watermark_source.h"
#include "hostapi/watermark/page_memory.h"
#include "pdf/watermark/settings/element_settings.h"

class CEngineDocument;
class CFontSubstitution;
class IFontInfo;
class IPdfFontObject;

// The element kinds GetKind answers.
enum PageArtifactKind : uint32_t {
  kBackgroundElement = 0,
  kBatesElement = 1,
  kHeaderFooterElement = 2,
  kWatermarkElement = 4,
};

// Fonts found for a text, by font name and style.
struct ElementFontKey {
  std::wstring name;
  bool bold = false;
  bool italic = false;
  bool operator==(const ElementFontKey& other) const = default;
};

struct ElementFontKeyHash {
  size_t operator()(const ElementFontKey& key) const {
    return std::hash<std::wstring>()(key.name) ^ (key.bold ? 0x9E3779B9u : 0u) ^ (key.italic ? 0x7F4A7C15u : 0u);
  }
};

class CPageArtifactElement : public CPdfRefCounted<IPdfUnknown> {
 public:
  CPageArtifactElement(const CPageArtifactElement&) = delete;
  CPageArtifactElement& operator=(const CPageArtifactElement&) = delete;

  virtual uint32_t GetKind() = 0;
  // Empties the element, then scans the whole document.
  virtual bool Load(IPdfProgress* progress);
  // Collects the page's artefacts of this kind; a page is scanned once
  // until the next Load. False for null or a page without an object number.
  virtual bool LoadFromPage(IPdfPage* page);
  virtual bool IsOwnArtifact(IPdfPageObjectMain* object) = 0;
  // Scans every page not scanned before; false without a document or pages.
  virtual bool LoadFromDocument(IPdfProgress* progress);
  // A new settings record of the content (the caller destroys it), or null
  // for a content of another type.
  virtual CElementSettings* MakeSettings(IPdfArtifactContent* content) = 0;
  // A new content (count 1) of the record, or null for a record of the
  // other record kind.
  virtual IPdfArtifactContent* MakeContent(const CElementSettings* settings) = 0;
  IPdfDocument* GetDocument() const { return document_; }
  // The fonts kept loaded while the element's runs over the pages release
  // them one after the other.
  HeldPageFonts* GetHeldPageFonts() { return &heldFonts_; }
  bool ContainsContent(IPdfArtifactContent* content);
  bool ContainsSettings(const CElementSettings* settings) const;
  bool AcceptsContent(IPdfArtifactContent* content);
  // The element's own list; the element holds one reference on each item.
  std::vector<IPdfArtifactContent*>& GetContents() { return contents_; }
  std::vector<IPdfArtifactContent*>& GetContentList() { return contents_; }
  bool AddContent(IPdfArtifactContent* content);
  bool RemoveContent(IPdfArtifactContent* content);
  // The stored settings of a form page object, with its source rebuilt;
  // null when the object carries none this element reads.
  CElementSettings* ReadSettings(IPdfPageObjectMain* object);
  // The watermark source a stamp's form draws, or null; sets the record's
  // hasSourceObject for form and image sources.
  IPdfWatermarkSource* MakeSource(IPdfFormXObject* form, CElementSettings* settings);
  bool HasArtifactOnPage(int64_t) { return false; }
  // A new record from a stored settings document, or null.
  virtual CElementSettings* ParseSettings(const std::string& text) = 0;

  // The font of `name` and style that shows `text` in the document, as a
  // public font object, or null; found fonts are kept for the element's
  // life.
  IPdfFontObject* FindFontForText(const std::wstring& name, bool bold, bool italic, const std::wstring& text);

 protected:
  explicit CPageArtifactElement(IPdfDocument* document);
  ~CPageArtifactElement() override;

  void Reset();

 private:
  IPdfArtifactContent* CollectSettings(const CElementSettings* settings, IPdfPage* page);
  bool AttachSource(IPdfPageObjectMain* object, CElementSettings* settings, IPdfArtifactContent* content);
  void AddPageToContent(IPdfArtifactContent* content, IPdfPage* page);
  bool MarkPageScanned(IPdfPage* page);
  IPdfWatermarkSource* MakeTextSource(const CElementSettings* settings, const std::wstring& text);
  IPdfWatermarkSource* MakeFormSource(IPdfFormXObject* form);

  std::vector<IPdfArtifactContent*> contents_;
  IPdfDocument* document_;
  std::set<uint32_t> scannedPages_;
  HeldPageFonts heldFonts_;
  std::vector<CElementSettings*> knownSettings_;
  std::unordered_map<ElementFontKey, std::shared_ptr<IFontInfo>, ElementFontKeyHash> fontCache_;
  // The source identity of the record each found content was made from, so
  // that a later artefact drawing the same form or image on another page
  // compares equal to it.
  std::map<const IPdfArtifactContent*, const void*> contentSources_;
};

// The document's font matcher for placing artefacts (match flags 1338);
// empty for a null document.
std::shared_ptr<CFontSubstitution> GetWatermarkFontSubstitution(CEngineDocument* document);

// Content-list operations of the document collections.
void RemoveEqualContent(IPdfArtifactContent* content, std::vector<IPdfArtifactContent*>* list);
void AddContentIfNew(IPdfArtifactContent* content, std::vector<IPdfArtifactContent*>* list);
