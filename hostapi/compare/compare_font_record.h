#pragma once

// CCompareFontRecord: what the comparison knows of one platform font of one
// document: the family name it shows and, per text object drawn with it,
// the style the object draws in (filled on demand). One record per font,
// document and run, shared by every character and run item of that
// document through the document's font-record map.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CEngineDocument;
class CPdfiumFont;
class CPdfiumTextObject;

namespace textedit::compare {

// The style of one text object: bold, italic, fill colour (0 to 255 per
// component) and the font size as seen on the page.
struct CompareTextStyle {
  bool bold = false;
  bool italic = false;
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
  float fontSize = 0.0f;
};

class CCompareFontRecord {
 public:
  explicit CCompareFontRecord(std::wstring familyName) : familyName_(std::move(familyName)) {}

  const std::wstring& GetFamilyName() const { return familyName_; }
  // The style entry of `object`, made when absent.
  const CompareTextStyle& EnsureTextStyle(CPdfiumTextObject* object);
  // Forgets every style entry (their objects belong to a page going away).
  void ClearStyles() { styles_.clear(); }

 private:
  std::wstring familyName_;
  std::map<const CPdfiumTextObject*, CompareTextStyle> styles_;
};

// The font-record map of a document: platform font -> record.
using CCompareFontRecordMap = std::map<const CPdfiumFont*, std::shared_ptr<CCompareFontRecord>>;

// A record of `font` with the family name the font shows, through the font
// object of `document` (the engine document the font's document is
// registered with; may be null: the name is then empty). Null when memory
// runs out.
std::shared_ptr<CCompareFontRecord> NewFontRecord(CPdfiumFont* font, CEngineDocument* document);

// The record of `font` in `map`, made and added when absent; null when it
// cannot be made.
CCompareFontRecord* FindOrAddFontRecord(CCompareFontRecordMap* map, CPdfiumFont* font);

// The same family, the same bold and italic flags, colours within 4 per
// component and font sizes within 0.01.
bool CompareFontStyles(CCompareFontRecord* a, CCompareFontRecord* b, CPdfiumTextObject* objectA,
                       CPdfiumTextObject* objectB);

}  // namespace textedit::compare
