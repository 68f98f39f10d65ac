/*
 * Turns drawn decorations and enclosing symbols on a page into attributes of its words. Identify
 * offers each path to the frames; MatchPathEffects gathers the words it fits, has the recognizer
 * mark them, and JoinMarkedWords then merges neighbours that were marked alike. A path that
 * decorated something is removed from the page. IdentifyEncloseText instead looks for a circle,
 * square, triangle or diamond character overlapped by a short word, and folds the two into one
 * word with an enclosure code. page_ is set only while one of the two entry points runs, and the
 * search for short words depends on it.
 */
#include "layout/text/text_effects_identifier.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>

#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/rect_union.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_style.h"
#include "layout/text/limits.h"
#include "layout/text/text_effect_recognizer.h"

namespace {

// The enclosing symbols in the order they are searched for, with their
// enclosure codes.
constexpr std::pair<wchar_t, uint32_t> kEnclosures[] = {
    {L'\u25CB', kTextEnclosureCircle},
    {L'\u25A1', kTextEnclosureSquare},
    {L'\u25B3', kTextEnclosureTriangle},
    {L'\u25C7', kTextEnclosureDiamond},
};

// Every text line of a frame as the enclosure step reads it: the raw
// lines, or once they are laid out, the lines of the band sequence. The
// visit answers false to stop the walk; so does the walk.
template <typename Visit>
bool ForEachFrameLine(CTextFrame& frame, Visit&& visit) {
  // While raw lines remain, they alone are visited and the bands are ignored.
  if (!frame.rawLines.empty()) {
    for (const auto& line : frame.rawLines) {
      if (line && !visit(*line)) return false;
    }
    return true;
  }
  for (const auto& band : frame.bands) {
    if (!band) continue;
    // Bands and lines may be null, but columns and paragraphs are dereferenced unchecked and must
    // exist.
    for (const auto& column : band->columns) {
      for (const auto& paragraph : column->paragraphs) {
        for (const auto& line : paragraph->lines) {
          if (line && !visit(*line)) return false;
        }
      }
    }
  }
  return true;
}

// The test of RectsIntersect with the first rectangle normalised already.
bool Meets(const CPdfiumRect& normalised, CPdfiumRect other) {
  // Works on a by-value copy, so the word's own rectangle is not altered.
  other.Normalize();
  return std::max(normalised.left, other.left) < std::min(normalised.right, other.right) &&
         std::max(normalised.bottom, other.bottom) < std::min(normalised.top, other.top);
}

// A copy of the word with its order number cleared, for the parts of a
// split word.
std::unique_ptr<CTextWord> CopyWord(const CTextWord& word) {
  // The copy starts with the full text, edges and rectangle; the caller must cut all of them down
  // to its part.
  auto copy = std::make_unique<CTextWord>(word);
  copy->orderNumber = 0;
  return copy;
}

template <typename T>
std::vector<T> Slice(const std::vector<T>& v, size_t first, size_t last) {
  // The range is half open, [first, last), unlike the inclusive one of MakeWordPart.
  first = std::min(first, v.size());
  last = std::min(last, v.size());
  return first < last ? std::vector<T>(v.begin() + static_cast<std::ptrdiff_t>(first),
                                       v.begin() + static_cast<std::ptrdiff_t>(last))
                      : std::vector<T>();
}

void JoinInto(CTextWord* target, const CTextWord& word) {
  // The distance between the words is filled with spaces half a font size wide, so the joined text
  // keeps the visible gap. Touching or overlapping words are joined without a space.
  const float gap = word.rect.left - target->rect.right;
  bool spaced = false;
  if (gap > 0) {
    const float cw = target->fontSize * 0.5f;
    uint32_t m = 1;
    if (cw > 0 && std::isfinite(cw)) {
      const float steps = gap / cw;
      // The negated test also catches a quotient that is infinite or not a number before it is
      // cast to an integer. A gap under one step still gives one space.
      m = !(steps < static_cast<float>(kMaxJoinedSpaces)) ? kMaxJoinedSpaces
                                                          : std::max<uint32_t>(1, static_cast<uint32_t>(steps));
    }
    const float step = cw > 0 && std::isfinite(cw) ? cw : 0.0f;
    const float right = target->rect.right;
    target->text.append(m, L' ');
    // With font size 12, a right edge of 50 and a gap of 20, three spaces start at 50, 56 and 62.
    // They end at 56, 62 and, through the push after the text, at the next word's first character
    // start.
    for (uint32_t j = 0; j < m; ++j) target->charStarts.push_back(right + static_cast<float>(j) * step);
    for (uint32_t j = 1; j < m; ++j) target->charEnds.push_back(right + static_cast<float>(j) * step);
    spaced = true;
  }
  target->text += word.text;
  target->charStarts.insert(target->charStarts.end(), word.charStarts.begin(), word.charStarts.end());
  if (spaced && !word.charStarts.empty()) target->charEnds.push_back(word.charStarts.front());
  target->charEnds.insert(target->charEnds.end(), word.charEnds.begin(), word.charEnds.end());
  target->rect.Union(word.rect);
}

}  // namespace

