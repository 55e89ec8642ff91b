// Symbolic derivatives of a user curve formula (see curve_derivatives.h).
//
// DOT writes the derivative of a subtree and answers its offset in the new
// buffer, ST the simplified copy of a subtree; both answer -1 at the first
// failure (a node without a rule, a full buffer).
#include "chart/fitting/curve_derivatives.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/engine/format_list.h"
#include "formula/builtin_functions.h"
#include "formula/expression_trees.h"
#include "formula/formula_code.h"
#include "foundation/handles.h"
#include "platform/memory/owned_handle.h"

// Raised by the power rule in DOT and reset only when CalcSymbolicDerivatives starts, so it covers
// all derivatives of one run together. It tells what the raw derivative used: x^2 raises it
// although the simplified derivative has no ln left.
int16_t LogInDerivatives = 0;
// Raised by the rules for kFnAsin and kFnAcos, and reset together with LogInDerivatives.
int16_t SqrtInDerivatives = 0;

namespace {

constexpr int32_t kTreeBlocking = 64;
constexpr double kLn10 = 2.302585092994046;

// One node as read from a tree or a buffer.
struct TNode {
  // The fields are copies rather than pointers into the handle, so a node read earlier stays valid
  // while the walk appends to a buffer that may move.
  uint8_t cls = 0, op = 0;
  int16_t length = 0;
  int32_t offset = -1;
  std::vector<int32_t> links;  // operands, or arguments from slot 0
  double value = 0;            // of a number constant
};

// Fails on an offset below 4, because the first four bytes of a tree hold the root's offset and no
// node can start there. The same test catches the -1 of a failed builder. The whole record must
// also end within size.
bool ReadTNode(const uint8_t* bytes, int32_t size, int32_t offset, TNode* n) {
  FormulaRecord r;
  if (offset < 4 || !ReadFormulaRecord(bytes, size, offset, &r) || offset + r.size > size) return false;
  n->cls = uint8_t(r.cls & 0x7F);
  n->op = r.op;
  n->length = r.length;
  n->offset = offset;
  n->links.clear();
  const uint8_t* data = bytes + offset + 4;
  if (n->cls == kFCUnary || n->cls == kFCBinary) {
    const int count = n->cls == kFCBinary ? 2 : 1;
    // A record too short for its links makes the node unreadable instead of reading into its
    // neighbour. A binary node needs 8 bytes of data, a function with 3 arguments 2 + 4 × 3 = 14.
    if (r.isShort || r.length < 4 * count) return false;
    for (int i = 0; i < count; i++) n->links.push_back(CodeLong(data + 4 * i));
  } else if (n->cls == kFCFunction) {
    if (r.isShort || r.length < 2) return false;
    int16_t count;
    std::memcpy(&count, data, 2);
    if (count < 0 || r.length < 2 + 4 * count) return false;
    for (int16_t i = 0; i < count; i++) n->links.push_back(CodeLong(data + 2 + 4 * i));
  } else if (n->cls == kFCOperand && n->op == kOperandNumber) {
    if (r.isShort || r.length < 8) return false;
    n->value = CodeDouble(data);
  }
  return true;
}

bool ReadFromHandle(Handle h, int32_t offset, TNode* n) {
  return ReadTNode(reinterpret_cast<const uint8_t*>(*h), mem::GetSize(h), offset, n);
}

// The bound is fillEnd and not the size of the handle, since only the bytes up to there have been
// written.
bool ReadFromFill(const tFillHandleControl* fill, int32_t offset, TNode* n) {
  return ReadTNode(reinterpret_cast<const uint8_t*>(*fill->handle), fill->fillEnd, offset, n);
}

// Only literal numbers count as constant. A node of class kFCHashConstant carries no value in
// TNode, so the simplifier never folds it.
bool IsConstantNode(const TNode& n) { return n.cls == kFCOperand && n.op == kOperandNumber; }

// --- node builders ----------------------------------------------------------------------

int32_t Inner(tFillHandleControl* out, uint8_t cls, uint8_t op, const std::vector<int32_t>& links,
              bool withCount) {
  // A failed operand makes its parent fail too. Builder calls can therefore be nested without a
  // test after each one, and the -1 travels up to BuildInFill.
  for (int32_t l : links)
    if (l < 0) return -1;
  const int16_t count = int16_t(links.size());
  // The layout mirrors what ReadTNode expects: class and operation, length, an argument count for
  // functions only, then the links. One argument gives 4 + 2 + 4 = 10 bytes with a length field of
  // 6; a binary node takes 12 bytes with a length of 8.
  std::vector<uint8_t> bytes(size_t(4 + (withCount ? 2 : 0) + 4 * count));
  const uint16_t header = uint16_t(cls << 8 | op);
  const int16_t length = int16_t(bytes.size() - 4);
  std::memcpy(&bytes[0], &header, 2);
  std::memcpy(&bytes[2], &length, 2);
  size_t at = 4;
  if (withCount) {
    std::memcpy(&bytes[at], &count, 2);
    at += 2;
  }
  for (int32_t l : links) {
    std::memcpy(&bytes[at], &l, 4);
    at += 4;
  }
  return MoveToFiller(out, bytes.data(), int32_t(bytes.size()));
}

int32_t Binary(tFillHandleControl* out, uint8_t op, int32_t left, int32_t right) {
  return Inner(out, kFCBinary, op, {left, right}, false);
}

int32_t Unary(tFillHandleControl* out, uint8_t op, int32_t operand) {
  return Inner(out, kFCUnary, op, {operand}, false);
}

int32_t Function1(tFillHandleControl* out, uint8_t function, int32_t argument) {
  return Inner(out, kFCFunction, function, {argument}, true);
}

int32_t Constant(tFillHandleControl* out, double value) {
  // Four bytes of header and eight of value; the last two bytes stay zero.
  uint8_t bytes[14] = {};
  const uint16_t header = uint16_t(kFCOperand << 8 | kOperandNumber);
  const int16_t length = kOperandNumberLength;
  std::memcpy(bytes, &header, 2);
  std::memcpy(bytes + 2, &length, 2);
  std::memcpy(bytes + 4, &value, 8);
  return MoveToFiller(out, bytes, sizeof bytes);
}

// Overwrites the eight bytes after the header in place, so the offset must be that of a number
// constant. On an operator node it would destroy the links.
void SetConstantValue(tFillHandleControl* out, int32_t offset, double value) {
  std::memcpy(*out->handle + offset + 4, &value, 8);
}

// --- differentiable functions -------------------------------------------------------------

bool HasDerivativeRule(uint8_t function) {
  // Relies on the numbering of the function constants, where the rules form two unbroken ranges. A
  // function inside these ranges needs its own case in FunctionRule, whose default silently gives
  // a zero derivative.
  return (function >= kFnLn && function <= kFnSqrt) || (function >= kFnTan && function <= kFnAsech);
}

// Walks down with a flag that says whether a function without a rule lies above the node, and
// stops at the first identifier reached with the flag set. An unreadable node counts as no
// dependence here; DOT fails on it later.
int16_t UFD(Handle tree, int32_t node, int16_t inside) {
  TNode n;
  if (!ReadFromHandle(tree, node, &n)) return 0;
  switch (n.cls) {
    case kFCUnary:
      return UFD(tree, n.links[0], inside);
    case kFCBinary:
      return UFD(tree, n.links[0], inside) ? 1 : UFD(tree, n.links[1], inside);
    case kFCFunction: {
      // Once set, the flag stays set for everything below. In g(sin(x)), with g lacking a rule,
      // sin passes on the 1 it received and x is reported.
      const int16_t flag = HasDerivativeRule(n.op) ? inside : int16_t(1);
      for (int32_t a : n.links)
        if (UFD(tree, a, flag)) return 1;
      return 0;
    }
    case kFCIdentRead:
      // The kind of the identifier is not looked at, so a named constant inside such a function is
      // reported as well.
      return inside;
    default:
      return 0;
  }
}

struct Differentiator {
  Handle tree;
  int16_t index;
  tFillHandleControl* out;

