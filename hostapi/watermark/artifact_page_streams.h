#pragma once

// Artefacts on a page as content streams of their own. Placing writes
// each new artefact object into a small stream of its own that starts and
// ends in the initial graphics state: artefacts behind the page go before
// the page's Contents, artefacts on top after it, the page's own streams
// then wrapped in a "q" stream and a "Q" stream so that the state the
// page leaves behind cannot reach them. The page's own streams are never
// written again. Removing takes out exactly those streams (and the wrap
// once nothing of ours stands after it), so the page's Contents gets its
// own streams back, a single stream again as a reference to it.

#include <vector>

class CPdfiumPage;
class CPdfiumPageObject;
class CPdfiumStream;

// Adds a stream for each of `placed`, objects of the page's parsed list:
// those at its head (before every other object) go before the Contents in
// list order, the others after it. False, with the Contents untouched,
// when the page has no dictionary or document or a Contents stream that
// is not an indirect object.
bool AddArtifactStreams(CPdfiumPage* page, const std::vector<const CPdfiumPageObject*>& placed);

// Takes out one stream for each entry of `forms` (the form XObjects of the
// artefact objects just removed from the page, one entry per object): a
// Contents stream that draws nothing but that form (through the page's
// XObject resources) under marked content, saved states, matrices and
// graphics states. False, with the Contents untouched, when some entry has
// no such stream: the artefact is part of the page's own content.
bool RemoveArtifactStreams(CPdfiumPage* page, const std::vector<const CPdfiumStream*>& forms);
