#pragma once

// The two removals the page images make from a render context's layers
// before drawing: every text object (the page image without text), and a
// list of page objects (objects a picture must not show). Each layer's
// holder is first replaced by the context's non-owning copy, so the page
// and its forms keep all their objects; forms are searched too. Objects on
// the context's keep list stay.

#include <vector>

class CPdfiumPageObject;
class CPdfiumRenderContext;

// Takes every text object that is not on the keep list out of the layers.
void RemoveTextObjectsFromLayers(CPdfiumRenderContext& context);

// Takes each listed object that is not on the keep list out of the layers
// (its first occurrence, depth first through forms, in every layer).
void RemoveListedObjectsFromLayers(CPdfiumRenderContext& context, const std::vector<CPdfiumPageObject*>& objects);
