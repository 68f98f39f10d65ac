#pragma once

// A list of floats an operation filled once (a block's paragraph offsets,
// a paragraph's line offsets). Its enumerators write one float per
// element. Header-only: hosts include it.

#include "pdf_text_enumerator.h"

class IPdfFloatList : public IPdfTextCollection {};
