/*
 * Converts filter parameters between PDF dictionaries and plain records. Reading fills every field
 * of the record, taking the default for a missing key, and writing puts every field into a fresh
 * dictionary that the caller owns. The base record neither reads nor writes anything.
 */
#include "hostapi/pageobjects/decode_params.h"

#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// Follows a reference to its target first, so direct and indirect dictionaries are treated alike.
// Null, an unresolved reference or another type such as an array gives null, so a caller with an
// array of parameters must pass one element at a time.
const CPdfiumDictionary* DictionaryOf(const CPdfiumObject* value) {
  const CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
  return direct && direct->IsDictionary() ? direct->AsDictionary() : nullptr;
}

}  // namespace

bool CDecodeParams::Read(const CPdfiumObject*) { return false; }

std::unique_ptr<CPdfiumObject> CDecodeParams::Write() const { return nullptr; }

bool CFlateDecodeParams::Read(const CPdfiumObject* value) {
  const CPdfiumDictionary* dict = DictionaryOf(value);
  // This check comes before any assignment, which keeps the old values when the read fails.
  if (!dict) return false;
  // A missing key resets its field to the default instead of keeping an earlier value, so a record
  // can be read into again.
  predictor = dict->GetIntegerFor("Predictor", 1);
  colors = dict->GetIntegerFor("Colors", 1);
  bitsPerComponent = dict->GetIntegerFor("BitsPerComponent", 8);
  columns = dict->GetIntegerFor("Columns", 1);
  earlyChange = dict->GetIntegerFor("EarlyChange", 1);
  return true;
}

std::unique_ptr<CPdfiumObject> CFlateDecodeParams::Write() const {
  // Defaults are written out too: an empty dictionary read and written back gains Predictor 1,
  // Colors 1, BitsPerComponent 8, Columns 1 and EarlyChange 1.
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumNumber>("Predictor", predictor);
  dict->SetNewFor<CPdfiumNumber>("Colors", colors);
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", bitsPerComponent);
  dict->SetNewFor<CPdfiumNumber>("Columns", columns);
  dict->SetNewFor<CPdfiumNumber>("EarlyChange", earlyChange);
  return dict;
}

bool CCcittDecodeParams::Read(const CPdfiumObject* value) {
  const CPdfiumDictionary* dict = DictionaryOf(value);
  if (!dict) return false;
  k = dict->GetIntegerFor("K", 0);
  endOfLine = dict->GetBooleanFor("EndOfLine", false);
  encodedByteAlign = dict->GetBooleanFor("EncodedByteAlign", false);
  // The fallbacks here must match the member initialisers in the header, or a record read from an
  // empty dictionary would differ from a new one.
  columns = dict->GetIntegerFor("Columns", 1728);
  rows = dict->GetIntegerFor("Rows", 0);
  endOfBlock = dict->GetBooleanFor("EndOfBlock", true);
  blackIs1 = dict->GetBooleanFor("BlackIs1", false);
  damagedRowsBeforeError = dict->GetIntegerFor("DamagedRowsBeforeError", 0);
  return true;
}

std::unique_ptr<CPdfiumObject> CCcittDecodeParams::Write() const {
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumNumber>("K", k);
  dict->SetNewFor<CPdfiumBoolean>("EndOfLine", endOfLine);
  dict->SetNewFor<CPdfiumBoolean>("EncodedByteAlign", encodedByteAlign);
  dict->SetNewFor<CPdfiumNumber>("Columns", columns);
  dict->SetNewFor<CPdfiumNumber>("Rows", rows);
  dict->SetNewFor<CPdfiumBoolean>("EndOfBlock", endOfBlock);
  dict->SetNewFor<CPdfiumBoolean>("BlackIs1", blackIs1);
  dict->SetNewFor<CPdfiumNumber>("DamagedRowsBeforeError", damagedRowsBeforeError);
  return dict;
}
