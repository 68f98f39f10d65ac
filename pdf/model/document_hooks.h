#pragma once

// The document hooks of the engine document: a page-count override that
// never overrides (so page counts come from the page cache), the page
// dictionary lookup by slot, and the empty hook called when a load
// finishes, while closing, before saving, after a page is cached and while
// a page is destroyed.

class CEngineDocument;
class CPdfiumDictionary;

// Answers false and writes nothing to `count`.
bool ReturnFalse(const CEngineDocument* document, int* count);
// The platform document's page dictionary at platform page index `slot`;
// null without a document or page there.
CPdfiumDictionary* GetPageDictBySlot(CEngineDocument* document, int slot);
// Does nothing.
void DocumentNoOpHook(CEngineDocument* document);
