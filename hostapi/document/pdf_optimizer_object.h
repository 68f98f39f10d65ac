#pragma once

// CPdfOptimizerObject: the public optimiser (document slot 23), owning one
// engine optimiser over the document's engine document (not owned; the
// host keeps the document alive) with the font layer's pass, and the three
// image settings groups handed to it with every page image pass. A page
// pass parses a page that is not parsed and releases it afterwards.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_optimizer.h"
#include "pdf/model/pdf_optimizer.h"

class CEngineDocument;
class CEnginePage;

class CPdfOptimizerObject final : public CPdfRefCounted<IPdfOptimizer> {
 public:
  explicit CPdfOptimizerObject(CEngineDocument* document);

  bool RemoveUnusedObjects() override;
  void OptimizeResources(IPdfProgress* progress) override;
  void SetColorImageOptions(uint32_t resampling, uint32_t target, uint32_t threshold, uint32_t compression,
                            uint32_t quality) override;
  void SetGrayImageOptions(uint32_t resampling, uint32_t target, uint32_t threshold, uint32_t compression,
                           uint32_t quality) override;
  void SetMonoImageOptions(uint32_t resampling, uint32_t target, uint32_t threshold, uint32_t compression,
                           uint32_t quality) override;
  void OptimizePageImages(IPdfPage* page, bool onlyIfSmaller) override;
  uint32_t CountUnusedObjects() override;
  float GetMedianImageResolution() override;
  bool StripMetadata() override;
  bool RewritePageContent(IPdfPage* page, bool recurseForms) override;
  void SetUnusedSwitch(bool value) override;
  void SetTrueTypePass(bool value) override;

 private:
  ~CPdfOptimizerObject() override = default;
  // The engine optimiser after clearing the last error; null with
  // 0x80131509 when there is none.
  CPdfOptimizer* Enter();
  static ImageOptionSet Group(uint32_t resampling, uint32_t target, uint32_t threshold, uint32_t compression,
                              uint32_t quality);

  std::unique_ptr<CPdfOptimizer> optimizer_;
  ImageOptionSet color_;
  ImageOptionSet gray_;
  ImageOptionSet mono_;
  bool unusedSwitch_ = false;
};

// A new optimiser over `document`; null with 0x8007000e when it cannot be
// allocated.
IPdfOptimizer* NewPdfOptimizer(CEngineDocument* document);
