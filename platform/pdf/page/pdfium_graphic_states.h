#pragma once

// CPdfiumGraphicStates: the five shared states a page object is drawn
// with: clip, graph (line), colour, text and general. Copying the set
// shares all five.

#include "platform/pdf/page/pdfium_clip_path.h"
#include "platform/pdf/page/pdfium_color_state.h"
#include "platform/pdf/page/pdfium_general_state.h"
#include "platform/pdf/page/pdfium_graph_state.h"
#include "platform/pdf/page/pdfium_text_state.h"

class CPdfiumGraphicStates {
 public:
  CPdfiumGraphicStates();
  CPdfiumGraphicStates(const CPdfiumGraphicStates& other);
  CPdfiumGraphicStates& operator=(const CPdfiumGraphicStates& other);
  virtual ~CPdfiumGraphicStates();

  // Makes every state a new default block (the colour state DeviceGray
  // black), sharing nothing.
  void DefaultStates();
  // Shares the five states of `other`.
  void CopyStates(const CPdfiumGraphicStates& other);

  CPdfiumClipPath clipPath;
  CPdfiumGraphState graphState;
  CPdfiumColorState colorState;
  CPdfiumTextState textState;
  CPdfiumGeneralState generalState;
};
