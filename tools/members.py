#!/usr/bin/env python3
"""The members check: a class's member functions are defined in the folder its header sits in.

Reads every header under src/ for the classes and structs it defines (with their namespaces and
enclosing classes), then every src/**/*.cpp for the definitions at file scope (inside namespaces
too) of the form `Type Class::Method(...) {`, `Class::Class(...) :`, `Class::~Class()`,
`Class::operator==(...)`, `Outer::Inner::Method(...)`, `Class<T>::Method(...)`, `... = default;`,
and fails, naming file and line, on each one whose folder differs from its class's header's.
A name defined by more than one header is reported as ambiguous where a definition uses it.

    tools/members.py [ROOT]     ROOT defaults to the checkout holding this script
"""
import os
import re
import sys

HEADERS = (".h", ".hpp")

TOKEN = re.compile(r"""
    (?P<space>\s+)
  | (?P<id>[A-Za-z_]\w*)
  | (?P<number>\.?\d(?:'?[\w.]|[eEpP][+-])*)
  | (?P<punct>::|->\*?|<<=|>>=|<=>|<<|>>|<=|>=|==|!=|&&|\|\||\+\+|--|[-+*/%&|^!=]=|\.\.\.|.)
""", re.VERBOSE | re.DOTALL)


LEXEMES = re.compile(r"""
    (?P<number>(?<![\w.])\d[\w.]*(?:'[\w.]+)+)
  | (?P<line>//[^\n]*)
  | (?P<block>/\*.*?(?:\*/|\Z))
  | (?P<raw>(?<![\w])(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\(.*?(?:\)(?P=delim)"|\Z))
  | (?P<string>"(?:\\.|[^"\\\n])*"?|'(?:\\.|[^'\\\n])*'?)
  | (?P<directive>^[ \t]*\#(?:\\\n|[^\n])*)
""", re.VERBOSE | re.DOTALL | re.MULTILINE)


def blank(match):
    kind = match.lastgroup if match.lastgroup != "delim" else "raw"
    if kind == "number":
        return match.group()
    text = match.group()
    lines = "\n" * text.count("\n")
    return " STR " + lines if kind in ("raw", "string") else " " + lines


def strip(text):
    """The text with comments, string and character literals and preprocessor lines blanked
    (each literal becomes one STR token; newlines are kept, so lines still count)."""
    return LEXEMES.sub(blank, text)


def tokens(text):
    """(kind, value, line) for each token of the stripped text."""
    line = 1
    result = []
    for match in TOKEN.finditer(text):
        kind = match.lastgroup
        value = match.group()
        if kind == "space":
            line += value.count("\n")
            continue
        result.append((kind, value, line))
    return result


def closing(toks, i, open_, close):
    """The index of the token that closes the bracket at i."""
    depth = 0
    for j in range(i, len(toks)):
        value = toks[j][1]
        if value == open_:
            depth += 1
        elif value == close:
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


def skip_angles(toks, j):
    """From a `>` at j going back, the index of its `<` (template arguments), or None."""
    depth = 0
    while j >= 0:
        value = toks[j][1]
        if value in (">", ">>"):
            depth += len(value)
        elif value == "<":
            depth -= 1
            if depth == 0:
                return j
        elif value in (";", "{", "}"):
            return None
        j -= 1
    return None