void JoinMarkedWords(const std::vector<CTextLine*>& lines, const CTextEffectRecognizer& recognizer) {
  // A line joined once has nothing left to join: each is taken once.
  std::set<CTextLine*> done;
  for (CTextLine* line : lines) {
    if (!line || !done.insert(line).second) continue;
    CTextWord* target = nullptr;
    auto it = line->words.begin();
    for (; it != line->words.end(); ++it) {
      if (*it && recognizer.IsMarked(**it)) break;
    }
    if (it == line->words.end()) continue;
    target = it->get();
    for (++it; it != line->words.end();) {
      CTextWord* word = it->get();
      if (!word || !recognizer.IsMarked(*word)) {
        // An unmarked word or a null entry ends the run, so marked words on either side of it are
        // not merged across it.
        target = nullptr;
        ++it;
        continue;
      }
      // target stays in place while followers are absorbed and erased. A marked word in another
      // style is left whole and becomes the new target.
      if (target && IsSameTextStyle(*word, *target)) {
        JoinInto(target, *word);
        it = line->words.erase(it);
        continue;
      }
      target = word;
      ++it;
    }
  }
}

std::pair<CTextWord*, CTextLine*> CTextSpecialEffectsIdentifier::FindOverlappingShortWord(const CTextWord& word) const {
  std::pair<CTextWord*, CTextLine*> found{nullptr, nullptr};
  // Normalised once here because Meets expects its first rectangle in that form.
  CPdfiumRect box = word.rect;
  box.Normalize();
  for (const auto& frame : page_->items) {
    if (!frame) continue;
    const bool walked = ForEachFrameLine(*frame, [&](CTextLine& line) {
      for (const auto& other : line.words) {
        // The first hit in page order wins, in whichever frame or line it stands; the word itself
        // is skipped.
        if (other && other.get() != &word && other->text.size() < 3 && Meets(box, other->rect)) {
          found = {other.get(), &line};
          return false;
        }
      }
      return true;
    });
    if (!walked) break;
  }
  return found;
}

void CTextSpecialEffectsIdentifier::EncloseLineWords(CTextLine* line) {
  for (auto it = line->words.begin(); it != line->words.end(); ++it) {
    CTextWord* w = it->get();
    if (!w) continue;
    size_t k = std::wstring::npos;
    uint32_t code = kTextEnclosureNone;
    // The table order decides, not the position in the text: in a word with both a square and a
    // circle, the circle is taken.
    for (const auto& [symbol, enclosure] : kEnclosures) {
      k = w->text.find(symbol);
      if (k != std::wstring::npos) {
        code = enclosure;
        break;
      }
    }
    if (k == std::wstring::npos) continue;
    const size_t n = w->text.size();
    // A word whose character edges do not match its text cannot be cut.
    if (w->charStarts.size() < n || w->charEnds.size() < n) continue;
    // Looked up before any cutting, so a symbol with nothing inside it leaves its word untouched.
    auto [v, vLine] = FindOverlappingShortWord(*w);
    if (!v) continue;

    // Copies, because the branches below overwrite the word's own edges while still reading the
    // old ones.
    const std::vector<float> L = w->charStarts;
    const std::vector<float> R = w->charEnds;
    if (k == 0) {
      auto rest = CopyWord(*w);
      rest->text = w->text.substr(1);
      rest->charStarts = Slice(L, 1, n);
      rest->charEnds = Slice(R, 1, n);
      // Also guards L[1], which exists only when something follows the symbol.
      if (!rest->text.empty()) {
        rest->rect.left = rest->charStarts.front();
        w->rect.right = L[1];
        // Placed after the current word, so the loop visits the remainder next and can find a
        // further symbol in it.
        line->words.insert(std::next(it), std::move(rest));
      }
    } else if (k < n - 1) {
      // The symbol stands inside the text: \"ab○cd\" has k = 2 and becomes \"ab\", the symbol's
      // word and \"cd\". The existing word object keeps the symbol's place in the middle.
      auto before = CopyWord(*w);
      before->text = w->text.substr(0, k);
      before->charStarts = Slice(L, 0, k);
      before->charEnds = Slice(R, 0, k);
      before->rect.right = L[k];
      auto after = CopyWord(*w);
      after->text = w->text.substr(k + 1);
      after->charStarts = Slice(L, k + 1, n);
      after->charEnds = Slice(R, k + 1, n);
      after->rect.left = L[k + 1];
      line->words.insert(it, std::move(before));
      line->words.insert(std::next(it), std::move(after));
      w->charStarts = {L[k]};
      w->charEnds = {L[k + 1]};
      w->rect.left = L[k];
      w->rect.right = L[k + 1];
    } else {
      // The symbol is the last character: the text before it is split off, and the word keeps only
      // the edges from k on.
      auto before = CopyWord(*w);
      before->text = w->text.substr(0, k);
      before->charStarts = Slice(L, 0, k);
      before->charEnds = Slice(R, 0, k);
      before->rect.right = L[k];
      line->words.insert(it, std::move(before));
      w->rect.left = L[k];
      w->charStarts.erase(w->charStarts.begin(), w->charStarts.begin() + static_cast<std::ptrdiff_t>(k));
      w->charEnds.erase(w->charEnds.begin(), w->charEnds.begin() + static_cast<std::ptrdiff_t>(k));
    }
    // Done after the split, so the parts cut off keep the old style while the symbol's word takes
    // that of the enclosed word.
    CopyWordAttributes(w, v);
    w->text = v->text;
    // Must follow CopyWordAttributes, which overwrites the enclosure with that of v.
    w->enclosure = code;
    // Destroys v, so its style and text have to be taken first. The iterator stays valid, as v is
    // never the current word.
    vLine->words.remove_if([v = v](const std::unique_ptr<CTextWord>& entry) { return entry.get() == v; });
  }
}

