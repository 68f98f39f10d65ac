#pragma once

// Completing a newly placed annotation: the keys its subtype cannot do
// without (Line L, Polygon and PolyLine Vertices, Ink InkList, FreeText
// DA, FileAttachment FS), made from its Rect when absent, and a normal
// appearance (AP N) drawn from its Rect, colour, border width and those
// keys, so that viewers that draw only appearances show it.

class CPdfiumDictionary;
class CPdfiumDocument;

// Writes the missing keys and, when the annotation has no AP N, its
// appearance. False for a subtype it does not draw (Popup, Widget, media),
// an empty or non-finite Rect, or without document.
bool CompleteNewAnnot(CPdfiumDocument* document, CPdfiumDictionary* annot);