def qualified_before(toks, paren, start):
    """The qualified name ending just before the `(` at `paren`, as (scopes, member), where
    scopes drop template arguments; None when the name is not qualified."""
    j = paren - 1
    if j < start:
        return None
    # the name itself: an identifier, ~Name, operator X, or name<args>
    member = None
    if toks[j][1] == ")" and j - 1 >= start and toks[j - 1][1] == "(" and j - 2 >= start \
            and toks[j - 2][1] == "operator":
        member, j = "operator()", j - 3
    else:
        # operator symbols, new/delete, conversions: walk back to `operator`
        k = j
        while k >= start and k >= j - 4 and toks[k][1] != "operator":
            k -= 1
        if k >= start and toks[k][1] == "operator" and k < j:
            member, j = "operator" + "".join(t[1] for t in toks[k + 1:j + 1]), k - 1
        elif k >= start and toks[k][1] == "operator" and k == j:
            return None
    if member is None:
        if toks[j][1] in (">", ">>"):
            opening = skip_angles(toks, j)
            if opening is None:
                return None
            j = opening - 1
        if j < start or toks[j][0] != "id":
            return None
        member = toks[j][1]
        j -= 1
        if j >= start and toks[j][1] == "~":
            member, j = "~" + member, j - 1
    scopes = []
    while j >= start and toks[j][1] == "::":
        j -= 1
        if j >= start and toks[j][1] in (">", ">>"):
            opening = skip_angles(toks, j)
            if opening is None:
                return None
            j = opening - 1
        if j < start or toks[j][0] != "id":
            break  # ::Name at the global scope
        scopes.insert(0, toks[j][1])
        j -= 1
    if j >= start and toks[j][1] == "template":
        j -= 1  # Outer::template Name
    if not scopes:
        return None
    return scopes, member, j


def definitions(toks):
    """Each member function definition at file scope: (line, namespaces, scopes, member)."""
    found = []
    namespaces = []  # a list of name lists, one per open namespace brace (extern "C": [])
    i, n = 0, len(toks)
    start = angles = 0
    while i < n:
        value = toks[i][1]
        if value == ";":
            i += 1
            start, angles = i, 0
            continue
        if value == "}":
            if namespaces:
                namespaces.pop()
            i += 1
            start, angles = i, 0
            continue
        if value == "{":
            head = [t[1] for t in toks[start:i]]
            if head and head[-1] != "=" and ("namespace" in head[:2] or head[:2] == ["extern", "STR"]):
                names = [w for w in head[head.index("namespace") + 1:] if w not in ("::", "inline")] \
                    if "namespace" in head[:2] else []
                namespaces.append(names)
                i += 1
                start, angles = i, 0
                continue
            i = closing(toks, i, "{", "}") + 1
            if i < n and toks[i][1] in (";", ","):
                pass  # a class or an initializer ends at its semicolon
            else:
                start, angles = i, 0
            continue
        if value == "<" and i > start and toks[i - 1][0] == "id" and toks[i - 1][1] != "operator":
            angles += 1
        elif value in (">", ">>") and angles:
            angles = max(0, angles - len(value))
        if value == "(" and toks[i - 1][1] == "operator":
            i += 2  # operator(), named by its own pair
            continue
        if value == "(":
            end = closing(toks, i, "(", ")")
            if angles or any(t[1] == "=" for t in toks[start:i]):
                i = end + 1  # a type's parameters (function<void()>), or an initializer
                continue
            # a function reaches its body (or `= default;`) before any semicolon
            k = end + 1
            body = initializers = False
            while k < n:
                word = toks[k][1]
                initializers = initializers or word == ":"
                if word == "{" and not (initializers and (toks[k - 1][0] == "id" or toks[k - 1][1] == ">")):
                    body = True  # not a member's {} initializer
                    break
                if word == ";":
                    tail = [t[1] for t in toks[end + 1:k]]
                    body = tail[-2:] in (["=", "default"], ["=", "delete"])
                    break
                if word in ("(", "{"):
                    k = closing(toks, k, word, ")" if word == "(" else "}")
                k += 1
            name = qualified_before(toks, i, start)
            if body and name is not None:
                scopes, member, _ = name
                found.append((toks[i][2], [w for names in namespaces for w in names], scopes, member))
            i = k  # on to the body, which the brace above skips, or past the declaration
            continue
        i += 1
    return found