void CTextSpecialEffectsIdentifier::IdentifyEncloseText(CLayoutPage* page) {
  if (!page) return;
  page_ = page;
  for (const auto& frame : page->items) {
    if (!frame) continue;
    std::vector<CTextLine*> lines;
    ForEachFrameLine(*frame, [&](CTextLine& line) {
      lines.push_back(&line);
      return true;
    });
    // Enclosing adds and removes words, possibly in other lines, but no lines, so the collected
    // pointers hold.
    for (CTextLine* line : lines) {
      line->words.remove_if([](const std::unique_ptr<CTextWord>& word) { return !word; });
      EncloseLineWords(line);
    }
  }
  page_ = nullptr;
}

bool CTextSpecialEffectsIdentifier::MatchPathEffects(const CPathElement& path, CTextFrame* frame) {
  for (const CTextEffectRecognizer* recognizer : TextEffectRecognizers()) {
    if (!recognizer->AcceptsPath(path)) continue;
    Candidates candidates;
    std::set<const CTextWord*> seen;
    if (recognizer->MayContain(path, *frame)) {
      // Only laid-out bands are searched; a frame with nothing but raw lines gives no candidates.
      // Each level that cannot hold a match is skipped with its contents.
      for (const auto& band : frame->bands) {
        if (!band || !recognizer->MayContain(path, *band)) continue;
        for (const auto& column : band->columns) {
          if (!recognizer->MayContain(path, *column)) continue;
          for (const auto& paragraph : column->paragraphs) {
            if (!recognizer->MayContain(path, *paragraph)) continue;
            for (const auto& line : paragraph->lines) {
              if (!recognizer->MayContain(path, *line)) continue;
              for (const auto& word : line->words) {
                // A word is listed once at most, which matters because Apply may destroy it.
                if (word && recognizer->MatchesWord(path, *word) && seen.insert(word.get()).second) {
                  candidates.emplace_back(word.get(), line.get());
                }
              }
            }
          }
        }
      }
    }
    if (candidates.empty()) continue;
    // The group: the candidates of the first candidate's line.
    CRectUnion group;
    for (const auto& [word, line] : candidates) {
      if (line == candidates.front().second) group.Add(word->rect);
    }
    // Only the first line's words are measured, though every candidate is marked later. A failed
    // check ends the search: later recognizers are not tried on this frame.
    if (!recognizer->CheckRightEnd(path.rect, group.Get()) || !recognizer->CheckSpan(path.rect, group.Get())) {
      return false;
    }
    std::vector<CTextLine*> lines;
    for (const auto& [word, line] : candidates) {
      // Marking waits until the walk is over, since Apply can change the word lists being walked.
      // Lines are kept for the join because the word pointers may be dead by then.
      recognizer->Apply(path, word, line);
      lines.push_back(line);
    }
    JoinMarkedWords(lines, *recognizer);
    return true;
  }
  return false;
}

void CTextSpecialEffectsIdentifier::Identify(CLayoutPage* page) {
  if (!page) return;
  page_ = page;
  if (!page->pathElements.empty() && !page->items.empty()) {
    for (auto it = page->pathElements.begin(); it != page->pathElements.end();) {
      bool decorated = false;
      if (*it) {
        for (const auto& frame : page->items) {
          // The first frame that accepts the path ends the search, so a path decorates words in
          // one frame only.
          if (frame && MatchPathEffects(**it, frame.get())) {
            decorated = true;
            break;
          }
        }
      }
      // erase returns the next element, so the loop advances either way; null entries stay in the
      // list.
      it = decorated ? page->pathElements.erase(it) : std::next(it);
    }
  }
  page_ = nullptr;
}
