#pragma once

// CPageFlattener: the work behind page slots 44 and 45. Chooses which
// annotations (or widgets) of one page go to the engine's flattening, in
// which order, with the host's appearance source and progress, and writes
// the page content afterwards when it parsed the page itself.
//
// Annotations are followed by object number (identity for direct ones)
// rather than by the handles the host's items hold, since flattening one
// annotation also removes its pop-up and replies.

#include <cstdint>
#include <memory>

class CAnnotHandle;
class CEngineDocument;
class CEnginePage;
class CPdfiumForm;
class IPdfAppearanceSource;
class IPdfObjectCollection;
class IPdfProgress;

class CPageFlattener {
 public:
  // `widgets` picks form-field widgets instead of the other annotations.
  CPageFlattener(CEngineDocument* document, CEnginePage* page, bool widgets)
      : document_(document), page_(page), widgets_(widgets) {}

  // The slot's operation; sets the last error (0 on success, 0x80131509
  // on failure).
  bool Run(IPdfObjectCollection* items, bool targets, uint32_t mode, IPdfAppearanceSource* appearance,
           IPdfProgress* progress);

 private:
  bool FlattenListed(IPdfObjectCollection* items, uint32_t mode, IPdfProgress* progress);
  bool FlattenAllBut(IPdfObjectCollection* items, uint32_t mode, IPdfProgress* progress);
  bool FlattenOne(uint32_t mode, CAnnotHandle* annot);
  std::unique_ptr<CPdfiumForm> HostAppearance(CAnnotHandle* annot);

  CEngineDocument* document_;
  CEnginePage* page_;
  bool widgets_;
  IPdfAppearanceSource* appearance_ = nullptr;
};
