#pragma once

// Rich text as a tree of small read-only objects: a content object holds
// the list of paragraphs, a paragraph the list of its spans, a span its
// style and text. Hosts may hand in their own implementations of these
// interfaces. Lists are snapshots; an enumerator keeps its list alive.
// None of these operations touches the last error. Hosts call the
// operations by position, so the slot order is fixed. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_color.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// The id the lists answer (writing nothing) and the enumerators answer
// with their private position token.
inline constexpr PdfInterfaceId kPdfRichTextListId = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// The look of one span. Text-align 0 left, 1 right, 2 center, 3 justify;
// text-decoration 0 none, 1 underline, 2 line-through, 3 both, 4 underline.
class IPdfRichTextStyle : public IPdfUnknown {
 public:
  virtual uint32_t GetTextAlign() = 0;             // slot 5
  virtual int32_t GetVerticalAlign() = 0;          // slot 6: points
  virtual IPdfColor* GetColor() = 0;               // slot 7: a reference added; may be null
  virtual float GetFontSize() = 0;                 // slot 8: points
  virtual uint8_t IsBold() = 0;                    // slot 9: 0 or 1
  virtual uint8_t IsItalic() = 0;                  // slot 10: 0 or 1
  virtual IPdfWideString* GetFontFamily() = 0;     // slot 11: a reference added; may be null
  virtual uint32_t GetTextDecoration() = 0;        // slot 12
  virtual IPdfWideString* GetFontStretch() = 0;    // slot 13: a reference added; may be null
};

class IPdfRichTextSpan : public IPdfUnknown {
 public:
  virtual IPdfRichTextStyle* GetStyle() = 0;  // slot 5: a reference added; may be null
  virtual IPdfWideString* GetText() = 0;      // slot 6: a reference added; may be null
};

class IPdfRichTextSpanEnumerator : public IPdfUnknown {
 public:
  // Slot 5. Not started: to the first span; else one on. True on a span.
  virtual bool MoveNext() = 0;
  // Slot 6. One back; false (and back to not started) when leaving the first.
  virtual bool MovePrevious() = 0;
  // Slot 7. The span with a reference added; null off a span.
  virtual IPdfRichTextSpan* GetCurrent() = 0;
  // Slot 8. True when `other` stands at the same place of the same list.
  virtual bool IsSamePosition(IPdfRichTextSpanEnumerator* other) = 0;
  // Slot 9. Takes over the place of `other` (not its started flag).
  virtual bool SetPosition(IPdfRichTextSpanEnumerator* other) = 0;
  // Slot 10. A new enumerator in the same state; null when out of memory.
  virtual IPdfRichTextSpanEnumerator* Clone() = 0;
};

class IPdfRichTextSpanList : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                                     // slot 5
  virtual IPdfRichTextSpanEnumerator* CreateEnumerator() = 0;       // slot 6: before the first
  virtual IPdfRichTextSpanEnumerator* CreateEnumeratorAtEnd() = 0;  // slot 7: behind the last
  virtual uint64_t GetCount() = 0;                                 // slot 8
};

class IPdfRichTextParagraph : public IPdfUnknown {
 public:
  virtual IPdfRichTextSpanList* GetSpans() = 0;  // slot 5: a reference added
};

class IPdfRichTextParagraphEnumerator : public IPdfUnknown {
 public:
  virtual bool MoveNext() = 0;                                                // slot 5
  virtual bool MovePrevious() = 0;                                            // slot 6
  virtual IPdfRichTextParagraph* GetCurrent() = 0;                            // slot 7
  virtual bool IsSamePosition(IPdfRichTextParagraphEnumerator* other) = 0;    // slot 8
  virtual bool SetPosition(IPdfRichTextParagraphEnumerator* other) = 0;       // slot 9
  virtual IPdfRichTextParagraphEnumerator* Clone() = 0;                       // slot 10
};

class IPdfRichTextParagraphList : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                                          // slot 5
  virtual IPdfRichTextParagraphEnumerator* CreateEnumerator() = 0;       // slot 6
  virtual IPdfRichTextParagraphEnumerator* CreateEnumeratorAtEnd() = 0;  // slot 7
  virtual uint64_t GetCount() = 0;                                      // slot 8
};

class IPdfRichTextContent : public IPdfUnknown {
 public:
  virtual IPdfRichTextParagraphList* GetParagraphs() = 0;  // slot 5: a reference added
};

class IPdfAnnotation;

// The formatted text of a free-text annotation: content and default style
// converted to and from the annotation's RC, Contents, DS, DA and Q. Every
// operation clears the last error first; QueryInterface answers no id.
class IPdfRichText : public IPdfUnknown {
 public:
  virtual IPdfRichTextContent* GetContent() = 0;               // slot 5: a reference added; may be null
  virtual bool SetContent(IPdfRichTextContent* content) = 0;   // slot 6: 0x80070057 for null
  virtual IPdfRichTextStyle* GetDefaultStyle() = 0;            // slot 7
  virtual bool SetDefaultStyle(IPdfRichTextStyle* style) = 0;  // slot 8
  // Slot 9. Writes the text into a free text: 0x80070057 for another
  // annotation, 0x80131509 without content or default style, or at the
  // first entry the annotation refuses (the later ones are not written).
  virtual bool SaveToAnnotation(IPdfAnnotation* annotation) = 0;
  // Slot 10. Reads a free text's text: 0x80070057 for another annotation,
  // 0x80131509 (the object unchanged) for an RC that is not rich text.
  virtual bool LoadFromAnnotation(IPdfAnnotation* annotation) = 0;
};
