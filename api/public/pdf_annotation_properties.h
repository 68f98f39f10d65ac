#pragma once

// The property object of an annotation (IPdfAnnotation slot 13): its
// rectangle, rotation, appearance and opacity, read and written on the
// annotation dictionary at each call. Slots 5 to 10, 12 and 13 clear the
// last error first and answer 0x80131509 without a handle; GetKind leaves
// it. The subtype's own operations start at slot 14. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_border.h"
#include "pdf_color.h"
#include "pdf_default_appearance.h"
#include "pdf_form_xobject.h"
#include "pdf_geometry.h"
#include "pdf_measure.h"
#include "pdf_point_list.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfAnnotationAppearance;

// Which property class an object is.
enum PdfAnnotPropertiesKind : int32_t {
  kPdfPropertiesText = 0,
  kPdfPropertiesLink = 1,
  kPdfPropertiesFreeText = 2,
  kPdfPropertiesFreeTextCallout = 3,
  kPdfPropertiesFreeTextTypewriter = 4,
  kPdfPropertiesLine = 5,
  kPdfPropertiesSquareCircle = 6,
  kPdfPropertiesPolygon = 7,
  kPdfPropertiesPolyLine = 8,
  kPdfPropertiesTextMarkup = 9,
  kPdfPropertiesStamp = 10,
  kPdfPropertiesCaret = 11,
  kPdfPropertiesInk = 12,
  kPdfPropertiesFileAttachment = 13,
  kPdfPropertiesWatermark = 14,
  kPdfPropertiesTextField = 15,
  kPdfPropertiesCheckBox = 16,
  kPdfPropertiesRadioButton = 17,
  kPdfPropertiesComboBox = 18,
  kPdfPropertiesListBox = 19,
  kPdfPropertiesPushButton = 20,
  kPdfPropertiesSignature = 21,
  kPdfPropertiesPopup = 22,
  kPdfPropertiesRedact = 23,
  kPdfPropertiesOther = 24,
};

class IPdfAnnotationProperties : public IPdfUnknown {
 public:
  virtual uint32_t GetObjectNumber() = 0;  // slot 5
  // Slot 6. Rect, normalised (left <= right, bottom <= top).
  virtual PdfRect GetRect() = 0;
  // Slot 7. Writes Rect as given (no reordering); 0x80070057 for null.
  virtual bool SetRect(const PdfRect* rect) = 0;
  // Slots 8 and 9. Rotate (a widget's MK R), written unchanged.
  virtual int32_t GetRotation() = 0;
  virtual bool SetRotation(int32_t degrees) = 0;
  // Slot 10. The appearance object (pdf_annotation_appearance.h) over AP,
  // which is made when missing.
  virtual IPdfAnnotationAppearance* GetAppearance() = 0;
  virtual int32_t GetKind() = 0;  // slot 11: PdfAnnotPropertiesKind
  // Slots 12 and 13. CA, 1.0 when absent; written without a range test.
  virtual float GetOpacity() = 0;
  virtual bool SetOpacity(float opacity) = 0;
};

// The per-kind property interfaces (their own operations from slot 14 on).
// Colour getters answer null with the last error 0 when the entry is
// absent; colour setters remove the entry for a null colour. Name getters
// answer the name's bytes (empty when absent); name setters refuse null
// with 0x80070057.

// Rectangle differences: the four numbers of RD in the order of the array.
struct PdfRectDifferences {
  float values[4] = {0, 0, 0, 0};
};

// C and Name: the Text, Stamp and FileAttachment classes.
class IPdfIconProperties : public IPdfAnnotationProperties {
 public:
  virtual IPdfColor* GetColor() = 0;                     // slot 14: C
  virtual bool SetColor(IPdfColor* color) = 0;           // slot 15
  virtual IPdfByteString* GetIconName() = 0;             // slot 16: Name
  virtual bool SetIconName(IPdfByteString* name) = 0;    // slot 17
};
class IPdfTextProperties : public IPdfIconProperties {};
class IPdfStampProperties : public IPdfIconProperties {};
class IPdfFileAttachmentProperties : public IPdfIconProperties {};

// Highlight, Underline, Squiggly and StrikeOut.
class IPdfTextMarkupProperties : public IPdfAnnotationProperties {
 public:
  // Slot 14. QuadPoints, four points per quadrilateral.
  virtual IPdfPointList* GetQuadPoints() = 0;
  // Slot 15. Writes QuadPoints from the list; 0x80070057 for null.
  virtual bool SetQuadPoints(IPdfPointList* points) = 0;
  virtual IPdfColor* GetColor() = 0;            // slot 16: C
  virtual bool SetColor(IPdfColor* color) = 0;  // slot 17
};

