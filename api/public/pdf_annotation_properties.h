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
#include "pdf_font_object.h"
#include "pdf_form_xobject.h"
#include "pdf_image_xobject.h"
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
  // Slot 24. The font the widget's DA names (DR of the widget or field,
  // the form's DR, the page's fonts); 0x80004003 when none is found,
  // 0x80131509 when the form has no control for the widget.
  virtual IPdfFontObject* GetFont() = 0;
  // Slot 25. Puts the font into the form's DR and names it in the DA,
  // keeping the size; 0x80070057 for null or without control.
  virtual bool SetFont(IPdfFontObject* font) = 0;
};

// The widget of a text field (kind 15).
class IPdfTextFieldWidgetProperties : public IPdfWidgetProperties {
 public:
  virtual uint32_t GetQuadding() = 0;         // slot 26: Q, 0 when absent
  virtual bool SetQuadding(uint32_t q) = 0;   // slot 27: 0 to 2, else 0x80131537
};

// The widget of a check box (kind 16): the style of the MK CA caption,
// 0 check, 1 circle, 2 diamond, 3 cross, 4 square, 5 star.
class IPdfCheckBoxWidgetProperties : public IPdfWidgetProperties {
 public:
  virtual uint32_t GetCheckStyle() = 0;             // slot 26: 1 on failure
  virtual bool SetCheckStyle(uint32_t style) = 0;   // slot 27: 0 to 5, else 0x80131537
};

// The widget of a radio button (kind 17): as a check box.
class IPdfRadioButtonWidgetProperties : public IPdfCheckBoxWidgetProperties {};

// The widget of a push button (kind 20): highlighting, MK captions,
// icons and icon fit. Without a control for the widget the MK operations
// fail with 0x80131509.
class IPdfPushButtonWidgetProperties : public IPdfWidgetProperties {
 public:
  virtual int32_t GetHighlightMode() = 0;                      // slot 26: H, 4 without handle
  virtual bool SetHighlightMode(int32_t mode) = 0;             // slot 27: above 3: 0x80070057
  virtual IPdfWideString* GetCaption() = 0;                    // slot 28: MK CA
  virtual bool SetCaption(IPdfWideString* caption) = 0;        // slot 29: null: 0x80070057
  virtual IPdfWideString* GetRolloverCaption() = 0;            // slot 30: MK RC
  virtual bool SetRolloverCaption(IPdfWideString* caption) = 0;  // slot 31
  virtual IPdfWideString* GetDownCaption() = 0;                // slot 32: MK AC
  virtual bool SetDownCaption(IPdfWideString* caption) = 0;    // slot 33
  // Slots 34 to 39. MK I, RI and IX as images: an icon form is drawn into
  // a 32-bit bitmap of its BBox's size (null when empty or too large).
  // The setters wrap an image in a new icon form; null or foreign images
  // change nothing.
  virtual IPdfImageXObject* GetNormalIcon() = 0;
  virtual bool SetNormalIcon(IPdfImageXObject* icon) = 0;
  virtual IPdfImageXObject* GetRolloverIcon() = 0;
  virtual bool SetRolloverIcon(IPdfImageXObject* icon) = 0;
  virtual IPdfImageXObject* GetDownIcon() = 0;
  virtual bool SetDownIcon(IPdfImageXObject* icon) = 0;
  virtual uint32_t GetTextPosition() = 0;                      // slot 40: MK TP, 0 when absent
  virtual bool SetTextPosition(uint32_t position) = 0;         // slot 41: 0 to 6, else 0x80131537
  // Slot 42. MK IF SW: 0 A (also absent or unknown), 1 B, 2 S, 3 N.
  virtual uint32_t GetScaleMethod() = 0;
  virtual bool SetScaleMethod(uint32_t method) = 0;            // slot 43: above 3: 0x80131537
  virtual bool IsProportional() = 0;                           // slot 44: IF S is not A
  virtual bool SetProportional(bool proportional) = 0;         // slot 45
  virtual bool GetFitBounds() = 0;                             // slot 46: IF FB
  virtual bool SetFitBounds(bool fit) = 0;                     // slot 47
  // Slots 48 to 51. IF A: 0.5 when absent, 1.0 without control; each
  // setter keeps the other number.
  virtual float GetIconPositionX() = 0;
  virtual bool SetIconPositionX(float x) = 0;
  virtual float GetIconPositionY() = 0;
  virtual bool SetIconPositionY(float y) = 0;
  // Slots 52 to 57. The icon streams as form XObjects; null for an icon
  // that is no form. Null or foreign forms change nothing.
  virtual IPdfFormXObject* GetNormalIconForm() = 0;
  virtual bool SetNormalIconForm(IPdfFormXObject* form) = 0;
  virtual IPdfFormXObject* GetRolloverIconForm() = 0;
  virtual bool SetRolloverIconForm(IPdfFormXObject* form) = 0;
  virtual IPdfFormXObject* GetDownIconForm() = 0;
  virtual bool SetDownIconForm(IPdfFormXObject* form) = 0;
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