  // Offsets into the source tree mean nothing in the new buffer, so an operand the derivative
  // needs again must be copied before a new node can link to it.
  int32_t Copy(int32_t node) { return CopyTreeBranch(tree, node, out); }

  // The derivative of f(U) for the function's rule; u is the copy of the
  // argument, du its derivative.
  int32_t FunctionRule(uint8_t f, int32_t u, int32_t du) {
    // Here u is linked, not copied, each time a rule mentions it. Several new nodes then share one
    // argument, which works because the nodes of this buffer are not changed after they are
    // written.
    auto fn = [&](uint8_t g) { return Function1(out, g, u); };
    auto mul = [&](int32_t a, int32_t b) { return Binary(out, kOpMultiply, a, b); };
    auto div = [&](int32_t a, int32_t b) { return Binary(out, kOpDivide, a, b); };
    auto neg = [&](int32_t a) { return Unary(out, kOpNegate, a); };
    auto square = [&](int32_t a) { return Binary(out, kOpPower, a, Constant(out, 2)); };
    // (c / g) × U'
    auto scaled = [&](double c, int32_t g) { return mul(div(Constant(out, c), g), du); };
    // filter(U < 0, -D, D): the derivative with |U| in place of U.
    auto bySign = [&](int32_t d) {
      const int32_t negated = neg(d);
      const int32_t less = Binary(out, kOpLess, u, Constant(out, 0));
      // The argument slots run from last to first: slot 0 holds D, slot 1 the negated D and slot 2
      // the condition.
      return Inner(out, kFCFunction, kFnFilter, {d, negated, less}, true);
    };
    switch (f) {
      case kFnLn: return div(du, u);
      case kFnLog10: return div(du, mul(Constant(out, kLn10), u));
      case kFnExp: return mul(fn(kFnExp), du);
      case kFnSin: return mul(fn(kFnCos), du);
      case kFnCos: return neg(mul(fn(kFnSin), du));
      case kFnSqrt: return div(du, mul(Constant(out, 2), fn(kFnSqrt)));
      case kFnTan: return mul(square(fn(kFnSec)), du);
      case kFnTanh: return mul(square(fn(kFnSech)), du);
      case kFnAsin:
        SqrtInDerivatives = 1;
        return scaled(1, Function1(out, kFnSqrt, Binary(out, kOpSubtract, Constant(out, 1), square(u))));
      case kFnAcos:
        SqrtInDerivatives = 1;
        return scaled(-1, Function1(out, kFnSqrt, Binary(out, kOpSubtract, Constant(out, 1), square(u))));
      case kFnAtan: return scaled(1, Binary(out, kOpAdd, Constant(out, 1), square(u)));
      case kFnAcot: return scaled(-1, Binary(out, kOpAdd, Constant(out, 1), square(u)));
      case kFnSinh: return mul(fn(kFnCosh), du);
      case kFnCosh: return mul(fn(kFnSinh), du);
      case kFnAsinh: return scaled(1, Function1(out, kFnSqrt, Binary(out, kOpAdd, square(u), Constant(out, 1))));
      case kFnAcosh:
        return scaled(1, Function1(out, kFnSqrt, Binary(out, kOpSubtract, square(u), Constant(out, 1))));
      case kFnAtanh:
      // Both functions have the same derivative, U' / (1 - U^2), and differ only in the range of U
      // where they are defined.
      case kFnAcoth: return scaled(1, Binary(out, kOpSubtract, Constant(out, 1), square(u)));
      case kFnCot: return neg(mul(square(fn(kFnCsc)), du));
      case kFnCoth: return neg(mul(square(fn(kFnCsch)), du));
      case kFnCsc: return neg(mul(mul(fn(kFnCsc), fn(kFnCot)), du));
      case kFnSech: return neg(mul(mul(fn(kFnSech), fn(kFnTanh)), du));
      case kFnCsch: return neg(mul(mul(fn(kFnCsch), fn(kFnCoth)), du));
      case kFnSec: return mul(mul(fn(kFnSec), fn(kFnTan)), du);
      case kFnAcsc:
      case kFnAsec:
      case kFnAcsch: {
        // Written with U rather than |U|, so the sign is mended by the filter.
        const int32_t root = f == kFnAcsch
                                 ? Function1(out, kFnSqrt, Binary(out, kOpAdd, Constant(out, 1), square(u)))
                                 : Function1(out, kFnSqrt, Binary(out, kOpSubtract, square(u), Constant(out, 1)));
        return bySign(scaled(f == kFnAsec ? 1 : -1, mul(u, root)));
      }
      case kFnAsech:
        return scaled(-1, mul(u, Function1(out, kFnSqrt, Binary(out, kOpSubtract, Constant(out, 1), square(u)))));
      default:
        // Reached for functions without a rule. Zero is right only while no identifier stands in
        // the argument, which is why CalcSymbolicDerivatives runs IsUndiffFuncDependent before it
        // differentiates.
        return Constant(out, 0);
    }
  }

