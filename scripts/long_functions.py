#!/usr/bin/env python3
"""Lists the functions of the program's sources longer than a bound.

  long_functions.py [ROOT] [--over N] [--check N]

A function's length is its lines from the line of its opening brace to the
line of its closing brace, both counted. The sources are the .cpp, .cc and .h
files under ROOT (the repository by default), outside tests/, build folders
and .git. A function is a body whose braces follow a parameter list at file,
namespace or class scope (a lambda inside it counts with it), or a lambda
given to a variable at those scopes.

Without --check it prints every function over N lines (--over, 100 by
default), longest first, as `lines  file:line  name`. With --check N it
prints those over N that EXCEPTIONS does not list and exits 1 when there is
any; a listed function is printed apart, with its reason, and one listed
that is no longer over N fails the check too, so that the list stays short.
"""
import os
import re
import sys

# Functions allowed over the bound, by "file:name", each with its reason.
EXCEPTIONS = {
    "chart/engine/default_formats.cpp:DefaultPart":
        "one dispatch on the format item number, a case for each item's default record",
    "chart/kinds/table-org/org_defaults.cpp:DefaultOrgParts":
        "one dispatch on the organization chart's format item number, a case for each item's default",
    "scripts/draw_toolbar_icons.cpp:Icons":
        "a table of the toolbar icons, one row of name and drawing for each",
    "scripts/draw_tool_icons.cpp:Icons":
        "a table of the tool palette icons, one row of name and drawing for each",
}

SKIP_DIRS = {"tests", ".git"}
SOURCE = re.compile(r"\.(cpp|cc|h)$")


def blanked(text):
    """The text with comments, string and character literals and preprocessor
    lines turned into spaces, its newlines kept."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        if c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            paren = text.find("(", i + 2)
            delim = text[i + 2:paren]
            end = text.find(")" + delim + '"', paren)
            end = n if end < 0 else end + len(delim) + 2
            out.append('"' + re.sub(r"[^\n]", " ", text[i + 1:end - 1]) + '"')
            i = end
            continue
        if c in "\"'":
            # A digit separator (1'000) is no literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
            continue
        out.append(c)
        line_start = c == "\n" or (line_start and c in " \t")
        i += 1
    return "".join(out)


def outside_parens(text):
    """The text with everything inside parentheses and brackets left out."""
    depth, kept = 0, []
    for c in text:
        if c in "([":
            depth += 1
        elif c in ")]":
            depth = max(0, depth - 1)
        elif depth == 0:
            kept.append(c)
    return "".join(kept)


FUNCTION_TAIL = re.compile(r"\)\s*(?:const|noexcept|override|final|mutable|volatile|&&|&|\s)*"
                           r"(?:->\s*[\w:<>,\s\*&]+)?$")
INIT_LIST = re.compile(r"\)\s*(?:noexcept\s*)?:[^;]*[\)\}]$")
LAMBDA = re.compile(r"(\w+)\s*=\s*\[[^\]]*\]\s*(?:\([^)]*\))?[\w\s&\->:<>]*$")
NAME = re.compile(r"((?:[\w~]+::)*(?:operator\s*(?:\(\)|[^\s(]+)|~?\w+))\s*$")


def classify(header):
    """'scope' for a namespace or class body, ('function', name) for a
    function body, None for any other brace."""
    h = " ".join(header.split())
    if re.search(r"\bnamespace\b", h) or re.match(r'^extern\s*"', h):
        return "scope"
    if re.search(r"\benum\b", h):
        return None
    bare = outside_parens(re.sub(r"\boperator\s*(\(\)|[^\s(]+)", "operator", h))
    if re.search(r"\b(class|struct|union)\b", bare) and "=" not in bare and "(" not in h:
        return "scope"
    lam = LAMBDA.search(h)
    if lam:
        return ("function", lam.group(1))
    if "=" in bare.replace("==", "").replace("<=", "").replace(">=", "").replace("!=", ""):
        return None
    if not (FUNCTION_TAIL.search(h) or INIT_LIST.search(h)):
        return None
    head = h[:h.index("(")] if "(" in h else h
    # operator() and the like: the name runs to the parameter list.
    op = re.search(r"((?:[\w~]+::)*operator\s*(?:\(\)|[^\s(]+))\s*\(", h)
    if op:
        return ("function", op.group(1).replace(" ", ""))
    m = NAME.search(head)
    if not m or m.group(1) in {"if", "for", "while", "switch", "catch", "return", "sizeof", "alignof",
                               "decltype", "static_assert"}:
        return None
    return ("function", m.group(1))


def functions(path):
    """(name, first line, lines) of each function the file defines."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = blanked(f.read())
    found = []
    stack = []  # per open brace: "scope", None, or [name, line]
    header_start = 0
    line = 1
    for i, c in enumerate(text):
        if c == "\n":
            line += 1
        elif c == "{":
            inside = any(isinstance(s, list) for s in stack)
            kind = None if inside else classify(text[header_start:i])
            stack.append([kind[1], line] if isinstance(kind, tuple) else kind)
            header_start = i + 1
        elif c == "}":
            if stack:
                top = stack.pop()
                if isinstance(top, list):
                    found.append((top[0], top[1], line - top[1] + 1))
            header_start = i + 1
        elif c == ";":
            header_start = i + 1
        elif c == ":" and not stack or (c == ":" and stack[-1] == "scope"):
            # An access label (public:) ends nothing; a header keeps it.
            if re.search(r"\b(public|private|protected)\s*$", text[header_start:i]):
                header_start = i + 1
    return found


def sources(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        if rel == ".":
            dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith("build")]
        for name in sorted(files):
            if SOURCE.search(name):
                yield os.path.relpath(os.path.join(folder, name), root)


def long_functions(root, bound):
    found = []
    for rel in sources(root):
        for name, first, lines in functions(os.path.join(root, rel)):
            if lines > bound:
                found.append((lines, rel, first, name))
    found.sort(key=lambda f: (-f[0], f[1], f[2]))
    return found


def main(argv):
    args = argv[1:]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    bound, check = 100, False
    while args:
        a = args.pop(0)
        if a in ("--over", "--check") and args and args[0].isdigit():
            bound, check = int(args.pop(0)), check or a == "--check"
        elif not a.startswith("-"):
            root = a
        else:
            sys.stderr.write(__doc__)
            return 2
    found = long_functions(root, bound)
    if not check:
        for lines, rel, first, name in found:
            print(f"{lines:5d}  {rel}:{first}  {name}")
        print(f"{len(found)} functions over {bound} lines")
        return 0
    over = [f for f in found if f"{f[1]}:{f[3]}" not in EXCEPTIONS]
    for lines, rel, first, name in found:
        key = f"{rel}:{name}"
        if key in EXCEPTIONS:
            print(f"allowed: {lines} lines  {rel}:{first}  {name} ({EXCEPTIONS[key]})")
    for lines, rel, first, name in over:
        print(f"too long: {lines} lines  {rel}:{first}  {name}: split it into named steps")
    # An exception no longer over the bound leaves the list.
    stale = sorted(set(EXCEPTIONS) - {f"{f[1]}:{f[3]}" for f in found})
    for key in stale:
        print(f"stale exception: {key} is not over {bound} lines: take it out of EXCEPTIONS")
    print(f"{len(over)} functions over {bound} lines outside the exceptions")
    return 1 if over or stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
