#pragma once

// What one page's section holds after its set-up: its paths and pictures
// as shapes, its tables as table boxes and the positioned text of its
// frames' floating lines as text boxes, all in drawing order (by order
// number, the page's order kept among equals); then the body flow of its
// first upright frame; "\par" for a page without frames, paths, pictures
// and tables.

class CLayoutPage;
class CRtfPageOutput;

void WriteRtfPageContent(CRtfPageOutput* output, const CLayoutPage* page);
// The paths and pictures in drawing order (a path before a picture of the
// same number); a path without points writes nothing, a two-point path
// becomes a line, every other path a freeform, a picture a picture shape.
void WriteRtfPageGraphics(CRtfPageOutput* output, const CLayoutPage& page);
// Every table of the page as a table box, in drawing order.
void WriteRtfTables(CRtfPageOutput* output, const CLayoutPage& page);
