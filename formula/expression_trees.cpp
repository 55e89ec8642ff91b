// Expression trees (see expression_trees.h).
#include "formula/expression_trees.h"

#include <cstring>
#include <vector>

#include "formula/formula_code.h"
#include "foundation/fillhandle.h"
#include "foundation/handles.h"
#include "foundation/keywords.h"
#include "foundation/memreserve.h"

namespace {

constexpr int32_t kTreeBlocking = 64;
constexpr int16_t kOuterLevel = 999;

struct Node {
  uint8_t cls, op;
  int16_t length;
  const uint8_t* data;
};

bool ReadNode(Handle tree, int32_t offset, Node* node) {
  const int32_t size = mem::GetSize(tree);
  FormulaRecord r;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*tree);
  if (offset < 4 || !ReadFormulaRecord(bytes, size, offset, &r) || offset + r.size > size)
    return false;
  *node = Node{r.cls, r.op, r.length, bytes + offset + 4};
  return true;
}

int32_t LongAt(const uint8_t* at) {
  int32_t v;
  std::memcpy(&v, at, 4);
  return v;
}

// The argument offsets of a function node, offset 0 first.
bool Arguments(const Node& n, std::vector<int32_t>* arguments) {
  int16_t count;
  std::memcpy(&count, n.data, 2);
  if (count < 0 || n.length < 2 + 4 * count) return false;
  for (int16_t i = 0; i < count; i++) arguments->push_back(LongAt(n.data + 2 + 4 * i));
  return true;
}

// Appends an inner node: header, length word and the offsets (after a count
// word for a function node); its offset or -1.
int32_t AppendNode(tFillHandleControl* out, uint8_t cls, uint8_t op, const int32_t* offsets,
                   int16_t count, bool withCount) {
  std::vector<uint8_t> bytes;
  uint16_t header = uint16_t(cls << 8 | op);
  int16_t length = int16_t((withCount ? 2 : 0) + 4 * count);
  bytes.resize(size_t(4 + length));
  std::memcpy(&bytes[0], &header, 2);
  std::memcpy(&bytes[2], &length, 2);
  size_t at = 4;
  if (withCount) {
    std::memcpy(&bytes[at], &count, 2);
    at += 2;
  }
  for (int16_t i = 0; i < count; i++, at += 4) std::memcpy(&bytes[at], &offsets[i], 4);
  return MoveToFiller(out, bytes.data(), int32_t(bytes.size()));
}

int16_t Token(tFillHandleControl* out, int16_t token) {
  return ShortHeadToFiller(out, kFCToken, uint8_t(token)) == 0 ? 0 : 2000;
}

int16_t Short(tFillHandleControl* out, uint8_t cls, uint8_t op) {
  return ShortHeadToFiller(out, cls, op) == 0 ? 0 : 2000;
}

// Walks the code into the tree buffer; the root offset or an error (negated).
int32_t BuildTree(Handle code, tFillHandleControl* tree, tFillHandleControl* stack) {
  const int32_t size = mem::GetSize(code);
  std::vector<int32_t> pending;
  for (int32_t offset = 0;;) {
    if (MemOK() != 0) return -2000;
    FormulaRecord r;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*code);
    if (!ReadFormulaRecord(bytes, size, offset, &r) || offset + r.size > size) return -2850;
    int32_t node = -1;
    switch (r.cls) {
      case kFCEnd:
      case kFCAssignEnd: {
        int32_t root = ETPopLong(stack);
        return root < 0 ? -kBadExpression : root;
      }
      case kFCUnary: {
        int32_t operand = ETPopLong(stack);
        if (operand < 0) return -kBadExpression;
        node = AppendNode(tree, kFCUnary, r.op, &operand, 1, false);
        break;
      }
      case kFCBinary: {
        int32_t both[2];
        both[1] = ETPopLong(stack);
        both[0] = both[1] < 0 ? -1 : ETPopLong(stack);
        if (both[0] < 0) return -kBadExpression;
        node = AppendNode(tree, kFCBinary, r.op, both, 2, false);
        break;
      }
      case kFCOperand:
      case kFCHashConstant:
      case kFCIdentRead:
        node = CopyStuff(code, offset, tree);
        break;
      case kFCListEnd:
        pending.clear();
        for (int i = 0; i < r.op; i++) {
          int32_t argument = ETPopLong(stack);
          if (argument < 0) return -kBadExpression;
          pending.push_back(argument);
        }
        break;
      case kFCFunction:
        node = AppendNode(tree, kFCFunction, r.op, pending.data(), int16_t(pending.size()), true);
        pending.clear();
        break;
      default:
        break;
    }
    if (r.cls == kFCUnary || r.cls == kFCBinary || r.cls == kFCOperand ||
        r.cls == kFCHashConstant || r.cls == kFCIdentRead || r.cls == kFCFunction) {
      if (node < 0 || ETPushLong(stack, node) != 0) return -2000;
    }
    offset += r.size;
  }
}

}  // namespace

