#pragma once

// What one page's section holds after its set-up: the body flow of its
// first upright frame; its paths and pictures as shapes in drawing order
// and its tables as table boxes; the positioned text of its frames'
// floating lines; "\par" for a page without frames, paths, pictures and
// tables.

class CLayoutPage;
class CRtfDocument;

void WriteRtfPageContent(CRtfDocument* document, const CLayoutPage* page);
// The paths and pictures, sorted by drawing order (a path before a picture
// of the same number); a path without points writes nothing, a two-point
// path becomes a line, every other path a freeform, a picture a picture
// shape.
void WriteRtfPageGraphics(CRtfDocument* document, const CLayoutPage& page);
// Every table of the page as a table box, in stored order.
void WriteRtfTables(CRtfDocument* document, const CLayoutPage& page);
