#pragma once

// Reading the string arguments of the option objects and handing strings
// back: a null object, a null text or a length of 0 read as empty, a
// length of kPdfLengthToNul runs to the NUL.

#include <string>

#include "api/public/pdf_string.h"

std::wstring ReadOptionWide(IPdfWideString* text);
std::string ReadOptionBytes(IPdfByteString* text);