class IPdfCaretProperties : public IPdfAnnotationProperties {
 public:
  virtual PdfRectDifferences GetRectDifferences() = 0;                    // slot 14: RD
  virtual bool SetRectDifferences(const PdfRectDifferences* values) = 0;  // slot 15: 0x80070057 for null
  // Slot 16. Sy: 0 "P", 1 otherwise (also absent); 2 without a handle.
  virtual int32_t GetSymbol() = 0;
  virtual bool SetSymbol(int32_t symbol) = 0;   // slot 17: 0 "P", 1 "None"
  virtual IPdfColor* GetColor() = 0;            // slot 18: C
  virtual bool SetColor(IPdfColor* color) = 0;  // slot 19
};

// Square and Circle.
class IPdfSquareCircleProperties : public IPdfAnnotationProperties {
 public:
  virtual IPdfAnnotationBorder* GetBorder() = 0;                           // slot 14: C, BS, BE
  virtual IPdfColor* GetInteriorColor() = 0;                               // slot 15: IC
  virtual bool SetInteriorColor(IPdfColor* color) = 0;                     // slot 16
  virtual PdfRectDifferences GetRectDifferences() = 0;                     // slot 17: RD
  virtual bool SetRectDifferences(const PdfRectDifferences* values) = 0;  // slot 18
};

// A FreeText annotation's text: RC, DS, C, DA and Q.
class IPdfFreeTextFormat : public IPdfUnknown {
 public:
  virtual IPdfWideString* GetRichText() = 0;                              // slot 5: RC
  virtual bool SetRichText(IPdfWideString* text) = 0;                     // slot 6
  virtual IPdfWideString* GetDefaultStyle() = 0;                          // slot 7: DS
  virtual bool SetDefaultStyle(IPdfWideString* text) = 0;                 // slot 8
  virtual IPdfColor* GetColor() = 0;                                      // slot 9: C
  virtual bool SetColor(IPdfColor* color) = 0;                            // slot 10
  // Slot 11. A detached copy of DA (empty when absent).
  virtual IPdfDefaultAppearance* GetDefaultAppearance() = 0;
  // Slot 12. Writes DA from a default appearance of this library.
  virtual bool SetDefaultAppearance(IPdfDefaultAppearance* appearance) = 0;
  virtual uint32_t GetQuadding() = 0;                                     // slot 13: Q, 0 when absent
  virtual bool SetQuadding(uint32_t quadding) = 0;                        // slot 14
};

// The callout line CL: three points, the first the last point of CL.
struct PdfCalloutPoints {
  PdfPoint first;
  PdfPoint second;
  PdfPoint third;
};

// FreeText of any intent. Its border's colour is the fill colour of DA.
class IPdfFreeTextProperties : public IPdfAnnotationProperties {
 public:
  virtual IPdfFreeTextFormat* GetFormat() = 0;    // slot 14
  virtual IPdfAnnotationBorder* GetBorder() = 0;  // slot 15
};

class IPdfFreeTextCalloutProperties : public IPdfAnnotationProperties {
 public:
  // Slot 14. Zeros when CL is absent or holds fewer than three points.
  virtual PdfCalloutPoints GetCalloutLine() = 0;
  virtual bool SetCalloutLine(const PdfCalloutPoints* points) = 0;        // slot 15: three points
  // Slot 16. LE as one line-ending code (9 None when absent); 10 without a
  // handle.
  virtual int32_t GetCalloutLineEnding() = 0;
  virtual bool SetCalloutLineEnding(int32_t ending) = 0;                 // slot 17: above 9: 0x80070057
  virtual PdfRectDifferences GetRectDifferences() = 0;                    // slot 18: RD
  virtual bool SetRectDifferences(const PdfRectDifferences* values) = 0;  // slot 19
  virtual IPdfFreeTextFormat* GetFormat() = 0;                            // slot 20
  virtual IPdfAnnotationBorder* GetBorder() = 0;                          // slot 21
};

class IPdfFreeTextTypewriterProperties : public IPdfAnnotationProperties {
 public:
  virtual IPdfFreeTextFormat* GetFormat() = 0;  // slot 14
};

// A line's end points (L), start then end.
struct PdfLinePoints {
  PdfPoint start;
  PdfPoint end;
};

// Line-ending codes of LE: 0 Butt, 1 Circle, 2 ClosedArrow, 3 Diamond,
// 4 OpenArrow, 5 RClosedArrow, 6 ROpenArrow, 7 Slash, 8 Square, 9 None
// (also an unknown name or none).
struct PdfLineEndings {
  int32_t start = 9;
  int32_t end = 9;
};

