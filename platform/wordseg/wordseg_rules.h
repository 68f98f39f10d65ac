#pragma once

// The rule check of the segmenter: a rule source is accepted when it reads
// as an INI file; its contents have no effect on segmentation.

#include "platform/wordseg/wordseg_stream.h"

namespace wordseg {

// Reads the source to its end and closes it. True when it is valid UTF-8
// of at most 1 MiB with lines of at most 4096 bytes, each blank, a comment
// (";" or "#"), a "[section]" or a "key = value" pair, and at least one
// section or pair.
bool CheckRules(WordsegStream* stream);

}  // namespace wordseg