int16_t GetOpPLevel(int16_t op) {
  switch (op) {
    case kOpSubscript: return 2;
    case kOpPercent: return 4;
    case kOpNegate: case kOpTreeNegate: case kOpNot: return 6;
    case kOpPower: return 8;
    case kOpMultiply: case kOpDivide: return 10;
    case kOpAdd: case kOpSubtract: return 12;
    case kOpAnd: case kOpOr: return 16;
    default: return (op >= kOpNotEqual && op <= kOpGreater) ? 14 : 999;
  }
}

int16_t GetOperatorToken(int16_t op) {
  switch (op) {
    case kOpAdd: return tokenPlus;
    case kOpSubtract: case kOpNegate: case kOpTreeNegate: return tokenMinus;
    case kOpMultiply: return tokenAsterisk;
    case kOpDivide: return tokenSlash;
    case kOpPower: return tokenCaret;
    case kOpPercent: return tokenPercent;
    case kOpAnd: return tokenAmpersand;
    case kOpOr: return tokenBar;
    case kOpNotEqual: return tokenExclamEqual;
    case kOpEqual: return token2Equal;
    case kOpLessEqual: return tokenLessEqual2;
    case kOpGreaterEqual: return tokenGreatEqual2;
    case kOpLess: return tokenLess;
    case kOpGreater: return tokenGreat;
    case kOpNot: return tokenExclam;
    default: return 0;
  }
}

int16_t ETPushLong(tFillHandleControl* stack, int32_t offset) {
  return FillHandle(stack, &offset, 4);
}

int32_t ETPopLong(tFillHandleControl* stack) {
  int32_t offset;
  return EmptyHandleLifo(stack, &offset, 4) == 0 ? offset : -1;
}

Handle ExpressionToTree(Handle code) {
  if (!IsValidHdl(code)) return nullptr;
  OwnedFill ownedStack, ownedTree;
  tFillHandleControl &stack = *ownedStack.Get(), &tree = *ownedTree.Get();
  if (!InitFillHandle(&stack, kTreeBlocking)) return nullptr;
  if (!InitFillHandle(&tree, kTreeBlocking)) return nullptr;
  const int32_t placeholder = 0;
  int32_t root = FillHandle(&tree, &placeholder, 4) == 0 ? BuildTree(code, &tree, &stack) : -2000;
  ownedStack = OwnedFill();
  if (root < 0) return nullptr;
  std::memcpy(*tree.handle, &root, 4);
  return ownedTree.Release();
}

