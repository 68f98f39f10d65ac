#include "platform/pdf/font/pdfium_cmap_program_reader.h"

#include "platform/pdf/font/pdfium_cmap_tokenizer.h"

namespace {

using Token = PdfiumCMapToken;
using Type = PdfiumCMapTokenType;

// What one begin...end block holds.
enum class BlockKind { kCodespace, kCidRange, kCidChar, kNotdefRange, kNotdefChar, kBfRange, kBfChar };

struct BlockSpec {
  const char* begin;
  const char* end;
  BlockKind kind;
};

constexpr BlockSpec kBlocks[] = {
    {"begincodespacerange", "endcodespacerange", BlockKind::kCodespace},
    {"begincidrange", "endcidrange", BlockKind::kCidRange},
    {"begincidchar", "endcidchar", BlockKind::kCidChar},
    {"beginnotdefrange", "endnotdefrange", BlockKind::kNotdefRange},
    {"beginnotdefchar", "endnotdefchar", BlockKind::kNotdefChar},
    {"beginbfrange", "endbfrange", BlockKind::kBfRange},
    {"beginbfchar", "endbfchar", BlockKind::kBfChar},
};

bool ToCode(const Token& token, PdfiumCMapCode* code) {
  if (token.type != Type::kHexString) return false;
  if (!CPdfiumCMapTokenizer::ToCode(token.value, &code->value)) return false;
  code->size = static_cast<int>(token.value.size());
  return true;
}

bool IsEndOfBlock(const Token& token, const char* end) {
  return token.type == Type::kEnd || token.IsKeyword(end) || token.IsKeyword("endcmap");
}

class Walker {
 public:
  Walker(std::span<const uint8_t> program, IPdfiumCMapVisitor& visitor)
      : tokenizer_(program), visitor_(visitor) {}

  void Run() {
    Token token = tokenizer_.Next();
    while (token.type != Type::kEnd) {
      if (token.type == Type::kName) {
        Token value = tokenizer_.Next();
        if (value.IsKeyword("usecmap")) {
          visitor_.OnUseCMap(token.value);
        } else if (!ReadEntry(token.value, value)) {
          // The value was not this key's: look at it afresh.
          token = std::move(value);
          continue;
        }
      } else if (token.type == Type::kKeyword) {
        if (const BlockSpec* block = FindBlock(token.value)) ReadBlock(*block);
      }
      token = tokenizer_.Next();
    }
  }

 private:
  static const BlockSpec* FindBlock(const std::string& word) {
    for (const BlockSpec& block : kBlocks) {
      if (word == block.begin) return &block;
    }
    return nullptr;
  }

  // Handles a "/Key value" entry the visitor cares about; false when the
  // value was not used.
  bool ReadEntry(const std::string& key, const Token& value) {
    int64_t number = 0;
    bool isInteger = value.type == Type::kNumber && CPdfiumCMapTokenizer::ToInteger(value.value, &number);
    bool isText = value.type == Type::kString || value.type == Type::kName;
    if (key == "WMode" && isInteger) {
      visitor_.OnWMode(number);
    } else if (key == "Supplement" && isInteger) {
      visitor_.OnSupplement(number);
    } else if (key == "Registry" && isText) {
      visitor_.OnRegistry(value.value);
    } else if (key == "Ordering" && isText) {
      visitor_.OnOrdering(value.value);
    } else if (key == "CMapName" && value.type == Type::kName) {
      visitor_.OnCMapName(value.value);
    } else {
      return false;
    }
    return true;
  }

  void ReadBlock(const BlockSpec& block) {
    std::vector<Token> group;
    const size_t arity = (block.kind == BlockKind::kCodespace || block.kind == BlockKind::kCidChar ||
                          block.kind == BlockKind::kNotdefChar || block.kind == BlockKind::kBfChar)
                             ? 2
                             : 3;
    for (Token token = tokenizer_.Next(); !IsEndOfBlock(token, block.end); token = tokenizer_.Next()) {
      if (token.type == Type::kArrayStart) {
        token = ReadTargetArray();
      }
      group.push_back(std::move(token));
      if (group.size() < arity) continue;
      if (Deliver(block.kind, group)) {
        group.clear();
      } else {
        // Out of step: drop the oldest token and try again with the next.
        group.erase(group.begin());
      }
    }
  }

  // Reads the strings of a bfrange target array up to its "]" into
  // targets_; the token returned stands for the array in its entry.
  Token ReadTargetArray() {
    Token array{Type::kArrayStart, std::string(), 0};
    targets_.clear();
    for (Token token = tokenizer_.Next(); token.type != Type::kEnd && token.type != Type::kArrayEnd;
         token = tokenizer_.Next()) {
      if (token.type == Type::kHexString || token.type == Type::kString) targets_.push_back(token.value);
    }
    return array;
  }

  bool Deliver(BlockKind kind, const std::vector<Token>& group) {
    PdfiumCMapCode low;
    PdfiumCMapCode high;
    if (kind == BlockKind::kCodespace) {
      if (group[0].type != Type::kHexString || group[1].type != Type::kHexString) return false;
      visitor_.OnCodespaceRange(group[0].value, group[1].value);
      return true;
    }
    if (!ToCode(group[0], &low)) return false;
    size_t next = 1;
    if (group.size() == 3) {
      if (!ToCode(group[1], &high)) return false;
      next = 2;
    } else {
      high = low;
    }
    const Token& target = group[next];
    int64_t cid = 0;
    switch (kind) {
      case BlockKind::kCidRange:
      case BlockKind::kCidChar:
      case BlockKind::kNotdefRange:
      case BlockKind::kNotdefChar:
        if (target.type != Type::kNumber || !CPdfiumCMapTokenizer::ToInteger(target.value, &cid)) return false;
        if (kind == BlockKind::kCidRange || kind == BlockKind::kCidChar) {
          visitor_.OnCidRange(low, high, cid);
        } else {
          visitor_.OnNotdefRange(low, high, cid);
        }
        return true;
      case BlockKind::kBfRange:
      case BlockKind::kBfChar:
        if (target.type == Type::kArrayStart && kind == BlockKind::kBfRange) {
          visitor_.OnBfRangeArray(low, high, targets_);
          return true;
        }
        if (target.type == Type::kHexString || target.type == Type::kString) {
          visitor_.OnBfRange(low, high, target.value, false);
          return true;
        }
        if (target.type == Type::kName) {
          visitor_.OnBfRange(low, high, target.value, true);
          return true;
        }
        return false;
      case BlockKind::kCodespace:
        break;
    }
    return false;
  }

  CPdfiumCMapTokenizer tokenizer_;
  IPdfiumCMapVisitor& visitor_;
  std::vector<std::string> targets_;  // strings of the last target array read
};

}  // namespace

void CPdfiumCMapProgramReader::Read(std::span<const uint8_t> program, IPdfiumCMapVisitor& visitor) {
  Walker(program, visitor).Run();
}
