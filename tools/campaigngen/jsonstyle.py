"""The layout of the design documents: two-space indents, one member per line, and short
leaves on one line (a board cell, a condition's parameters, any list of plain values)."""

import json
import re

_CELL_KEY = re.compile(r"^-?\d+,-?\d+$")


def _plain(value):
    return not isinstance(value, (dict, list))


def _inline(key, value):
    if isinstance(value, list):
        return all(_plain(v) or _inline(None, v) for v in value)
    if isinstance(value, dict):
        if key is not None and _CELL_KEY.match(key):
            return True
        return all(_plain(v) or (isinstance(v, list) and all(_plain(x) for x in v)) for v in value.values())
    return True


def _one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _write(value, key, indent, out):
    if _inline(key, value) or not value:
        out.append(_one_line(value))
        return
    pad = "  " * (indent + 1)
    if isinstance(value, dict):
        out.append("{\n")
        items = list(value.items())
        for i, (k, v) in enumerate(items):
            out.append(pad + json.dumps(k, ensure_ascii=False) + ": ")
            _write(v, k, indent + 1, out)
            out.append(",\n" if i + 1 < len(items) else "\n")
        out.append("  " * indent + "}")
    else:
        out.append("[\n")
        for i, v in enumerate(value):
            out.append(pad)
            _write(v, None, indent + 1, out)
            out.append(",\n" if i + 1 < len(value) else "\n")
        out.append("  " * indent + "]")


def dumps(value):
    """The document text of `value`, ended by a newline."""
    out = []
    _write(value, None, 0, out)
    return "".join(out) + "\n"