int16_t TTE(Handle tree, int32_t node, int16_t level, tFillHandleControl* out) {
  Node n;
  if (!ReadNode(tree, node, &n)) return kBadExpression;
  if (n.cls == kFCFunction) {
    std::vector<int32_t> arguments;
    if (!Arguments(n, &arguments)) return kBadExpression;
    const int16_t count = int16_t(arguments.size());
    const uint8_t op = n.op;
    if (int16_t err = Short(out, kFCFunctionStart, op)) return err;
    if (int16_t err = Token(out, tokenLeftParen)) return err;
    if (int16_t err = Short(out, kFCListStart, 0)) return err;
    for (int16_t i = int16_t(count - 1); i >= 0; i--) {
      if (int16_t err = TTE(tree, arguments[size_t(i)], kOuterLevel, out)) return err;
      if (i > 0)
        if (int16_t err = Token(out, tokenComma)) return err;
    }
    if (int16_t err = Token(out, tokenRightParen)) return err;
    if (int16_t err = Short(out, kFCListEnd, uint8_t(count))) return err;
    return Short(out, kFCFunction, op);
  }
  if (n.cls != kFCBinary && n.cls != kFCUnary)
    return CopyStuff(tree, node, out) < 0 ? 2000 : 0;
  const uint8_t op = n.op;
  const int16_t own = GetOpPLevel(op);
  const bool enclose = level < own;
  const int32_t left = LongAt(n.data), right = n.cls == kFCBinary ? LongAt(n.data + 4) : 0;
  if (enclose)
    if (int16_t err = Token(out, tokenLeftParen)) return err;
  int16_t err = 0;
  if (n.cls == kFCBinary) {
    const bool arithmetic = (op >= kOpAdd && op <= kOpDivide) || op == kOpPower ||
                            (op >= kOpAnd && op <= kOpGreater);
    if (arithmetic) {
      err = TTE(tree, left, int16_t(op == kOpPower ? own - 1 : own), out);
      if (!err) err = Token(out, GetOperatorToken(op));
      if (!err) err = TTE(tree, right,
                          int16_t(op == kOpSubtract || op == kOpDivide ? own - 1 : own), out);
      if (!err) err = Short(out, kFCBinary, op);
    } else if (op == kOpSubscript) {
      err = TTE(tree, left, own, out);
      if (!err) err = Token(out, tokenLeftBracket);
      if (!err) err = TTE(tree, right, own, out);
      if (!err) err = Token(out, tokenRightBracket);
      if (!err) err = Short(out, kFCBinary, op);
    }
  } else if (op == kOpNegate || op == kOpNot) {
    err = Token(out, GetOperatorToken(op));
    if (!err) err = TTE(tree, left, own, out);
    if (!err) err = Short(out, kFCUnary, op);
  } else if (op == kOpPercent) {
    err = TTE(tree, left, own, out);
    if (!err) err = Token(out, tokenPercent);
    if (!err) err = Short(out, kFCUnary, op);
  }
  if (!err && enclose) err = Token(out, tokenRightParen);
  return err;
}

Handle TreeToExpression(Handle tree) {
  if (!IsValidHdl(tree) || mem::GetSize(tree) < 4) return nullptr;
  OwnedFill owned;
  tFillHandleControl& out = *owned.Get();
  if (!InitFillHandle(&out, kTreeBlocking)) return nullptr;
  int16_t err = TTE(tree, LongAt(reinterpret_cast<const uint8_t*>(*tree)), kOuterLevel, &out);
  if (!err) err = Short(&out, kFCReturn, 0);
  if (!err) err = Short(&out, kFCEnd, 0);
  if (err) return nullptr;
  return owned.Release();
}

int32_t CopyTreeBranch(Handle tree, int32_t node, tFillHandleControl* out) {
  Node n;
  if (!ReadNode(tree, node, &n)) return -1;
  if (n.cls == kFCUnary || n.cls == kFCBinary) {
    int32_t operands[2] = {LongAt(n.data), n.cls == kFCBinary ? LongAt(n.data + 4) : 0};
    const int16_t count = n.cls == kFCBinary ? 2 : 1;
    const uint8_t cls = n.cls, op = n.op;
    for (int16_t i = 0; i < count; i++)
      if ((operands[i] = CopyTreeBranch(tree, operands[i], out)) < 0) return -1;
    return AppendNode(out, cls, op, operands, count, false);
  }
  if (n.cls == kFCFunction) {
    std::vector<int32_t> arguments;
    if (!Arguments(n, &arguments)) return -1;
    const int16_t count = int16_t(arguments.size());
    const uint8_t op = n.op;
    for (int16_t i = int16_t(count - 1); i >= 0; i--)
      if ((arguments[size_t(i)] = CopyTreeBranch(tree, arguments[size_t(i)], out)) < 0) return -1;
    return AppendNode(out, kFCFunction, op, arguments.data(), count, true);
  }
  return CopyStuff(tree, node, out);
}
