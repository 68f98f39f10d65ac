// Hosts call the page-object interfaces by slot: every operation must sit in
// the slot its header names.

#include <gtest/gtest.h>

#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_artifact_properties.h"
#include "api/public/pdf_clip_path.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_graph_state.h"
#include "api/public/pdf_image_object.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_page_object.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_path_object.h"
#include "api/public/pdf_shading.h"
#include "api/public/pdf_shading_object.h"
#include "api/public/pdf_text_object.h"
#include "api/public/pdf_text_state.h"
#include "tests/support/slot_of.h"

namespace {

using vantrel::testing::ExpectSlots;

// The kind interfaces extend IPdfPageObjectMain, whose own operations fill slots 5 to 17, so each
// kind starts at 18. One operation added to or taken from the main interface would shift all the
// kind interfaces at once.
TEST(PageObjectSlotOrder, MainAndKindInterfaces) {
  // From slot 18 on, the same number means something different for each kind: slot 20 is
  // GetCharCount on a text object but GetPath on a path object. A host therefore has to ask
  // GetType before it treats an object as one kind, since a call through the wrong interface would
  // still land on some operation.
  ExpectSlots({
      SLOT(IPdfPageObjectMain, GetType, 5),         SLOT(IPdfPageObjectMain, SaveToBuffer, 6),
      SLOT(IPdfPageObjectMain, IsSame, 7),          SLOT(IPdfPageObjectMain, Clone, 8),
      SLOT(IPdfPageObjectMain, GetPageObject, 9),   SLOT(IPdfPageObjectMain, CopyGraphicStates, 10),
      SLOT(IPdfPageObjectMain, GetArtifactMarks, 11), SLOT(IPdfPageObjectMain, SetArtifactMarks, 12),
      SLOT(IPdfPageObjectMain, GetBBox, 13),        SLOT(IPdfPageObjectMain, GetDeviceBox, 14),
      SLOT(IPdfPageObjectMain, RecalcBBox, 15),     SLOT(IPdfPageObjectMain, Transform, 16),
      SLOT(IPdfPageObjectMain, GetMatrix, 17),
      SLOT(IPdfTextObject, GetTextState, 18),       SLOT(IPdfTextObject, SetTextState, 19),
      SLOT(IPdfTextObject, GetCharCount, 20),       SLOT(IPdfTextObject, GetCharCodeAndKerning, 21),
      SLOT(IPdfTextObject, GetCharItem, 22),        SLOT(IPdfTextObject, GetCharBox, 23),
      SLOT(IPdfTextObject, GetCharWidth, 24),       SLOT(IPdfTextObject, GetSpaceWidth, 25),
      SLOT(IPdfTextObject, GetOrigin, 26),          SLOT(IPdfTextObject, InsertText, 27),
      SLOT(IPdfTextObject, SplitOffTail, 28),       SLOT(IPdfTextObject, SplitOffHead, 29),
      SLOT(IPdfTextObject, RemoveChars, 30),
      SLOT(IPdfPathObject, GetPaintMode, 18),       SLOT(IPdfPathObject, SetPaintMode, 19),
      SLOT(IPdfPathObject, GetPath, 20),            SLOT(IPdfPathObject, SetPath, 21),
      SLOT(IPdfPathObject, IsEvenOdd, 22),          SLOT(IPdfPathObject, SetEvenOdd, 23),
      SLOT(IPdfShadingObject, GetShading, 18),      SLOT(IPdfShadingObject, SetShading, 19),
      SLOT(IPdfFormObject, GetFormXObject, 18),     SLOT(IPdfFormObject, SetFormXObject, 19),
      SLOT(IPdfImageObject, GetImageXObject, 18),   SLOT(IPdfImageObject, SetImageXObject, 19),
  });
}

// IPdfPageObject is an interface of its own, reached through GetPageObject, and its numbering
// starts again at 5. Its operations come in pairs with the getter first: 5 and 6 for the graph
// state, 7 and 8 for the clip path, up to 17 and 18 for the matrix. A new property has to go after
// slot 18 to leave these pairs in place.
TEST(PageObjectSlotOrder, CommonClipAndMarks) {
  // GetMatrix has slot 17 both here and on the main interface, but the agreement ends there: slot
  // 18 is SetMatrix here and the first operation of the kind on the main interface. Reserved12 is
  // listed like any other operation, so the slot stays accounted for although it has no
  // descriptive name.
  ExpectSlots({
      SLOT(IPdfPageObject, GetGraphState, 5),   SLOT(IPdfPageObject, SetGraphState, 6),
      SLOT(IPdfPageObject, GetClipPath, 7),     SLOT(IPdfPageObject, SetClipPath, 8),
      SLOT(IPdfPageObject, GetFillColor, 9),    SLOT(IPdfPageObject, SetFillColor, 10),
      SLOT(IPdfPageObject, GetFillAlpha, 11),   SLOT(IPdfPageObject, SetFillAlpha, 12),
      SLOT(IPdfPageObject, GetStrokeColor, 13), SLOT(IPdfPageObject, SetStrokeColor, 14),
      SLOT(IPdfPageObject, GetStrokeAlpha, 15), SLOT(IPdfPageObject, SetStrokeAlpha, 16),
      SLOT(IPdfPageObject, GetMatrix, 17),      SLOT(IPdfPageObject, SetMatrix, 18),
      SLOT(IPdfClipPath, GetPathCount, 5),      SLOT(IPdfClipPath, GetPath, 6),
      SLOT(IPdfClipPath, IsPathEvenOdd, 7),     SLOT(IPdfClipPath, GetTextCount, 8),
      SLOT(IPdfClipPath, GetText, 9),           SLOT(IPdfClipPath, SetPath, 10),
      SLOT(IPdfClipPath, SetPathEvenOdd, 11),   SLOT(IPdfClipPath, Reserved12, 12),
      SLOT(IPdfArtifactMarks, GetMarkCount, 5), SLOT(IPdfArtifactMarks, GetMarkProperties, 6),
      SLOT(IPdfArtifactMarks, AddMark, 7),      SLOT(IPdfArtifactMarks, RemoveLastMark, 8),
      SLOT(IPdfArtifactMarks, IsWatermark, 9),  SLOT(IPdfArtifactMarks, IsBackground, 10),
      SLOT(IPdfArtifactMarks, IsBatesN, 11),    SLOT(IPdfArtifactMarks, IsHeader, 12),
      SLOT(IPdfArtifactMarks, IsFooter, 13),    SLOT(IPdfArtifactMarks, IsWaister, 14),
      SLOT(IPdfArtifactMarks, HasPrivateTag, 15),
  });
}

// One interface holds two groups: slots 5 to 10 treat the properties as a dictionary with lookup,
// setting and removal, and slots 11 to 18 deal with the artefact entries by name. An operation
// added to the first group would move the whole second group.
TEST(PageObjectSlotOrder, ArtifactProperties) {
  // Type, subtype and bound each have a getter directly followed by its setter, as in 12 and 13.
  // GetAttached at 18 is listed without a setter, so the pattern of pairs must not be carried on
  // to a slot 19.
  ExpectSlots({
      SLOT(IPdfArtifactProperties, IsEmpty, 5),               SLOT(IPdfArtifactProperties, GetEnumerator, 6),
      SLOT(IPdfArtifactProperties, GetCount, 7),              SLOT(IPdfArtifactProperties, Lookup, 8),
      SLOT(IPdfArtifactProperties, Set, 9),                   SLOT(IPdfArtifactProperties, Remove, 10),
      SLOT(IPdfArtifactProperties, IsArtifactProperties, 11), SLOT(IPdfArtifactProperties, GetType, 12),
      SLOT(IPdfArtifactProperties, SetType, 13),              SLOT(IPdfArtifactProperties, GetSubtype, 14),
      SLOT(IPdfArtifactProperties, SetSubtype, 15),           SLOT(IPdfArtifactProperties, GetBound, 16),
      SLOT(IPdfArtifactProperties, SetBound, 17),             SLOT(IPdfArtifactProperties, GetAttached, 18),
  });
}

// Lists and positions are used together: GetStart in slot 6 of the list gives a position, and
// MoveNext in slot 5 of that position steps on from there. A walk over a page thus depends on both
// tables, and a shift in either one would break it.
TEST(PageObjectSlotOrder, ListsAndPositions) {
  // Remove sits at 12, between the general Insert at 11 and the inserts for single kinds from 13
  // on. Grouping the inserts together in the header would look tidier, but it would renumber them
  // and hosts would then call the wrong operation.
  ExpectSlots({
      SLOT(IPdfPageObjectList, IsEmpty, 5),      SLOT(IPdfPageObjectList, GetStart, 6),
      SLOT(IPdfPageObjectList, GetEnd, 7),       SLOT(IPdfPageObjectList, GetCount, 8),
      SLOT(IPdfPageObjectList, RemoveAll, 9),    SLOT(IPdfPageObjectList, Replace, 10),
      SLOT(IPdfPageObjectList, Insert, 11),      SLOT(IPdfPageObjectList, Remove, 12),
      SLOT(IPdfPageObjectList, InsertForm, 13),  SLOT(IPdfPageObjectList, InsertImage, 14),
      SLOT(IPdfPageObjectList, InsertPath, 15),  SLOT(IPdfPageObjectList, InsertText, 16),
      SLOT(IPdfPageObjectList, InsertFromBuffer, 17),
      SLOT(IPdfPageObjectRef, MoveNext, 5),      SLOT(IPdfPageObjectRef, MovePrev, 6),
      SLOT(IPdfPageObjectRef, GetObject, 7),     SLOT(IPdfPageObjectRef, IsSamePosition, 8),
      SLOT(IPdfPageObjectRef, Assign, 9),        SLOT(IPdfPageObjectRef, Clone, 10),
  });
}

// These interfaces do not build on one another here: each starts its own numbering at 5, so a
// change to one leaves the others alone. Hosts may also implement some of them, such as IPdfPath,
// IPdfGraphState and IPdfTextState. For those the order matters in both directions, because the
// library then calls into the host's table.
TEST(PageObjectSlotOrder, ValueObjects) {
  // Similar names do not imply equal slots: GetComponentCount is 7 on a colour but 6 on a colour
  // space, and Clone is 6 on a colour but 8 on a path. IPdfEditStep has Redo before Undo, so
  // swapping them into the more usual order would make a host's undo redo instead. Only listed
  // operations are checked, so a new one needs its own entry.
  ExpectSlots({
      SLOT(IPdfColor, GetColorSpace, 5),        SLOT(IPdfColor, Clone, 6),
      SLOT(IPdfColor, GetComponentCount, 7),    SLOT(IPdfColor, GetComponents, 8),
      SLOT(IPdfColorSpace, GetFamily, 5),       SLOT(IPdfColorSpace, GetComponentCount, 6),
      SLOT(IPdfColorSpace, ConvertFrom, 7),     SLOT(IPdfColorSpace, ConvertTo, 8),
      SLOT(IPdfPath, GetPointCount, 5),         SLOT(IPdfPath, GetPoint, 6),
      SLOT(IPdfPath, GetPointFlag, 7),          SLOT(IPdfPath, Clone, 8),
      SLOT(IPdfPath, GetBoundingBox, 9),        SLOT(IPdfPath, Transform, 10),
      SLOT(IPdfGraphState, GetDashCount, 5),    SLOT(IPdfGraphState, GetDashArray, 6),
      SLOT(IPdfGraphState, GetDashPhase, 7),    SLOT(IPdfGraphState, GetLineCap, 8),
      SLOT(IPdfGraphState, GetLineJoin, 9),     SLOT(IPdfGraphState, GetLineWidth, 10),
      SLOT(IPdfGraphState, GetMiterLimit, 11),
      SLOT(IPdfTextState, GetCharSpacing, 5),   SLOT(IPdfTextState, GetFont, 6),
      SLOT(IPdfTextState, GetFontSize, 7),      SLOT(IPdfTextState, GetTextMode, 8),
      SLOT(IPdfTextState, GetTextMatrix, 9),    SLOT(IPdfTextState, GetWordSpacing, 10),
      SLOT(IPdfFontObject, AppendChar, 5),      SLOT(IPdfFontObject, AppendCharToString, 6),
      SLOT(IPdfFontObject, CharCodeFromUnicode, 7), SLOT(IPdfFontObject, CountChars, 8),
      SLOT(IPdfFontObject, DecodeString, 9),    SLOT(IPdfFontObject, EncodeString, 10),
      SLOT(IPdfFontObject, GetBaseFont, 11),    SLOT(IPdfFontObject, GetCharSize, 12),
      SLOT(IPdfFontObject, GetFontFile, 13),    SLOT(IPdfFontObject, GetFontType, 14),
      SLOT(IPdfFontObject, GetFontTypeName, 15), SLOT(IPdfFontObject, GetNextChar, 16),
      SLOT(IPdfFontObject, UnicodeFromCharCode, 17), SLOT(IPdfFontObject, GetDisplayStyle, 18),
      SLOT(IPdfFontObject, IsEmbedded, 19),     SLOT(IPdfFontObject, GetFontFamily, 20),
      SLOT(IPdfFontObject, GetDescriptorFontName, 21), SLOT(IPdfFontObject, IsSameFont, 22),
      SLOT(IPdfFontObject, GetEncodingName, 23), SLOT(IPdfFontObject, IsTrueTypeOutline, 24),
      SLOT(IPdfFontObject, GetFontDictionary, 25), SLOT(IPdfFontObject, GetResourceName, 26),
      SLOT(IPdfFontObject, MeasureText, 27),
      SLOT(IPdfShading, GetObjectNumber, 5),    SLOT(IPdfShading, LoadFromBuffer, 6),
      SLOT(IPdfShading, SaveToBuffer, 7),       SLOT(IPdfShading, GetShadingType, 8),
      SLOT(IPdfShading, GetColorSpace, 9),      SLOT(IPdfShading, GetBackground, 10),
      SLOT(IPdfShading, GetBBox, 11),           SLOT(IPdfShading, IsAntiAlias, 12),
      SLOT(IPdfEditStep, Redo, 5),              SLOT(IPdfEditStep, Undo, 6),
      SLOT(IPdfFormXObject, GetObjectNumber, 5), SLOT(IPdfFormXObject, LoadFromBuffer, 6),
      SLOT(IPdfFormXObject, SaveToBuffer, 7),   SLOT(IPdfFormXObject, CreateContentBuilder, 8),
      SLOT(IPdfFormXObject, GenerateContent, 9), SLOT(IPdfFormXObject, GetBBox, 10),
      SLOT(IPdfFormXObject, SetBBox, 11),       SLOT(IPdfFormXObject, GetMatrix, 12),
      SLOT(IPdfFormXObject, SetMatrix, 13),     SLOT(IPdfFormXObject, GetOpacity, 14),
      SLOT(IPdfFormXObject, SetOpacity, 15),    SLOT(IPdfFormXObject, GetPageObjects, 16),
      SLOT(IPdfFormXObject, Reserved17, 17),    SLOT(IPdfFormXObject, GetDocSettings, 18),
      SLOT(IPdfFormXObject, ParseContent, 19),  SLOT(IPdfFormXObject, GetTextPage, 20),
  });
}

// The image XObject shares slots 5 to 7 with the form XObject and the shading: object number, load
// and save. From 8 on they part, with GetCompressionKind here, CreateContentBuilder on the form
// and GetShadingType on the shading.
TEST(PageObjectSlotOrder, ImageXObject) {
  // Related operations are not always neighbours: IsImageMask is at 19 but SetImageMask at 26,
  // while GetMask and SetMask are 15 and 16. Reserved23 lies between GetMetadata and
  // RemoveMetadata, and dropping it would pull the operations from 24 to 27 down by one.
  ExpectSlots({
      SLOT(IPdfImageXObject, GetObjectNumber, 5),     SLOT(IPdfImageXObject, LoadFromBuffer, 6),
      SLOT(IPdfImageXObject, SaveToBuffer, 7),        SLOT(IPdfImageXObject, GetCompressionKind, 8),
      SLOT(IPdfImageXObject, GetStream, 9),           SLOT(IPdfImageXObject, GetWidth, 10),
      SLOT(IPdfImageXObject, GetHeight, 11),          SLOT(IPdfImageXObject, GetColorSpace, 12),
      SLOT(IPdfImageXObject, GetBitsPerComponent, 13), SLOT(IPdfImageXObject, GetBitmap, 14),
      SLOT(IPdfImageXObject, GetMask, 15),            SLOT(IPdfImageXObject, SetMask, 16),
      SLOT(IPdfImageXObject, GetSoftMask, 17),        SLOT(IPdfImageXObject, SetSoftMask, 18),
      SLOT(IPdfImageXObject, IsImageMask, 19),        SLOT(IPdfImageXObject, IsInline, 20),
      SLOT(IPdfImageXObject, EraseRect, 21),          SLOT(IPdfImageXObject, GetMetadata, 22),
      SLOT(IPdfImageXObject, Reserved23, 23),         SLOT(IPdfImageXObject, RemoveMetadata, 24),
      SLOT(IPdfImageXObject, CropImage, 25),          SLOT(IPdfImageXObject, SetImageMask, 26),
      SLOT(IPdfImageXObject, GetDecode, 27),
  });
}

}  // namespace
