#!/usr/bin/env python3
"""Writes the word database, data/assets/LanguageDatabase.json, from tools/words/words.tsv.

The source is a tab-separated table, one key a line: key, Arabic, English, Indonesian, Urdu
("\\n" in a meaning is a line break; lines starting with "#" are notes). Before writing, it checks
that every key of tools/words/code_keys.txt and docs/ui-labels.md is there with four non-empty
meanings, that no key repeats, and the spelling rules of script_rules.py.

    tools/make_word_database.py          # write the asset
    tools/make_word_database.py --check  # only check, and fail when the asset is out of date
"""

import json
import pathlib
import re
import sys

import script_rules

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools/words/words.tsv"
CODE_KEYS = ROOT / "tools/words/code_keys.txt"
UI_LABELS = ROOT / "docs/ui-labels.md"
OUTPUT = ROOT / "data/assets/LanguageDatabase.json"

# Column order of the source; the names are members of the app's Languages enumeration.
LANGUAGES = ["Arabic", "English", "Indonesian", "Urdu"]


def read_rows(errors):
    rows = []
    seen = {}
    for number, line in enumerate(SOURCE.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        where = f"{SOURCE.relative_to(ROOT)}:{number}"
        if len(cells) != 1 + len(LANGUAGES):
            errors.append(f"{where}: expected {1 + len(LANGUAGES)} tab-separated cells, found {len(cells)}")
            continue
        key, meanings = cells[0], [c.replace("\\n", "\n") for c in cells[1:]]
        if key in seen:
            errors.append(f"{where}: the key {key!r} is already on line {seen[key]}")
        seen[key] = number
        if key != key.strip() or not key:
            errors.append(f"{where}: the key {key!r} has spaces at its ends or is empty")
        fixed_name = len(set(meanings)) == 1
        for language, meaning in zip(LANGUAGES, meanings):
            if not meaning.strip():
                errors.append(f"{where}: {key} has no {language} meaning")
            elif meaning != meaning.strip():
                errors.append(f"{where}: the {language} meaning of {key} has spaces at its ends")
            elif not fixed_name:
                # A text that is the same in every language is a name in its own script
                # (the language buttons), not writing in each language.
                for p in script_rules.problems(language, meaning):
                    errors.append(f"{where}: {key}, {language}: {p}")
        rows.append((key, meanings))
    return rows


def required_keys():
    keys = []
    for line in CODE_KEYS.read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            keys.append((line, CODE_KEYS))
    for line in UI_LABELS.read_text(encoding="utf-8").splitlines():
        m = re.match(r"\|\s*`([^`]+)`\s*\|", line)
        if m:
            keys.append((m.group(1), UI_LABELS))
    return keys


def build(rows):
    # One meaning a line, so that a change to a text shows as a one-line difference.
    def translation(language, meaning):
        return json.dumps({"country": language, "meaning": meaning}, ensure_ascii=False)

    words = []
    for key, meanings in rows:
        inner = ",\n".join(f"          {translation(l, m)}" for l, m in zip(LANGUAGES, meanings))
        words.append(f'      {{\n        "word": {json.dumps(key, ensure_ascii=False)},\n'
                     f'        "wordTranslation": [\n{inner}\n        ]\n      }}')
    database = ",\n".join(words)
    # Nothing waits for machine translation: every meaning is written by hand.
    return (
        "{\n"
        '  "version": 1,\n'
        '  "type": "LanguageDatabase",\n'
        '  "fields": {\n'
        f'    "database": [\n{database}\n    ],\n'
        '    "data": [],\n'
        '    "successfullDownloaded": 0,\n'
        '    "sourceLanguage": "English"\n'
        "  }\n"
        "}\n"
    )


def main():
    check_only = "--check" in sys.argv[1:]
    errors = []
    rows = read_rows(errors)
    present = {key for key, _ in rows}
    for key, source in required_keys():
        if key not in present:
            errors.append(f"{SOURCE.relative_to(ROOT)}: {key!r} (asked for in {source.relative_to(ROOT)}) is missing")
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    text = build(rows)
    if check_only:
        if not OUTPUT.exists() or OUTPUT.read_text(encoding="utf-8") != text:
            print(f"{OUTPUT.relative_to(ROOT)} is out of date: run tools/make_word_database.py", file=sys.stderr)
            return 1
        print(f"{OUTPUT.relative_to(ROOT)}: {len(rows)} keys, up to date")
        return 0
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    OUTPUT.write_text(text, encoding="utf-8")
    print(f"wrote {OUTPUT.relative_to(ROOT)}: {len(rows)} keys")
    return 0


if __name__ == "__main__":
    sys.exit(main())
