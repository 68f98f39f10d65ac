#pragma once

// The per-page processing the layout context runs for every page it lays
// out. This build runs the no-layout path of the page-image outputs: the
// whole page rendered with its text becomes the page's one picture. The
// stages of laid-out pages (extraction, text, tables, graphics) are not
// part of it yet: a page that needs them fails (-1), which the page source
// reports as a page that could not be laid out.

#include <cstdint>

class CEnginePage;
class CLayoutContext;
class CLayoutPage;

// Installs ProcessPage as the context's page processing.
void InstallPagePipeline(CLayoutContext& context);

// One page: 0 on success, -1 for a page that is not among the document's
// pages or whose processing this build lacks.
int ProcessPage(CLayoutContext& context, CEnginePage& page, CLayoutPage& layout);

// A new image builder for page `pageIndex` of the context's document
// renders it at the context's resolution and stores it as the page's
// bitmap with or without text.
void RenderPageImage(CLayoutContext& context, CLayoutPage& layout, int pageIndex, bool withText);

// Drops every picture and path element of the page and cuts one picture of
// the whole page box from the context's page image; -1 when no picture
// could be cut, else 0.
int DropRasterElements(CLayoutContext& context, CLayoutPage& layout);
