#pragma once

// CPdfAAnnotationCleaner: the annotation pass over one page. Annotations of
// subtypes that PDF/A forbids go (RichMedia assets handed to the embedded
// file fixes first); every other one gets its actions filtered, its flags
// set to printable and visible, and a single normal appearance whose
// content goes through the content walk.

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_rect.h"

class CAnnotHandle;
class CAppearanceStateDict;
class CPageAnnotList;
class CPdfAConverter;
class CPdfiumDictionary;
class CPdfiumForm;
class CPdfiumStream;
class IAppearanceEntry;
class IPdfAProgressSink;

class CPdfAAnnotationCleaner {
 public:
  CPdfAAnnotationCleaner(CPdfAConverter* converter, CPageAnnotList* list) : converter_(converter), list_(list) {}

  // The pass over the list, from the last annotation to the first.
  bool Run(IPdfAProgressSink* progress);
  // Before a forbidden annotation goes: a RichMedia annotation's assets
  // and instances get the file-specification fix (parts it lacks are no
  // failure).
  bool PrepareRemoval(CAnnotHandle* annotation);
  bool FixAnnotation(CAnnotHandle* annotation);
  // Removes AA (and the parent field's AA), a widget's A, and filters A.
  bool FixAnnotationActions(CPdfiumDictionary* dict);
  bool FixAppearance(CAnnotHandle* annotation);
  // Walks one appearance form's content.
  bool FixAppearanceStream(IAppearanceEntry* entry);
  bool FixButtonStates(CAppearanceStateDict* states, CAnnotHandle* annotation);
  bool FixStateAppearance(CAppearanceStateDict* states, const CPdfiumByteString& name, CAnnotHandle* annotation);
  // A new form XObject of 10 blanks over `rect`; the caller owns the form.
  CPdfiumForm* NewBlankAppearance(const CPdfiumRect& rect);
  CPdfiumStream* NewBlankStream();

  // The flags a retained annotation ends with.
  static uint32_t FixedFlags(uint32_t flags, bool text);
  // True for the subtype codes that PDF/A keeps.
  static bool IsRetainedSubtype(uint32_t code);

 private:
  bool FixInstances(CPdfiumDictionary* configuration);

  CPdfAConverter* converter_;
  CPageAnnotList* list_;
};
