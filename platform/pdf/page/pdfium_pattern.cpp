#include "platform/pdf/page/pdfium_pattern.h"

CPdfiumPattern::~CPdfiumPattern() = default;
