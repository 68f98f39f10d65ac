#pragma once

// CPdfiumAnnotDisplay: the display side of a page's annotation list. Each
// visible annotation's normal appearance (AP /N, the state /AS chooses
// when N is a dictionary of states) is parsed once into a form and either
// appended to a render context as a layer or drawn onto a device. The
// appearance's BBox, mapped by its Matrix, is fitted onto the annotation's
// Rect. The appearances of the page share one parse budget, as the content
// of a page does. Skipped are annotations that are Hidden, Invisible or
// Popups, those without Print when printing, with NoView on screen, and
// those whose OC is off in the options' optional-content state.
//
// Show flags select what is drawn: 1 the ordinary annotations, 2 the
// widgets; 3 both, ordinary ones first. The forms belong to this object,
// so it must outlive the contexts it fills. The annotation list of the
// annotation layer builds on this class: it overrides GetAnnotDicts with
// its own records.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_content_parser.h"

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumForm;
class CPdfiumPageObjects;
class CPdfiumRenderContext;
class CPdfiumRenderDevice;
class CPdfiumStream;
struct CPdfiumRenderOptions;

// Show flags of DisplayAnnots.
namespace pdfium_annot_show {
inline constexpr uint32_t kOrdinary = 1;
inline constexpr uint32_t kWidgets = 2;
}  // namespace pdfium_annot_show

class CPdfiumAnnotDisplay {
 public:
  // The display of the annotations of the page `pageDict` of `document`.
  CPdfiumAnnotDisplay(CPdfiumDocument* document, CPdfiumDictionary* pageDict);
  virtual ~CPdfiumAnnotDisplay();
  CPdfiumAnnotDisplay(const CPdfiumAnnotDisplay&) = delete;
  CPdfiumAnnotDisplay& operator=(const CPdfiumAnnotDisplay&) = delete;

  // Appends the appearances of the visible annotations to `context` as
  // layers, each through its fitting matrix followed by `matrix` (page
  // space to device). `page` gives the resources appearances fall back
  // on (may be null). Returns the number of layers appended.
  size_t DisplayAnnots(CPdfiumPageObjects* page, CPdfiumRenderContext* context, bool printing,
                       const CPdfiumMatrix& matrix, uint32_t showFlags, const CPdfiumRenderOptions* options = nullptr);
  // Draws the same appearances onto `device`. Returns the number drawn.
  size_t DisplayAnnots(CPdfiumPageObjects* page, CPdfiumRenderDevice* device, bool printing,
                       const CPdfiumMatrix& matrix, uint32_t showFlags, const CPdfiumRenderOptions* options = nullptr);

  // The appearance form an annotation shows (parsed on first use) and the
  // matrix that fits it onto the annotation's Rect; null when it has no
  // usable normal appearance.
  CPdfiumForm* GetAppearanceForm(CPdfiumDictionary* annot, CPdfiumMatrix* fitting);

 protected:
  // The annotation dictionaries in page order; the page's Annots by
  // default.
  virtual std::vector<CPdfiumDictionary*> GetAnnotDicts() const;

 private:
  struct Shown {
    CPdfiumForm* form;
    CPdfiumMatrix matrix;
  };
  // The forms to show, in drawing order, with their full matrices.
  std::vector<Shown> Select(bool printing, const CPdfiumMatrix& matrix, uint32_t showFlags,
                            const CPdfiumRenderOptions* options);

  CPdfiumDocument* document_;
  CPdfiumDictionary* pageDict_;
  CPdfiumPageObjects* page_ = nullptr;
  std::map<const CPdfiumStream*, std::unique_ptr<CPdfiumForm>> forms_;
  // What the parses of all the page's appearances spend together.
  CPdfiumContentParseBudget appearanceBudget_;
};