  // Recurses over the source tree and writes operands before the node that links to them, since a
  // link must be a known offset. Comparisons and other operators not listed here answer -1 and end
  // the whole derivative.
  int32_t DOT(int32_t node) {
    TNode n;
    if (!ReadFromHandle(tree, node, &n)) return -1;
    switch (n.cls) {
      case kFCOperand:
      case kFCHashConstant:
        return Constant(out, 0);
      case kFCIdentRead:
        // A partial derivative: every identifier other than the chosen one, parameters included,
        // counts as a constant.
        return Constant(out, n.op == index ? 1 : 0);
      case kFCUnary: {
        if (n.op != kOpNegate && n.op != kOpTreeNegate) return -1;
        return Unary(out, n.op, DOT(n.links[0]));
      }
      case kFCBinary: {
        const int32_t u = n.links[0], v = n.links[1];
        switch (n.op) {
          case kOpAdd:
          case kOpSubtract: {
            const int32_t du = DOT(u);
            // The test on du spares the walk through v once u has failed.
            return Binary(out, n.op, du, du < 0 ? -1 : DOT(v));
          }
          case kOpMultiply: {
            // U × V' + V × U'. Each step runs only if the one before it succeeded, so a full
            // buffer stops the walk early.
            const int32_t cu = Copy(u), dv = cu < 0 ? -1 : DOT(v);
            const int32_t left = Binary(out, kOpMultiply, cu, dv);
            const int32_t cv = left < 0 ? -1 : Copy(v), du = cv < 0 ? -1 : DOT(u);
            return Binary(out, kOpAdd, left, Binary(out, kOpMultiply, cv, du));
          }
          case kOpDivide: {
            // (V × U' - U × V') / V^2. The divisor gets a second copy of V.
            const int32_t cv = Copy(v), du = cv < 0 ? -1 : DOT(u);
            const int32_t first = Binary(out, kOpMultiply, cv, du);
            const int32_t cu = first < 0 ? -1 : Copy(u), dv = cu < 0 ? -1 : DOT(v);
            const int32_t numerator = Binary(out, kOpSubtract, first, Binary(out, kOpMultiply, cu, dv));
            const int32_t cv2 = numerator < 0 ? -1 : Copy(v);
            return Binary(out, kOpDivide, numerator, Binary(out, kOpPower, cv2, Constant(out, 2)));
          }
          case kOpPower: {
            LogInDerivatives = 1;
            // The general rule U^(V-1) × V × U' + U^V × ln(U) × V' is written even for a constant
            // exponent; the simplifier removes what is superfluous. For x^2 the exponent 2 - 1
            // folds to 1, leaving x × 2, and the second term is multiplied by 0 and vanishes.
            const int32_t du = DOT(u), dv = du < 0 ? -1 : DOT(v);
            const int32_t cv = dv < 0 ? -1 : Copy(v), cu = cv < 0 ? -1 : Copy(u);
            if (cu < 0) return -1;
            const int32_t one = Constant(out, 1);
            const int32_t ln = Function1(out, kFnLn, cu);
            const int32_t first = Binary(
                out, kOpMultiply,
                Binary(out, kOpMultiply, Binary(out, kOpPower, cu, Binary(out, kOpSubtract, cv, one)), cv), du);
            const int32_t second =
                Binary(out, kOpMultiply, Binary(out, kOpMultiply, Binary(out, kOpPower, cu, cv), ln), dv);
            return Binary(out, kOpAdd, first, second);
          }
          default:
            return -1;
        }
      }
      case kFCFunction: {
        if (n.links.empty()) return Constant(out, 0);
        // The rules are for functions of one argument, so only the first is copied and
        // differentiated.
        const int32_t u = Copy(n.links[0]);
        const int32_t du = u < 0 ? -1 : DOT(n.links[0]);
        if (du < 0) return -1;
        return FunctionRule(n.op, u, du);
      }
      default:
        return -1;
    }
  }
};

struct Simplifier {
  Handle tree;
  tFillHandleControl* out;

