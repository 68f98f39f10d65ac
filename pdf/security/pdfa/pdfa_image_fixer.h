#pragma once

// The image repairs of the PDF/A conversion: colour space, alternates,
// interpolation, rendering intent, and the soft mask and mask images. An
// image stream is repaired once per conversion; an inline image at every
// drawing.

class CPdfAContentWalker;
class CPdfAConverter;
class CPdfiumDictionary;
class CPdfiumStream;

bool FixImage(CPdfAConverter* converter, CPdfAContentWalker* walker, CPdfiumStream* stream, bool inlineImage);
bool FixImageDictionary(CPdfAConverter* converter, CPdfAContentWalker* walker, CPdfiumDictionary* dict,
                        bool inlineImage);
// Converts the colour space under `key` of `container` (a resource entry,
// an image's or a shading's ColorSpace) and notes on the walker when it
// replaced DeviceCMYK. False for a null container or an empty key.
bool ConvertColorSpaceEntry(CPdfAContentWalker* walker, CPdfiumDictionary* container, const char* key,
                            bool inlineImage);
// Converts a shading's ColorSpace.
bool FixShadingDictionary(CPdfAContentWalker* walker, CPdfiumDictionary* shading);
