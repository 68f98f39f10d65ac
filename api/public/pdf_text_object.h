#pragma once

// The main interface of a text object (slots 5 to 17 in
// pdf_page_object_main.h; the kind's own slots, for its text state and characters, follow
// from slot 18). Header-only: hosts include it.

#include "pdf_page_object_main.h"

class IPdfTextObject : public IPdfPageObjectMain {};