  // Works from the leaves up, so a parent sees operands that are already simplified. Every visit
  // writes a fresh copy, also of a node that several parents share in the source; each result
  // therefore has a single parent and may be patched in place.
  int32_t ST(int32_t node) {
    TNode n;
    if (!ReadFromHandle(tree, node, &n)) return -1;
    switch (n.cls) {
      case kFCOperand:
      case kFCHashConstant:
      case kFCIdentRead:
        return CopyStuff(tree, node, out);
      case kFCUnary: {
        if (n.op != kOpNegate && n.op != kOpTreeNegate) return -1;
        const int32_t s = ST(n.links[0]);
        TNode sn;
        if (s < 0 || !ReadFromFill(out, s, &sn)) return -1;
        // Reads the simplified operand from the new buffer, because it may have become a number
        // only through folding.
        if (IsConstantNode(sn)) return Constant(out, n.op == kOpNegate ? -sn.value : sn.value);
        return Unary(out, n.op, s);
      }
      case kFCBinary:
        return BinaryNode(n);
      case kFCFunction: {
        std::vector<int32_t> arguments;
        for (int32_t a : n.links) {
          const int32_t s = ST(a);
          if (s < 0) return -1;
          arguments.push_back(s);
        }
        return Inner(out, kFCFunction, n.op, arguments, true);
      }
      default:
        return -1;
    }
  }

