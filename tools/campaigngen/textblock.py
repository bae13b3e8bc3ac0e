"""One generator's block of texts in a localization document (LocalizationInfo_<Language>.json),
written as one line per text: the block replaces the lines its keys match where they stand, so
that the blocks of several generators keep their places; a document without it gets it right
after its opening brace."""

import json


def write_text_block(path, key_pattern, texts):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    assert lines[0] == "{", path + " does not open with a lone brace"
    ours = [i for i, line in enumerate(lines) if i > 0 and key_pattern.match(line)]
    at = ours[0] if ours else 1
    kept = [line for i, line in enumerate(lines) if i > 0 and i not in ours]
    block = ["    %s: %s," % (json.dumps(k, ensure_ascii=False), json.dumps(v, ensure_ascii=False))
             for k, v in texts.items()]
    text = "\n".join([lines[0]] + kept[:at - 1] + block + kept[at - 1:])
    json.loads(text)  # still one valid document
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