class IPdfLinkProperties : public IPdfAnnotationProperties {
 public:
  // Slot 14. H: 0 I, 1 P, 2 O, 3 N (0 for another name or none); 4
  // without a handle.
  virtual int32_t GetHighlightMode() = 0;
  virtual bool SetHighlightMode(int32_t mode) = 0;      // slot 15: above 3: 0x80070057
  virtual IPdfPointList* GetQuadPoints() = 0;           // slot 16
  virtual bool SetQuadPoints(IPdfPointList* points) = 0;  // slot 17: null writes none
  virtual IPdfAnnotationBorder* GetBorder() = 0;        // slot 18
};

class IPdfLineProperties : public IPdfAnnotationProperties {
 public:
  virtual IPdfAnnotationBorder* GetBorder() = 0;                      // slot 14
  virtual IPdfColor* GetInteriorColor() = 0;                          // slot 15: IC
  virtual bool SetInteriorColor(IPdfColor* color) = 0;                // slot 16
  virtual PdfLinePoints GetLine() = 0;                                // slot 17: L, zeros when short
  virtual bool SetLine(const PdfLinePoints* line) = 0;                // slot 18
  virtual PdfLineEndings GetLineEndings() = 0;                        // slot 19: (9, 9) without LE
  // Slot 20. Either code above 9: 0x80070057, LE unchanged.
  virtual bool SetLineEndings(const PdfLineEndings* endings) = 0;
  virtual float GetLeaderLineLength() = 0;                            // slot 21: LL, 0 when absent
  virtual bool SetLeaderLineLength(float length) = 0;                 // slot 22
  virtual float GetLeaderLineExtension() = 0;                         // slot 23: LLE
  virtual bool SetLeaderLineExtension(float extension) = 0;           // slot 24
  virtual bool GetShowCaption() = 0;                                  // slot 25: Cap
  virtual bool SetShowCaption(bool show) = 0;                         // slot 26
  virtual float GetLeaderLineOffset() = 0;                            // slot 27: LLO
  virtual bool SetLeaderLineOffset(float offset) = 0;                 // slot 28
  virtual int32_t GetCaptionPosition() = 0;                           // slot 29: CP, 0 Inline, 1 Top
  virtual bool SetCaptionPosition(int32_t position) = 0;              // slot 30: above 1: 0x80070057
  // Slot 31. Measure; null with the last error 0 without one.
  virtual IPdfMeasure* GetMeasure() = 0;
  // Slot 32. A copy of a measure of this library; 0x80070057 otherwise.
  virtual bool SetMeasure(IPdfMeasure* measure) = 0;
  virtual PdfPoint GetCaptionOffset() = 0;                            // slot 33: CO
  virtual bool SetCaptionOffset(const PdfPoint* offset) = 0;          // slot 34
};

class IPdfPolygonProperties : public IPdfAnnotationProperties {
 public:
  virtual IPdfColor* GetInteriorColor() = 0;                // slot 14: IC
  virtual bool SetInteriorColor(IPdfColor* color) = 0;      // slot 15
  virtual IPdfPointList* GetVertices() = 0;                 // slot 16
  virtual bool SetVertices(IPdfPointList* vertices) = 0;    // slot 17: 0x80070057 for null
  virtual IPdfAnnotationBorder* GetBorder() = 0;            // slot 18
  virtual IPdfMeasure* GetMeasure() = 0;                    // slot 19
  virtual bool SetMeasure(IPdfMeasure* measure) = 0;        // slot 20
};

class IPdfPolyLineProperties : public IPdfAnnotationProperties {
 public:
  virtual IPdfAnnotationBorder* GetBorder() = 0;                   // slot 14
  virtual IPdfPointList* GetVertices() = 0;                        // slot 15
  virtual bool SetVertices(IPdfPointList* vertices) = 0;           // slot 16
  virtual IPdfColor* GetInteriorColor() = 0;                       // slot 17
  virtual bool SetInteriorColor(IPdfColor* color) = 0;             // slot 18
  virtual PdfLineEndings GetLineEndings() = 0;                     // slot 19
  virtual bool SetLineEndings(const PdfLineEndings* endings) = 0;  // slot 20
  virtual IPdfMeasure* GetMeasure() = 0;                           // slot 21
  virtual bool SetMeasure(IPdfMeasure* measure) = 0;               // slot 22
};

class IPdfInkProperties : public IPdfAnnotationProperties {
 public:
  virtual IPdfColor* GetColor() = 0;                            // slot 14: C
  virtual bool SetColor(IPdfColor* color) = 0;                  // slot 15
  virtual IPdfPointListList* GetInkList() = 0;                  // slot 16: one list per stroke
  virtual bool SetInkList(IPdfPointListList* strokes) = 0;      // slot 17: 0x80070057 for null
  virtual IPdfBorderStyle* GetBorderStyle() = 0;                // slot 18: BS
  virtual bool SetBorderStyle(IPdfBorderStyle* style) = 0;      // slot 19
};