  int32_t BinaryNode(const TNode& n) {
    const int32_t l = ST(n.links[0]);
    const int32_t r = l < 0 ? -1 : ST(n.links[1]);
    TNode ln, rn;
    if (r < 0 || !ReadFromFill(out, l, &ln) || !ReadFromFill(out, r, &rn)) return -1;
    const bool lc = IsConstantNode(ln), rc = IsConstantNode(rn);
    const double lv = ln.value, rv = rn.value;
    auto fold = [&](double v) {
      // Reuses the left constant for the result: for 2 + 3 the left node becomes 5 and is
      // returned. The right node stays in the buffer as bytes that no link reaches.
      SetConstantValue(out, l, v);
      return l;
    };
    switch (n.op) {
      case kOpAdd:
        if (lc && rc) return fold(lv + rv);
        if (lc && lv == 0) return r;
        if (rc && rv == 0) return l;
        break;
      case kOpSubtract:
        if (lc && rc) return fold(lv - rv);
        // 0 - R cannot simply become R as in the addition; it turns into a negation.
        if (lc && lv == 0) return Unary(out, kOpNegate, r);
        if (rc && rv == 0) return l;
        break;
      case kOpMultiply:
        if (lc && rc) return fold(lv * rv);
        if (lc) {
          // A zero factor removes the other operand whatever it is, including an ln term that
          // could not be evaluated at some points.
          if (lv == 0) return l;
          if (lv == 1) return r;
        }
        if (rc) {
          if (rv == 0) return r;
          if (rv == 1) return l;
        }
        break;
      case kOpDivide:
        if (lc && rc) return fold(lv / rv);
        if (lc && lv == 0) return l;
        if (rc && rv == 1) return l;
        break;
      case kOpPower:
        if (lc && rc) return fold(std::pow(lv, rv));
        // 0 ^ R stays unfolded for a non-constant R: it is not 0 where R is 0
        // or below.
        if (rc) {
          if (rv == 1) return l;
          if (rv == 0) {
            // The exponent's own node becomes the result 1, so L is dropped and L^0 is 1 for every
            // L.
            SetConstantValue(out, r, 1);
            return r;
          }
          if (rv < 0) {
            // A negative exponent becomes a quotient: x^-2 turns into 1 / x^2, with the node of -2
            // patched to 2.
            SetConstantValue(out, r, -rv);
            const int32_t power = Binary(out, kOpPower, l, r);
            return Binary(out, kOpDivide, Constant(out, 1), power);
          }
        }
        break;
      default:
        break;
    }
    return Binary(out, n.op, l, r);
  }
};

// Opens treeFill with its root slot, runs the walk and closes it into a tree.
template <typename Walk>
Handle BuildInFill(UserFitRec* ufr, Walk walk) {
  // The buffer belongs to the fit's record, so only one tree can be under construction at a time.
  // A walk must not start another build with the same record.
  tFillHandleControl* fill = &ufr->treeFill;
  if (!InitFillHandle(fill, kTreeBlocking)) return nullptr;
  // Reserves the first four bytes for the root's offset, which is known only after the walk. This
  // is also what makes 4 the lowest node offset.
  const int32_t slot = 0;
  int32_t root = FillHandle(fill, &slot, 4) == 0 ? walk(fill) : -1;
  if (root < 0) {
    DestroyFillHandle(fill);
    return nullptr;
  }
  // The handle is dereferenced again here because the buffer may have moved during the walk.
  std::memcpy(*fill->handle, &root, 4);
  return EndFillHandle(fill);
}

int32_t RootOf(Handle tree) {
  if (!IsValidHdl(tree) || mem::GetSize(tree) < 4) return -1;
  int32_t root;
  std::memcpy(&root, *tree, 4);
  return root;
}

}  // namespace

