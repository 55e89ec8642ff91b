// Expression trees: formula code as a tree of nodes in one handle, for the
// symbolic derivatives of the user-formula curve fit.
//
// The handle's first long is the offset of the root node; each node is
// addressed by its byte offset. A leaf is a copy of an operand, named
// constant or identifier record; a unary node (class 1) holds the long
// offset of its operand, a binary node (class 2) those of its left and right
// operands, a function node (class 7, op the function number) a 16-bit
// argument count and that many offsets, offset 0 the last argument written.
// Inner nodes have a length word.
#pragma once

#include <cstdint>

#include "foundation/fillhandle.h"
#include "platform/memory/memory.h"

constexpr int16_t kMaxTreeArguments = 20;
constexpr int16_t kBadExpression = 2880;

// The binding level of an operator (lower binds tighter; 999 for none) and
// the token kind written for it (0 for none).
int16_t GetOpPLevel(int16_t op);
int16_t GetOperatorToken(int16_t op);

// The tree of code up to its end or the end of its first assignment, or null.
Handle ExpressionToTree(Handle code);
// Code that returns the tree's value (no start marker, a return record and
// the end), with the parentheses and tokens its text needs; or null.
Handle TreeToExpression(Handle tree);
// Writes the code of the subtree at node, enclosed at level; 0 or an error.
int16_t TTE(Handle tree, int32_t node, int16_t level, tFillHandleControl* output);
// Copies the subtree at node into output; the copy's root offset, or -1.
int32_t CopyTreeBranch(Handle tree, int32_t node, tFillHandleControl* output);

// The offset stack of the conversion.
int16_t ETPushLong(tFillHandleControl* stack, int32_t offset);
int32_t ETPopLong(tFillHandleControl* stack);  // -1 when empty
