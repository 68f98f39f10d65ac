#pragma once

// CPdfFormFont: one font of the form's default resources with its
// resource name, over plain references to the engine document and the
// platform font (valid while the document is loaded). NewFormFontObject
// makes the font objects the form hands out; NewFormFontList the list of
// entries (CPdfItemList, answering the field list's id).

#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_form_font.h"
#include "platform/pdf/base/pdfium_byte_string.h"

class CEngineDocument;
class CPdfiumFont;
struct FormFontEntry;

class CPdfFormFont final : public CPdfRefCounted<IPdfFormFont> {
 public:
  CPdfFormFont(CEngineDocument* document, CPdfiumFont* font, CPdfiumByteString tag)
      : document_(document), font_(font), tag_(std::move(tag)) {}

  IPdfFontObject* GetFont() override;
  IPdfByteString* GetNameTag() override;

 private:
  ~CPdfFormFont() override = default;

  CEngineDocument* document_;
  CPdfiumFont* font_;
  CPdfiumByteString tag_;
};

// A font object over `font`, holding a font-cache reference of its own
// when the cache knows the font, so that it stays valid after the form
// lets go. Null with the last error 0 for a null font; null with
// 0x8007000e when out of memory.
IPdfFontObject* NewFormFontObject(CEngineDocument* document, CPdfiumFont* font);

// A new entry over the document, the entry's font and its tag; null with
// 0x8007000e when out of memory.
IPdfFormFont* NewFormFont(CEngineDocument* document, const FormFontEntry& entry);

// A list of the entries. When any entry cannot be made the list is empty
// and the last error 0x8007000e; null with 0x8007000e when the list
// itself cannot be made.
IPdfFormFontList* NewFormFontList(CEngineDocument* document, const std::vector<FormFontEntry>& entries);