// Starts with the flag clear. A null or empty tree answers 0, the same as a tree without such a
// dependence, so the caller has to test the tree itself.
int16_t IsUndiffFuncDependent(UserFitRec*, Handle tree) {
  const int32_t root = RootOf(tree);
  return root < 0 ? 0 : UFD(tree, root, 0);
}

Handle DerivativeOfTree(UserFitRec* ufr, Handle tree, int16_t index) {
  const int32_t root = RootOf(tree);
  if (root < 0) return nullptr;
  return BuildInFill(ufr, [&](tFillHandleControl* fill) {
    Differentiator d{tree, index, fill};
    return d.DOT(root);
  });
}

Handle SimplifyTree(UserFitRec* ufr, Handle tree) {
  const int32_t root = RootOf(tree);
  if (root < 0) return nullptr;
  return BuildInFill(ufr, [&](tFillHandleControl* fill) {
    Simplifier s{tree, fill};
    return s.ST(root);
  });
}

// The position in the identifier table is stored one higher, so index 0 goes to path entry 1.
int16_t SetPartial(int16_t series, int16_t index, Handle code) {
  return SetFormatHandle(code, kUserPartialItem, int16_t(-series), int16_t(index + 1), 0);
}

int16_t CalcSymbolicDerivatives(CurveBuildRec* rec, UserFitRec* ufr) {
  LogInDerivatives = 0;
  SqrtInDerivatives = 0;
  const mem::OwnedHandle ownedTree(ExpressionToTree(ufr->formulaCode), &DeleteHandle);
  const Handle tree = ownedTree.Get();
  // A size of 4 is a root slot without any node.
  if (!tree || mem::GetSize(tree) <= 4) return kUserNoTree;
  int16_t result = 0;
  if (IsUndiffFuncDependent(ufr, tree)) result = kUserNotDifferentiable;
  for (int16_t i = 0; i < ufr->identCount && !result; i++) {
    // The record pointer is formed anew in each round and used only before the calls that
    // allocate, since the table's block may move.
    const tFIdentRecord* record = reinterpret_cast<const tFIdentRecord*>(*ufr->identTable) + i;
    if (record->kind != kIdentParameter && record->kind != kIdentVariable) continue;
    mem::OwnedHandle derivative(DerivativeOfTree(ufr, tree, i), &DeleteHandle);
    if (!derivative) {
      result = kUserNoTree;
      break;
    }
    const mem::OwnedHandle simple(SimplifyTree(ufr, derivative.Get()), &DeleteHandle);
    // Frees the raw derivative before the code is made, as the simplified tree does not refer to
    // it.
    derivative.Reset();
    if (!simple) {
      result = kUserNoSimplify;
      break;
    }
    const mem::OwnedHandle code(TreeToExpression(simple.Get()), &DeleteHandle);
    if (!code) {
      result = kUserNoDerivativeCode;
      break;
    }
    // An error ends the loop through its condition. Derivatives stored in earlier rounds remain
    // stored, so the result must be tested before they are used.
    if (SetPartial(rec->series, i, code.Get()) > 0) result = kUserDerivativeStore;
  }
  return result;

}
