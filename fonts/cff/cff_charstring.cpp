#include "fonts/cff/cff_charstring.h"

#include "fonts/cff/limits.h"

namespace cff {
namespace {

// Bytes a glyph's flattening may read and write in all, failed calls
// included, so that subroutines calling each other many times end soon.
constexpr size_t kWorkPerGlyph = 16 * cff_limits::kMaxFlatCharstring;

// The length of the number token starting with `b0` (28 or 32..255).
size_t NumberLength(uint8_t b0) {
  if (b0 == 28) return 3;
  if (b0 <= 246) return 1;
  if (b0 <= 254) return 2;
  return 5;
}

int32_t NumberValue(const uint8_t* p) {
  const uint8_t b0 = p[0];
  if (b0 == 28) return static_cast<int16_t>(static_cast<uint16_t>((p[1] << 8) | p[2]));
  if (b0 <= 246) return b0 - 139;
  if (b0 <= 250) return (b0 - 247) * 256 + p[1] + 108;
  if (b0 <= 254) return -(b0 - 251) * 256 - p[1] - 108;
  return static_cast<int32_t>((static_cast<uint32_t>(p[1]) << 24) | (static_cast<uint32_t>(p[2]) << 16) |
                              (static_cast<uint32_t>(p[3]) << 8) | p[4]);
}

bool IsNumber(uint8_t b) { return b == 28 || b >= 32; }

struct Flattening {
  const CffIndex* local;
  const CffIndex& global;
  int32_t localBias;
  int32_t globalBias;
  uint64_t& operandCount;
  uint64_t& stemCount;
  uint8_t* lastOperator;
  std::vector<uint8_t> out;
  size_t work = 0;
  bool exhausted = false;  // the work or size budget ran out: everything stops
  bool ended = false;      // endchar was met

  void SetLast(uint8_t a, uint8_t b = 0) {
    lastOperator[0] = a;
    lastOperator[1] = b;
  }

