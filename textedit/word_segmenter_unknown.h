#pragma once

// The IPdfUnknown base of a word segmenter object, for code that only
// passes segmenters on (reads their engine segmenter, releases them)
// without the segmenter interface's header. The interface derives from
// IPdfUnknown alone, so the base sits at the object's address.

#include "api/public/pdf_unknown.h"

class IWordSegmenter;

inline IPdfUnknown* AsUnknown(IWordSegmenter* segmenter) { return reinterpret_cast<IPdfUnknown*>(segmenter); }
