#!/usr/bin/env python3
"""Sorts the sources of a unity build into batches that compile as they do alone.

A batch is one compiler run over several sources, so what one source keeps to itself (names
in an unnamed namespace, `static` and `const` names, classes defined in the source) would meet
the next source's. Two sources share a batch only when neither names anything the other keeps
to itself: no redefinition, and no call that would find the other source's function instead of
the one it finds alone. Sources that change the rules for what follows them (a using-directive,
a macro, a pragma) compile alone.

    unity_groups.py BATCH_SIZE SOURCE...    prints "batch<TAB>source" for each batched source
"""

import re
import sys

TOKEN = re.compile(r"""
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<directive>^[ \t]*\#(?:[^\n]*\\\n)*[^\n]*)
  | (?P<name>[A-Za-z_]\w*)
  | (?P<punct>::|[{}()\[\];=<>:,])
""", re.VERBOSE | re.DOTALL | re.MULTILINE)

KEYWORDS = set("""
alignas alignof asm auto bool break case catch char char8_t char16_t char32_t class concept const
consteval constexpr constinit const_cast continue co_await co_return co_yield decltype default
delete do double dynamic_cast else enum explicit export extern false float for friend goto if
inline int long mutable namespace new noexcept nullptr operator private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while final override
""".split())
TYPE_KEYWORDS = {"struct", "class", "union", "enum"}
# Directives that only read code in; any other changes what the sources after it mean.
HARMLESS_DIRECTIVE = re.compile(r"#\s*(include|if|ifdef|ifndef|elif|else|endif|pragma\s+once)\b")


def scan(path):
    """(the names `path` keeps to itself, every name it uses, whether it must compile alone)."""
    with open(path, encoding="utf-8", errors="replace") as source:
        text = source.read()
    tokens = []
    alone = False
    for match in TOKEN.finditer(text):
        kind = match.lastgroup
        if kind in ("comment", "string", "delim"):
            continue
        if kind == "directive":
            if not HARMLESS_DIRECTIVE.match(match.group().strip()):
                alone = True
            continue
        tokens.append(match.group())
    used = {token for token in tokens if token[0].isalpha() or token[0] == "_"}

    private = set()
    # Scopes: "file", "namespace", "anonymous" or "other" (a body or an initializer).
    scopes = ["file"]
    statement = []  # the tokens of the current declaration at a namespace's level
    pending = None  # the kind the next "{" opens
    i = 0
    while i < len(tokens):
        token = tokens[i]
        scope = scopes[-1]
        at_namespace_level = scope in ("file", "namespace", "anonymous")
        if token == "using" and at_namespace_level and i + 1 < len(tokens) and tokens[i + 1] == "namespace":
            alone = True
        if token == "namespace" and at_namespace_level:
            j = i + 1
            while j < len(tokens) and tokens[j] not in ("{", ";", "="):
                j += 1
            if j < len(tokens) and tokens[j] == "{":
                pending = "anonymous" if j == i + 1 else "namespace"
                i = j
                continue
        if token == "{":
            if pending is None and at_namespace_level:
                declare(statement, scope, private, opens_body=True)
                if statement and statement[0] == "enum" and (len(statement) < 2 or statement[1] not in ("class", "struct")):
                    # An unscoped enumeration's enumerators belong to the enclosing scope.
                    j = i + 1
                    while j < len(tokens) and tokens[j] != "}":
                        if tokens[j - 1] in ("{", ","):
                            private.add(tokens[j])
                        j += 1
                statement = []
            scopes.append(pending or "other")
            pending = None
        elif token == "}":
            if len(scopes) > 1:
                scopes.pop()
            statement = []
        elif at_namespace_level:
            if token == ";":
                declare(statement, scope, private, opens_body=False)
                statement = []
            else:
                statement.append(token)
        i += 1
    return private, used, alone


def declare(statement, scope, private, opens_body):
    """Adds the name a declaration at a namespace's level gives, when it is the source's own."""
    if not statement or statement[0] in ("extern", "friend"):
        return
    if statement[0] == "using":
        # An alias is the source's own; a using-declaration names another's.
        if len(statement) > 2 and statement[2] == "=":
            private.add(statement[1])
        return
    head = statement
    if head[0] == "template":
        depth = 0
        for k, token in enumerate(head):
            depth += token == "<"
            depth -= token == ">"
            if token == ">" and depth == 0:
                head = head[k + 1:]
                break
    if not head:
        return
    # Only what comes before the declarator's first bracket or initializer says how it links.
    end = len(head)
    depth = 0
    for k, token in enumerate(head):
        if token == "<":
            depth += 1
        elif token == ">":
            depth -= 1
        elif depth == 0 and token in ("(", "=", "{", "[", ":"):
            end = k
            break
    stop = head[end] if end < len(head) else None
    head = head[:end]
    for k, token in enumerate(head):
        if token in TYPE_KEYWORDS:
            rest = [t for t in head[k + 1:] if t not in ("class", "struct", "final")]
            # A class the source defines is its own, whatever its namespace.
            if len(rest) == 1 and stop in ("{", ":") and (opens_body or stop == ":"):
                private.add(rest[0])
                return
    if "operator" in head:
        return
    if not (scope == "anonymous" or "static" in head or "const" in head or "constexpr" in head):
        return
    name = None
    for k, token in enumerate(head):
        if token not in KEYWORDS and (token[0].isalpha() or token[0] == "_") and (k == 0 or head[k - 1] != "::"):
            name = token
        elif k > 0 and head[k - 1] == "::":
            name = None  # a member or a namespace's name, defined where its class is
    if name:
        private.add(name)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    size = int(sys.argv[1])
    sources = sys.argv[2:]
    scanned = [(path, *scan(path)) for path in sources]
    batches = []  # [ [paths], names kept, names used ]
    for path, private, used, alone in scanned:
        if alone:
            continue
        for batch in batches:
            if len(batch[0]) < size and not (private & batch[2]) and not (used & batch[1]):
                batch[0].append(path)
                batch[1] |= private
                batch[2] |= used
                break
        else:
            batches.append([[path], set(private), set(used)])
    for number, batch in enumerate(batches):
        if len(batch[0]) > 1:
            for path in batch[0]:
                print(f"{number}\t{path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