  // Flattens one level into `out`; false (its output removed) when it
  // breaks the format.
  bool Level(const uint8_t* p, size_t n, int depth) {
    const size_t start = out.size();
    int32_t lastValue = 0;
    size_t lastLength = 0;
    size_t lastNumberEnd = 0;
    auto fail = [&] {
      out.resize(start);
      return false;
    };
    size_t i = 0;
    while (i < n) {
      work += 1;
      if (work > kWorkPerGlyph || out.size() > cff_limits::kMaxFlatCharstring) {
        exhausted = true;
        return fail();
      }
      const uint8_t b = p[i];
      if (IsNumber(b)) {
        const size_t length = NumberLength(b);
        if (i + length > n) return fail();
        lastValue = NumberValue(p + i);
        lastLength = length;
        ++operandCount;
        out.insert(out.end(), p + i, p + i + length);
        lastNumberEnd = out.size();
        i += length;
        continue;
      }
      switch (b) {
        case 1:
        case 3:
        case 18:
        case 23:
          stemCount += operandCount / 2;
          out.push_back(b);
          SetLast(b);
          operandCount = 0;
          ++i;
          break;
        case 19:
        case 20: {
          // Vertical stems may stand before a mask without their operator.
          if (lastOperator[0] == 0 || lastOperator[0] == 1 || lastOperator[0] == 18) stemCount += operandCount / 2;
          out.push_back(b);
          SetLast(b);
          const uint64_t mask = (stemCount + 7) / 8;
          if (mask > n - i - 1) return fail();
          out.insert(out.end(), p + i + 1, p + i + 1 + mask);
          operandCount = 0;
          i += 1 + static_cast<size_t>(mask);
          break;
        }
        case 10:
        case 29: {
          if (lastLength == 0 || lastNumberEnd != out.size()) return fail();
          out.resize(out.size() - lastLength);
          lastLength = 0;
          if (operandCount > 0) --operandCount;
          const CffIndex* subrs = b == 10 ? local : &global;
          const int64_t index = static_cast<int64_t>(b == 10 ? localBias : globalBias) + lastValue;
          ++i;
          if (!subrs || index < 0 || static_cast<uint64_t>(index) >= subrs->items.size() ||
              depth + 1 > cff_limits::kMaxSubrNesting) {
            continue;  // the call contributes nothing
          }
          const std::vector<uint8_t>& body = subrs->items[static_cast<size_t>(index)];
          Level(body.data(), body.size(), depth + 1);
          if (exhausted) return fail();
          if (ended) return true;
          break;
        }
        case 11:
          return true;
        case 14:
          out.push_back(b);
          SetLast(b);
          operandCount = 0;
          ended = true;
          return true;
        case 12:
          if (i + 1 >= n) return fail();
          out.push_back(12);
          out.push_back(p[i + 1]);
          SetLast(12, p[i + 1]);
          operandCount = 0;
          i += 2;
          break;
        default:
          out.push_back(b);
          SetLast(b);
          operandCount = 0;
          ++i;
          break;
      }
    }
    return true;
  }
};

constexpr const char* kOneByteNames[32] = {
    "op_unknown",   "op_hstem",     "op_unknown",   "op_vstem",     "op_vmoveto",   "op_rlineto",
    "op_hlineto",   "op_vlineto",   "op_rrcurveto", "op_closepath", "op_callsubr",  "op_return",
    "op_escape",    "op_hsbw",      "op_endchar",   "op_unknown",   "op_blend",     "op_unknown",
    "op_hstemhm",   "op_hintmask",  "op_cntrmask",  "op_rmoveto",   "op_hmoveto",   "op_vstemhm",
    "op_rcurveline", "op_rlinecurve", "op_vvcurveto", "op_hhcurveto", "op_unknown", "op_callgsubr",
    "op_vhcurveto", "op_hvcurveto"};

constexpr const char* kEscapedNames[38] = {
    "op_dotsection", "op_vstem",   "op_hstem",    "op_and",     "op_or",       "op_not",
    "op_seac",       "op_sbw",     "op_store",    "op_abs",     "op_add",      "op_sub",
    "op_div",        "op_load",    "op_neg",      "op_eq",      "op_callothersubr", "op_pop",
    "op_drop",       "op_unknown", "op_put",      "op_get",     "op_ifelse",   "op_random",
    "op_mul",        "op_unknown", "op_sqrt",     "op_dup",     "op_exch",     "op_index",
    "op_roll",       "op_unknown", "op_unknown",  "op_setcurrentpoint", "op_hflex", "op_flex",
    "op_hflex1",     "op_flex1"};

// The operator's name without its "op_" prefix.
std::string OperatorText(uint8_t b, uint8_t second, bool escaped) {
  const char* name = escaped ? (second < 38 ? kEscapedNames[second] : "op_unknown") : kOneByteNames[b];
  return std::string(name + 3);
}

// Walks the tokens; false when a number or escape is cut off.
template <typename Number, typename Operator>
bool WalkTokens(const std::vector<uint8_t>& bytes, Number onNumber, Operator onOperator) {
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t b = bytes[i];
    if (IsNumber(b)) {
      const size_t length = NumberLength(b);
      if (i + length > bytes.size()) return false;
      onNumber(NumberValue(bytes.data() + i));
      i += length;
    } else if (b == 12) {
      if (i + 1 >= bytes.size()) return false;
      onOperator(OperatorText(b, bytes[i + 1], true));
      i += 2;
    } else {
      onOperator(OperatorText(b, 0, false));
      ++i;
    }
  }
  return true;
}

}  // namespace

int32_t SubrBias(uint16_t count) {
  if (count < 1240) return 107;
  if (count < 33900) return 1131;
  return 32768;
}

std::vector<uint8_t> FlattenCharstring(const std::vector<uint8_t>& charstring, const CffIndex* localSubrs,
                                       const CffIndex& globalSubrs, uint64_t& operandCount, uint64_t& stemCount,
                                       uint8_t lastOperator[2]) {
  Flattening flattening{localSubrs,
                        globalSubrs,
                        localSubrs ? SubrBias(static_cast<uint16_t>(localSubrs->items.size())) : 107,
                        SubrBias(static_cast<uint16_t>(globalSubrs.items.size())),
                        operandCount,
                        stemCount,
                        lastOperator,
                        {}};
  const std::vector<uint8_t> copy = charstring;
  if (!flattening.Level(copy.data(), copy.size(), 0)) return {};
  return std::move(flattening.out);
}

std::vector<CharstringToken> ListCharstringTokens(const std::vector<uint8_t>& charstring) {
  std::vector<CharstringToken> tokens;
  std::vector<int32_t> numbers;
  const bool sound = WalkTokens(
      charstring, [&](int32_t value) { numbers.push_back(value); },
      [&](const std::string& name) {
        tokens.push_back({name, std::move(numbers)});
        numbers.clear();
      });
  return sound ? tokens : std::vector<CharstringToken>();
}

std::string CharstringToText(const std::vector<uint8_t>& charstring) {
  std::string text;
  const bool sound = WalkTokens(
      charstring, [&](int32_t value) { text += std::to_string(value) + " "; },
      [&](const std::string& name) { text += name + " "; });
  return sound ? text : std::string("Syntax_Error");
}

}  // namespace cff
