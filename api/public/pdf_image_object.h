#pragma once

// The main interface of a image object (slots 5 to 17 in
// pdf_page_object_main.h; the kind's own slots, for its image XObject, follow
// from slot 18). Header-only: hosts include it.

#include "pdf_page_object_main.h"

class IPdfImageObject : public IPdfPageObjectMain {};
