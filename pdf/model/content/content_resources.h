#pragma once

// Resource helpers shared by the content writers: blend-mode names and
// the walk that turns the streams (and, for some types, dictionaries)
// nested in a newly registered resource into indirect objects, as a
// resource dictionary's members must be to be shared.

#include <memory>
#include <string_view>

#include "platform/pdf/base/pdfium_byte_string.h"

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumGeneralState;
class CPdfiumObject;

// The six parameters of a graphics-state resource, in key order "SA",
// "BM", "SMask", "CA", "ca", "AIS", as a general state holds them (the
// defaults without one).
struct ExtGStateParams {
  bool strokeAdjust = false;
  int blend = 0;
  CPdfiumByteString blendName = "Normal";
  const CPdfiumObject* softMask = nullptr;
  float strokeAlpha = 1.0f;
  float fillAlpha = 1.0f;
  bool alphaSource = false;

  static ExtGStateParams Of(const CPdfiumGeneralState& state);
  // The parameters that differ, as bits 1 << key index; the blend mode
  // compared by number, or by name with `blendByName`.
  unsigned Differences(const ExtGStateParams& other, bool blendByName) const;
};
inline constexpr unsigned kAllExtGStateParams = 0x3F;
inline constexpr const char* kExtGStateKeys[] = {"SA", "BM", "SMask", "CA", "ca", "AIS"};

// True when an existing ExtGState resource can carry the change to
// `wanted`: it sets nothing but the six parameters (and Type), every one
// it sets agrees with `wanted` (soft masks by identity or equal content, a
// name None for no mask), and it holds each key of `changes`.
bool ExtGStateEntryFits(const CPdfiumDictionary& dict, const ExtGStateParams& wanted, unsigned changes,
                        bool blendByName);
// A new ExtGState dictionary holding the keys of `changes` with the values
// of `wanted`: booleans, the blend-mode name, a copy of the soft mask or
// the name None, reals.
std::unique_ptr<CPdfiumDictionary> MakeExtGStateDict(const ExtGStateParams& wanted, unsigned changes,
                                                     bool blendByName);

// The blend-mode name of a platform blend-mode number: 1 "Multiply", 2
// "Screen", 3 "Overlay", 4 "Darken", 5 "Lighten", 6 "ColorDodge", 7
// "ColorBurn", 8 "HardLight", 9 "SoftLight", 10 "Difference", 11
// "Exclusion", 21 "Hue", 22 "Saturation", 23 "Color", 24 "Luminosity";
// "Normal" for every other number.
const char* GetBlendModeName(int number);

// Walks `object` (following references, visiting array elements and
// direct dictionary values, each object once, within the nesting limit)
// and replaces every direct stream it meets, and with
// `includeDictionaries` every direct dictionary, by a reference to a copy
// added to `document` as an indirect object.
void MakeNestedObjectsIndirect(CPdfiumDocument* document, CPdfiumObject* object, bool includeDictionaries);

// Counters of new resource names by type: one each for Font, XObject and
// ColorSpace, one shared by Pattern and Shading, one for any other type
// (Properties).
struct ResourceNameCounters {
  uint32_t font = 0;
  uint32_t xobject = 0;
  uint32_t colorSpace = 0;
  uint32_t pattern = 0;
  uint32_t other = 0;
  // All counters at `start`.
  static ResourceNameCounters StartingAt(uint32_t start) { return {start, start, start, start, start}; }
  uint32_t* For(std::string_view typeName);
};

// The first key `prefix` followed by the counter that `subdict` does not
// hold, raising the counter while it does (the counter keeps the number
// used).
CPdfiumByteString MakeFreeResourceKey(const CPdfiumDictionary* subdict, std::string_view prefix, uint32_t* counter);

// Registers `object` in `subdict` (the resource type `typeName`) under a
// new key of `prefix`, the type's first letter and the type's counter: a
// direct object as an indirect copy, its nested objects made indirect.
// *stored receives the object registered. Empty when it cannot be added.
CPdfiumByteString AddNewResource(CPdfiumDocument* document, CPdfiumDictionary* subdict, CPdfiumObject* object,
                                 std::string_view typeName, std::string_view prefix, ResourceNameCounters* counters,
                                 CPdfiumObject** stored);

// Prepares an object just registered under resource type `typeName`: the
// nested objects each type needs indirect (Font, Pattern, Shading and
// Properties: streams and dictionaries; ColorSpace and XObject: streams,
// an image's ColorSpace stored again as a reference when it is indirect;
// ExtGState: streams).
void PrepareNestedResourceObjects(CPdfiumDocument* document, CPdfiumObject* object, std::string_view typeName);
