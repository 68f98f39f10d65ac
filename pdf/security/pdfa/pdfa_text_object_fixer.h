#pragma once

// CPdfATextObjectFixer: what happens to one text object in the content
// walk. Text in a font the fixer of its kind keeps stays as it is,
// invisible text included; other text (also text whose font cannot be
// loaded) is set again in the fonts the document's
// substitution finds, one text object per run of one font (the leading
// runs in new objects, the last run in the object itself).

#include <cstdint>
#include <vector>

#include "platform/pdf/base/pdfium_wide_string.h"

class CEngineDocument;
class CPdfAContentWalker;
class CPdfiumFont;
class CPdfiumTextObject;

class CPdfATextObjectFixer {
 public:
  CPdfATextObjectFixer(CPdfAContentWalker* walker, CPdfiumTextObject* text) : walker_(walker), text_(text) {}

  // False when a needed object is missing, a font fixer fails, or a run
  // font has no platform font.
  bool Run();

  // Set when the object must be removed from its list.
  bool IsRemove() const { return remove_ != 0; }
  // Set when the object or its list changed.
  bool IsContentModified() const { return contentModified_ != 0; }
  // The objects the substitution inserted into the list.
  const std::vector<CPdfiumTextObject*>& GetInsertedObjects() const { return inserted_; }

  // The font the document's substitution sets `text` in for `font`
  // (null: a font that cannot be loaded, matched as Helvetica), with the
  // characters of `text` registered in it so that its embedded subset
  // holds them: the font of the first run. Null when no font is found.
  static CPdfiumFont* FindSubstituteFont(CEngineDocument* document, CPdfiumFont* font,
                                         const CPdfiumWideString& text);

 private:
  bool Substitute();

  CPdfAContentWalker* walker_;
  CPdfiumTextObject* text_;
  uint8_t contentModified_ = 0;
  uint8_t remove_ = 0;
  std::vector<CPdfiumTextObject*> inserted_;
};
