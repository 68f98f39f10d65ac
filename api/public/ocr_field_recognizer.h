#pragma once

// The form-field recogniser a host makes with
// IOcrFactory::CreateFieldRecognizer: it reads the text a scanned form
// shows inside given rectangles ("fields"). The host lists the fields once
// (page, rectangle, language), then hands over a document and a sink that
// receives each field's text by the field's position in the list. The
// host implements the list, its enumerator, the field descriptions and
// the sink; the slot order of every interface is fixed. Header-only:
// hosts include it.

#include <cstdint>

#include "pdf_document.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// One field. The recogniser reads slots 5, 6, 7, 10, 11 and 12.
class IFieldMetaInfo : public IPdfUnknown {
 public:
  // Slot 5. A value of the host's own, stored with the field.
  virtual int64_t GetKey() = 0;
  // Slot 6. The page index from 0 (its low 32 bits are read).
  virtual int64_t GetPageIndex() = 0;
  // Slot 7. The recognition language (1 to 297; 5 is English).
  virtual int32_t GetLanguage() = 0;
  // Slots 8 and 9. Not called.
  virtual void Reserved8() {}
  virtual void Reserved9() {}
  // Slots 10 and 11. Values of the host's own, stored with the field.
  virtual int32_t GetOption1() = 0;
  virtual int32_t GetOption2() = 0;
  // Slot 12. Four floats: x, y, width, height in points of the displayed
  // page, from its top-left corner, y growing downwards. Copied at once.
  virtual const float* GetRect() = 0;
};

class IFieldMetaInfoEnumerator : public IPdfUnknown {
 public:
  // Slot 5. Moves to the next field; false after the last.
  virtual bool MoveNext() = 0;
  // Slot 6. Not called.
  virtual void Reserved6() {}
  // Slot 7. The field moved to, with one reference for the caller; null
  // when there is none.
  virtual IFieldMetaInfo* Current() = 0;
};

class IFieldMetaInfoList : public IPdfUnknown {
 public:
  // Slot 5. Not called.
  virtual void Reserved5() {}
  // Slot 6. A new enumerator over the fields (one reference), or null.
  virtual IFieldMetaInfoEnumerator* GetEnumerator() = 0;
};

// Receives progress, problems and texts while a document is processed.
class IFieldTextSink : public IPdfUnknown {
 public:
  // Slot 5. Not called.
  virtual void Reserved5() {}
  // Slot 6. The range of the positions that follow.
  virtual void SetRange(float minimum, float maximum) = 0;
  // Slot 7. The progress so far.
  virtual void SetPosition(float position) = 0;
  // Slot 8. Not called.
  virtual void Reserved8() {}
  // Slot 9. A page or field that was skipped: an OcrErrorCode (11 a field
  // image that could not be made at one resolution, 21 a page that does
  // not exist, 22 a field with no area on its page) and 0.
  virtual void OnError(int32_t code, int32_t reserved) = 0;
  // Slot 10. The text of field `index` (its position in the list); the
  // string's one reference passes to the sink.
  virtual void OnFieldText(int32_t index, IPdfWideString* text) = 0;
};

// Results of the recogniser's operations (0 is success).
enum OcrErrorCode : int32_t {
  kOCRInvalidParams = 1,
  kOCREngineInitFailed = 2,
  kOCREngineParamError = 3,
  kOCRProcessFailed = 4,
  kVantrelUnknownError = 8,
  kOCROperaCancelled = 10,
  kSystemOutofMemory = 11,
  kFieldMetaInfoMissing = 20,
  kInvalidPageIndex = 21,
  kInvalidFieldRegion = 22,
  kOCRGetTextFailed = 23,
  kIncorrectRegionScale = 24,
};

class IOcrFieldRecognizer : public IPdfUnknown {
 public:
  // Slots 0-4: IPdfUnknown; QueryInterface answers false for every id.

  // Slot 5. Replaces the fields with those of `list`; 0, 1 (no list), 2
  // (no OCR engine), 3 (the engine refused the languages) or 20 (no
  // field).
  virtual int32_t SetFieldMetaInfoList(IFieldMetaInfoList* list) = 0;
  // Slot 6. Recognises every field of `document` and reports to `sink`;
  // both stay the caller's. 0, 1, 2, 8 (a library service is missing) or
  // 10 (cancelled). A field is tried at 96, 72, 144, 196, 240 and 300 dpi
  // the first time, later only at the resolution that read it best.
  virtual int32_t ProcessDocument(IPdfDocument* document, IFieldTextSink* sink) = 0;
  // Slot 7. Asks the running (or next page of the) processing to stop;
  // may be called from another thread.
  virtual void Cancel() = 0;
};
