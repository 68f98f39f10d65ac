#pragma once

// CPdfiumAnnot: one annotation of a page, over its dictionary: the
// subtype, the rectangle, the flags, the appearance stream chosen for a
// mode and the appearance state, and a per-mode cache of parsed appearance
// forms that ClearCachedAP drops when the appearance changes.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumAnnotList;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumForm;
class CPdfiumPageObjects;
class CPdfiumStream;

// Annotation subtypes with the platform's codes; any other Subtype (or
// none) is kUnknown. Names match exactly, case included.
enum class PdfiumAnnotSubtype : int {
  kUnknown = 0,
  kText = 1,
  kLink = 2,
  kFreeText = 3,
  kLine = 4,
  kSquare = 5,
  kCircle = 6,
  kPolygon = 7,
  kPolyLine = 8,
  kHighlight = 9,
  kUnderline = 10,
  kSquiggly = 11,
  kStrikeOut = 12,
  kStamp = 13,
  kCaret = 14,
  kInk = 15,
  kPopup = 16,
  kFileAttachment = 17,
  kSound = 18,
  kMovie = 19,
  kWidget = 20,
  kScreen = 21,
  kPrinterMark = 22,
  kTrapNet = 23,
  kWatermark = 24,
  k3D = 25,
  kRedact = 26,
};

// The annotation flag bits of F.
namespace pdfium_annot_flags {
inline constexpr uint32_t kInvisible = 1;
inline constexpr uint32_t kHidden = 2;
inline constexpr uint32_t kPrint = 4;
inline constexpr uint32_t kNoZoom = 8;
inline constexpr uint32_t kNoRotate = 16;
inline constexpr uint32_t kNoView = 32;
inline constexpr uint32_t kReadOnly = 64;
inline constexpr uint32_t kLocked = 128;
inline constexpr uint32_t kToggleNoView = 256;
inline constexpr uint32_t kLockedContents = 512;
}  // namespace pdfium_annot_flags

// The appearance kinds of AP: N, R and D.
enum class PdfiumAppearanceMode : int {
  kNormal = 0,
  kRollover = 1,
  kDown = 2,
};

class CPdfiumAnnot {
 public:
  // Over `dict` (not owned; it belongs to `document`, which may be null
  // for a free-standing dictionary).
  CPdfiumAnnot(CPdfiumDictionary* dict, CPdfiumDocument* document);
  virtual ~CPdfiumAnnot();
  CPdfiumAnnot(const CPdfiumAnnot&) = delete;
  CPdfiumAnnot& operator=(const CPdfiumAnnot&) = delete;

  // The annotation dictionary and its document (either may be null).
  CPdfiumDictionary* GetAnnotDict() const { return dict_; }
  CPdfiumDocument* GetDocument() const { return document_; }

  // The subtype code of Subtype, read each time; kUnknown for a null
  // dictionary.
  PdfiumAnnotSubtype GetSubtype() const;
  // The subtype of a Subtype name; kUnknown for any other name.
  static PdfiumAnnotSubtype StringToSubtype(std::string_view name);
  // The Subtype name of a code; empty for kUnknown.
  static std::string_view SubtypeToString(PdfiumAnnotSubtype subtype);
  // True for markup annotations: every subtype but Link, Popup and Movie
  // to 3D (and unknown ones).
  static bool IsMarkup(PdfiumAnnotSubtype subtype);

  // F; 0 when absent.
  uint32_t GetFlags() const;
  // Rect, normalised; all zeros when absent.
  CPdfiumRect GetRect() const;
  // AS; empty when absent.
  CPdfiumByteString GetAppearanceState() const;
  // Whether the annotation is shown: never when Hidden; when printing only
  // with Print; on screen unless NoView.
  bool IsVisible(bool printing) const;

  // The appearance stream of `mode` in `annotDict`'s AP: the entry of that
  // kind (R and D fall back to N when absent), and for a state dictionary
  // the stream of the state AS names. Without AS the inherited field value
  // V names the state, else "Off". Null when there is none.
  static CPdfiumStream* GetAnnotAP(const CPdfiumDictionary* annotDict, PdfiumAppearanceMode mode);
  // GetAnnotAP for this annotation.
  CPdfiumStream* GetAPStream(PdfiumAppearanceMode mode) const { return GetAnnotAP(dict_, mode); }

  // The matrix from an appearance form's space to the page: the form's
  // Matrix, then the scaling and translation that put the transformed BBox
  // onto `rect`. Only the form's Matrix when the transformed box is empty.
  static CPdfiumMatrix GetAPMatrix(const CPdfiumRect& rect, const CPdfiumDictionary* formDict);

  // The appearance stream of `mode` parsed into a form, with `page`'s
  // resources (may be null) behind the stream's own; made on first use and
  // kept per mode until ClearCachedAP, or until the mode's stream changes
  // (another AS). Null without an appearance stream.
  CPdfiumForm* GetAPForm(CPdfiumPageObjects* page, PdfiumAppearanceMode mode);
  // Drops the appearance forms cached for every mode, and those of the
  // display of the list that holds the annotation, so that the next
  // display reads AP again.
  void ClearCachedAP();

  // The list that holds the annotation; null when none does.
  CPdfiumAnnotList* GetOwnerList() const { return owner_; }

 private:
  friend class CPdfiumAnnotList;

  CPdfiumDictionary* dict_;
  CPdfiumDocument* document_;
  CPdfiumAnnotList* owner_ = nullptr;
  std::map<PdfiumAppearanceMode, std::unique_ptr<CPdfiumForm>> cachedForms_;
};