// A widget's look, for every field type (kinds 15 to 21): MK's BG and BC,
// BS, the field's DS, the widget's DA and its font. Colours are written
// in their own space (one, three or four components); a null colour
// removes the entry.
class IPdfWidgetProperties : public IPdfAnnotationProperties {
 public:
  virtual IPdfColor* GetBackgroundColor() = 0;                              // slot 14: MK BG
  virtual bool SetBackgroundColor(IPdfColor* color) = 0;                    // slot 15
  virtual IPdfColor* GetBorderColor() = 0;                                  // slot 16: MK BC
  virtual bool SetBorderColor(IPdfColor* color) = 0;                        // slot 17
  // Slot 18. BS; without one, a new style made from Border that the
  // widget uses once handed to SetBorderStyle.
  virtual IPdfBorderStyle* GetBorderStyle() = 0;
  // Slot 19. Writes BS; a style not of this library removes it.
  virtual bool SetBorderStyle(IPdfBorderStyle* style) = 0;
  virtual IPdfWideString* GetDefaultStyle() = 0;                            // slot 20: the field's DS
  virtual bool SetDefaultStyle(IPdfWideString* style) = 0;                  // slot 21
  // Slot 22. A detached copy of the widget's own DA.
  virtual IPdfDefaultAppearance* GetDefaultAppearance() = 0;
  virtual bool SetDefaultAppearance(IPdfDefaultAppearance* appearance) = 0;  // slot 23
  // Slots 24 and 25. The font DA names; not part of this build
  // (0x80004001).
  virtual IPdfUnknown* GetFont() = 0;
  virtual bool SetFont(IPdfUnknown* font) = 0;
};

// A watermark's FixedPrint: Matrix and the offsets H and V.
class IPdfFixedPrint : public IPdfUnknown {
 public:
  virtual PdfMatrix GetMatrix() = 0;                    // slot 5: the identity when absent
  virtual bool SetMatrix(const PdfMatrix* matrix) = 0;  // slot 6
  virtual float GetHorizontal() = 0;                    // slot 7: H
  virtual bool SetHorizontal(float value) = 0;          // slot 8
  virtual float GetVertical() = 0;                      // slot 9: V
  virtual bool SetVertical(float value) = 0;            // slot 10
};

class IPdfWatermarkProperties : public IPdfAnnotationProperties {
 public:
  // Slot 14. FixedPrint; without one, a new dictionary that the watermark
  // uses once handed to SetFixedPrint.
  virtual IPdfFixedPrint* GetFixedPrint() = 0;
  // Slot 15. Writes FixedPrint from an object of this library; another
  // object removes it; 0x80070057 for null.
  virtual bool SetFixedPrint(IPdfFixedPrint* fixedPrint) = 0;
};

class IPdfRedactProperties : public IPdfAnnotationProperties {
 public:
  virtual IPdfPointList* GetQuadPoints() = 0;                             // slot 14
  virtual bool SetQuadPoints(IPdfPointList* points) = 0;                  // slot 15: null writes none
  virtual IPdfColor* GetFillColor() = 0;                                  // slot 16: AFC
  virtual bool SetFillColor(IPdfColor* color) = 0;                        // slot 17
  virtual IPdfColor* GetOverlayColor() = 0;                               // slot 18: OC
  virtual bool SetOverlayColor(IPdfColor* color) = 0;                     // slot 19
  virtual float GetOverlayOpacity() = 0;                                  // slot 20: CA, -1 when absent
  virtual bool SetOverlayOpacity(float opacity) = 0;                      // slot 21
  virtual IPdfColor* GetInteriorColor() = 0;                              // slot 22: IC
  virtual bool SetInteriorColor(IPdfColor* color) = 0;                    // slot 23
  virtual IPdfWideString* GetOverlayText() = 0;                           // slot 24
  virtual bool SetOverlayText(IPdfWideString* text) = 0;                  // slot 25
  virtual bool GetRepeat() = 0;                                           // slot 26
  virtual bool SetRepeat(bool repeat) = 0;                                // slot 27
  virtual uint32_t GetQuadding() = 0;                                     // slot 28: Q; 3 without a handle
  virtual bool SetQuadding(uint32_t quadding) = 0;                        // slot 29: above 2: 0x80070057
  virtual IPdfDefaultAppearance* GetDefaultAppearance() = 0;              // slot 30: a detached copy
  virtual bool SetDefaultAppearance(IPdfDefaultAppearance* appearance) = 0;  // slot 31
  // Slot 32. RO from a form XObject of this library; 0x80070057 otherwise.
  virtual bool SetOverlayForm(IPdfUnknown* form) = 0;
  virtual IPdfFormXObject* GetOverlayForm() = 0;                          // slot 33: null without RO
  virtual IPdfFormXObject* GetNormalAppearanceForm() = 0;                 // slot 34: AP N; null without
};
