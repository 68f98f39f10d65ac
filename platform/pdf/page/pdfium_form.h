#pragma once

// CPdfiumForm: the content of a form XObject (also a tiling pattern's
// cell or a Type 3 glyph procedure): the stream, its resources (with the
// drawing content's and the page's behind them for lookups), its BBox,
// Matrix and transparency group, and its page objects once parsed. A form
// can be made over a bare stream that no document holds.

#include <memory>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_content_parser.h"
#include "platform/pdf/page/pdfium_page_objects.h"

class CPdfiumGraphicStates;

class CPdfiumForm : public CPdfiumPageObjects {
 public:
  // A form over `stream` of `document` (either may be null; a null stream
  // gives a form with no content). `parentResources` are those of the
  // content that draws the form.
  CPdfiumForm(CPdfiumDocument* document, CPdfiumDictionary* pageResources, CPdfiumStream* stream,
              CPdfiumDictionary* parentResources = nullptr);
  ~CPdfiumForm() override;

  CPdfiumStream* GetStream() const override { return stream_; }
  // The form's Matrix (identity when absent).
  CPdfiumMatrix GetFormMatrix() const;

  // Parses the content with default states and the identity matrix, as a
  // top-level content of its own. Nothing when it is parsed already.
  void ParseContent();
  // Parses the content inside another parse: `states` are those in force
  // where the form is drawn (null: defaults; the clip is not inherited,
  // it stays with the form object), `context` carries the nesting level,
  // the chain of streams being parsed and the page's budget. Nothing when
  // it is parsed already. The objects are in form space: the CTM starts
  // as the identity, and the form object's matrix maps them to the page.
  void ParseContent(const CPdfiumGraphicStates* states, CPdfiumContentParser::Context* context);

  // A form over the same stream, document and resources whose list holds
  // copies of this one's objects, with the same parse state (a parse in
  // progress counts as not parsed) and transparency.
  std::unique_ptr<CPdfiumForm> CopyForm() const;

  // What d0 or d1 in a Type 3 glyph procedure declared: whether the glyph
  // carries its own colour (d0), its width and (d1) its box.
  bool HasType3Metrics() const { return hasType3Metrics_; }
  bool IsType3Colored() const { return type3Colored_; }
  float GetType3Width() const { return type3Width_; }
  const CPdfiumRect& GetType3BBox() const { return type3BBox_; }
  void SetType3Metrics(bool colored, float width, const CPdfiumRect& box);

 private:
  CPdfiumStream* stream_;
  bool hasType3Metrics_ = false;
  bool type3Colored_ = true;
  float type3Width_ = 0.0f;
  CPdfiumRect type3BBox_;
};
