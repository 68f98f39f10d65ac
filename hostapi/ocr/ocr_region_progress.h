#pragma once

// COcrRegionProgress: the progress sink of one region recognition run by
// an edit step, on the caller's stack: range and positions go to the edit
// step's progress adapter, and it never asks the recognition to stop.

#include "api/public/pdf_progress.h"

class CProgressAdapter;

class COcrRegionProgress final : public IPdfProgress {
 public:
  explicit COcrRegionProgress(CProgressAdapter* context) : context_(context) {}

  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  bool IsStopRequested() override { return false; }
  void SetRange(float minimum, float maximum) override;
  void SetPosition(float position) override;

 private:
  CProgressAdapter* context_;
};