def header_classes(toks):
    """Each class or struct a header defines, by its qualified name (namespaces and enclosing
    classes joined by ::), and each namespace it opens."""
    classes, spaces = [], set()
    stack = []  # (kind, [names]) per open brace: kind is namespace, class or other
    i, n = 0, len(toks)
    start = 0
    pending = None  # a class head waiting for its brace
    while i < n:
        value = toks[i][1]
        if value == ";":
            pending = None
            start = i + 1
        elif value == "{":
            head = [t[1] for t in toks[start:i]]
            if pending is not None:
                stack.append(("class", [pending]))
                prefix = [w for _, names in stack[:-1] for w in names]
                classes.append("::".join(prefix + [pending]))
                pending = None
            elif "namespace" in head[:2] and (not head or head[-1] != "="):
                names = [w for w in head[head.index("namespace") + 1:] if w not in ("::", "inline")]
                stack.append(("namespace", names))
                prefix = [w for _, names_ in stack for w in names_]
                for k in range(1, len(prefix) + 1):
                    spaces.add("::".join(prefix[:k]))
            elif head[:2] == ["extern", "STR"]:
                stack.append(("namespace", []))
            else:
                # a function body, an enum, an initializer: nothing inside defines a class
                i = closing(toks, i, "{", "}") + 1
                start = i
                continue
            start = i + 1
        elif value == "}":
            if stack:
                stack.pop()
            start = i + 1
        elif value in ("class", "struct") and (i == 0 or toks[i - 1][1] not in ("enum", "friend")):
            # class Name [final] [: bases] {   (not a forward declaration or a parameter)
            j = i + 1
            while j < n and toks[j][1] == "[":  # attributes
                j = closing(toks, j, "[", "]") + 1
            if j < n and toks[j][0] == "id":
                name = toks[j][1]
                k = j + 1
                if k < n and toks[k][1] == "<":  # a specialization's arguments
                    depth = 0
                    while k < n:
                        if toks[k][1] == "<":
                            depth += 1
                        elif toks[k][1] == ">":
                            depth -= 1
                        elif toks[k][1] == ">>":
                            depth -= 2
                        k += 1
                        if depth <= 0:
                            break
                if k < n and toks[k][1] == "final":
                    k += 1
                if k < n and toks[k][1] in ("{", ":"):
                    pending = name
                    if toks[k][1] == ":":
                        while k < n and toks[k][1] not in ("{", ";"):
                            k += 1
                    i = k
                    continue
        i += 1
    return classes, spaces


def read(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        return tokens(strip(text.read()))


def walk(top, suffixes):
    for folder, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(suffixes):
                yield os.path.join(folder, name)


def check(root):
    src = os.path.join(root, "src")
    where = {}  # qualified class name -> headers defining it
    spaces = set()
    for path in walk(src, HEADERS):
        relative = os.path.relpath(path, root)
        classes, opened = header_classes(read(path))
        spaces |= opened
        for name in classes:
            where.setdefault(name, [])
            if relative not in where[name]:
                where[name].append(relative)
    by_last = {}
    for name in where:
        by_last.setdefault(name.split("::")[-1], []).append(name)
    errors, ambiguous = [], set()
    for path in walk(src, (".cpp",)):
        relative = os.path.relpath(path, root)
        folder = os.path.dirname(relative)
        toks = read(path)
        own = header_classes(toks)[0]  # classes the .cpp defines for itself
        for line, namespaces, scopes, member in definitions(toks):
            chain = "::".join(scopes)
            if any(key == chain or key.endswith("::" + chain) for key in own):
                continue
            name = None
            for k in range(len(namespaces), -1, -1):
                candidate = "::".join(namespaces[:k] + scopes)
                if candidate in where or candidate in spaces:
                    name = candidate
                    break
            if name is None:
                matches = [key for key in by_last.get(scopes[-1], ()) if key == chain or key.endswith("::" + chain)]
                if len(matches) > 1:
                    errors.append(f"{relative}:{line}: {chain} is ambiguous: {', '.join(sorted(matches))}")
                    continue
                name = matches[0] if matches else None
            if name is None or name not in where:
                continue  # a namespace's function, or a class of no header (its .cpp's own)
            headers = where[name]
            if len(headers) > 1:
                if name not in ambiguous:
                    ambiguous.add(name)
                    errors.append(f"{relative}:{line}: {name} is defined by more than one header: "
                                  f"{', '.join(headers)}")
                continue
            if os.path.dirname(headers[0]) == folder:
                continue
            errors.append(f"{relative}:{line}: {name}::{member} is defined in {folder}, "
                          f"its class in {headers[0]}")
    return errors


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    errors = check(root)
    for error in errors:
        print(error)
    if errors:
        print(f"members: {len(errors)} member definition(s) outside their class's folder")
        return 1
    print("members: every member function is defined in its class's folder")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
