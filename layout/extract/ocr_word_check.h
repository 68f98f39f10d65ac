#pragma once

// The OCR check of words whose Unicode values cannot be trusted: the
// recognition languages picked from the words' first characters and font
// names, recognition over the words' boxes in the page image, and the
// correction of each word's text character by character from what was
// recognised over it. Words over which nothing was recognised, unless
// they are mere punctuation, are handed back as rejected.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "layout/extract/ocr_region_recognizer.h"

class CPdfiumTextObject;
class CTextWord;

// A word of the text page with the text object it was drawn in.
using UnmappedWord = std::pair<CTextWord*, CPdfiumTextObject*>;

// Sets the flag of every language id of Unicode block `block` in
// `languages` (blocks above 206, and those without a language, add none).
void AddScriptsForBlock(uint32_t block, std::map<int32_t, bool>* languages);

// The ascending, distinct language ids of the blocks of each word's first
// character and its font name's first character (each when not empty).
void CollectWordScripts(const std::vector<UnmappedWord>& words, std::vector<int32_t>* ids);

// Recognises the characters over every word's rectangle: one result list
// per word appended to *results (nothing without a recogniser).
void RecognizeWordChars(IOcrRegionRecognizer* recognizer, const std::wstring& imagePath,
                        const std::vector<UnmappedWord>& words, std::vector<std::vector<OcrCharResult>>* results);

// Pairs the word's characters with the recognised characters in reading
// order: one list per character of the word's text.
void AlignOcrChars(const CTextWord& word, const std::vector<OcrCharResult>& results,
                   std::vector<std::vector<OcrCharResult>>* perChar);

// Replaces character `position` of `working` by the n recognised
// characters of `chars` (n at least 2), each as wide as 1/n of the old
// character, inserting their edges into the word's character edges.
void SplitWordChar(CTextWord& word, std::wstring* working, size_t position, const std::vector<OcrCharResult>& chars);

// True when every character is one of the punctuation characters the
// check leaves alone (! " ' * + , - . / ; _ ` ~ and the listed dashes,
// quotes, ellipsis and CJK punctuation); true for an empty text.
bool IsPunctuationOnly(const std::wstring& text);

// Corrects the words' texts with what the recogniser reads over them and
// appends to *rejected, in list order, the words over which it read
// nothing and that are not punctuation only. When recognition gives no
// list per word (or there is no word) nothing changes. Always true.
bool VerifyWordTextsWithOcr(IOcrRegionRecognizer* recognizer, const std::wstring& imagePath,
                            const std::vector<UnmappedWord>& words, std::vector<UnmappedWord>* rejected);
