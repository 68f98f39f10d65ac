#pragma once

// CPdfAFormCleaner: removes what makes a form dynamic (NeedsRendering, XFA,
// NeedAppearances true), strips the value and lock of signature fields, and
// replaces the form's default fonts without program by embedded
// substitutes.

class CEngineDocument;
class CPdfAConverter;
class CPdfiumDictionary;

class CPdfAFormCleaner {
 public:
  explicit CPdfAFormCleaner(CPdfAConverter* converter) : converter_(converter) {}

  // False without a document or catalog; true without a form.
  bool Run();
  // The fonts without program of the default resources (DR) of `owner`
  // (the form or one of its fields) set to their embedded substitutes, or
  // removed when there is none.
  static bool EmbedDefaultResourceFonts(CEngineDocument* document, CPdfiumDictionary* owner);

 private:
  CPdfAConverter* converter_;
};
