#pragma once

// CPdfAContentWalker: the walk over the page objects of one page or form
// XObject. It notes CMYK use, moves DeviceGray colours to the converter's
// ICCBased gray space, descends into drawn forms, regenerates the content
// when it changed anything and cleans the holder dictionary. Each page or
// form is walked once per conversion.

#include <cstdint>
#include <set>

class CPdfAConverter;
class CPdfiumColor;
class CPdfAProgressRange;
class CPdfiumArray;
class CPdfiumByteString;
class CPdfiumDictionary;
class CPdfiumObject;
class CPdfiumPageObject;
class CPdfiumPageObjects;

class CPdfAContentWalker {
 public:
  CPdfAContentWalker(CPdfAConverter* converter, CPdfiumPageObjects* list, bool form, bool cmykUsed)
      : converter_(converter), list_(list), form_(form ? 1 : 0), cmykUsed_(cmykUsed ? 1 : 0) {}

  // False for an unparsed or unnumbered list, a form object without its
  // list, a gray space that cannot be loaded or a missing resource
  // dictionary.
  bool Walk(CPdfAProgressRange* progress);
  // Moves the object's fill (or stroke) colour from DeviceGray to the
  // ICCBased gray space at the same level.
  bool ReplaceGrayColor(CPdfiumPageObject* object, bool fill);
  // Walks the cell of a tiling pattern that `color` paints with, as a
  // form; true for any other colour.
  bool WalkPatternCell(const CPdfiumColor* color, bool cmyk, CPdfAProgressRange* progress);
  // Page dictionaries lose AA, PresSteps, Trans and Dur; a holder without
  // Resources gets the ones it inherits, else an empty indirect one.
  bool CleanOwnerDictionary(CPdfiumDictionary* holder);
  bool FixGroupColorSpace(CPdfiumDictionary* holder);

  // The repairs of the resource dictionary the content uses, in order:
  // XObjects, graphics states, colour spaces, patterns, property lists.
  bool FixResources(CPdfiumDictionary* resources);
  bool FixXObjectResources(CPdfiumDictionary* resources);
  bool FixExtGStateResources(CPdfiumDictionary* resources);
  bool FixColorSpaceResources(CPdfiumDictionary* resources);
  bool FixPatternResources(CPdfiumDictionary* resources);
  bool FixPropertiesResources(CPdfiumDictionary* resources);

  // The first array colour space among the holder's ColorSpace resources
  // whose colorant (element 1) is `name`; null for an empty name or none.
  CPdfiumArray* FindColorantArray(const CPdfiumByteString& name) const;
  // The key under which `object` (by its object number) is stored in the
  // resource category `category` ("ColorSpace", "XObject", ...) of the
  // list's resources; empty when it is not there.
  CPdfiumByteString FindResourceName(const CPdfiumObject* object, const char* category) const;

  CPdfAConverter* GetConverter() const { return converter_; }
  CPdfiumPageObjects* GetList() const { return list_; }
  void SetCmykUsed() { cmykUsed_ = 1; }
  void SetContentModified() { contentModified_ = 1; }
  bool IsCmykUsed() const { return cmykUsed_ != 0; }
  bool IsContentModified() const { return contentModified_ != 0; }
  const std::set<uint32_t>& GetDrawnImages() const { return drawnImages_; }

  // True when the object's fill colour space, else its stroke colour space,
  // is DeviceCMYK or a Separation or DeviceN space with a DeviceCMYK
  // alternate.
  static bool UsesCmyk(const CPdfiumPageObject* object);

 private:
  CPdfAConverter* converter_;
  CPdfiumPageObjects* list_;
  uint8_t form_;
  uint8_t cmykUsed_;
  uint8_t contentModified_ = 0;
  std::set<uint32_t> drawnImages_;
};
