#pragma once

// Draws a watermark text source's produced text into an artefact form:
// lines split at line feeds (carriage returns where no line feed
// follows), laid out from the bottom line up in runs of the fonts that
// can show them, aligned to the widest line, and underlined when asked.

#include <memory>
#include <vector>
#include <string>

class CEngineDocument;
class CFontSubstitution;
class IPdfContentBuilder;
class IPdfWatermarkTextSource;

// Which styles the chosen fonts lack and placement must simulate.
struct SyntheticStyles {
  bool bold = false;
  bool italic = false;
};

// The lines of a text: split at each line feed, else at each carriage
// return when no line feed is left; every line loses its carriage returns
// and line feeds; an empty last line becomes one space.
std::vector<std::wstring> SplitArtifactLines(const std::wstring& text);

// Draws `text` with the source's font, style, size, alignment, colour and
// underline through `builder`; lines that cannot be laid out (no font, no
// matcher, size 0 after the default) take their height but draw nothing.
// Answers the styles to simulate; `shown`, when given, receives the text
// of each text object drawn, in drawing order.
SyntheticStyles DrawArtifactText(IPdfContentBuilder* builder, CEngineDocument* document,
                                 const std::shared_ptr<CFontSubstitution>& matcher, IPdfWatermarkTextSource* source,
                                 const std::wstring& text, std::vector<std::wstring>* shown = nullptr);
