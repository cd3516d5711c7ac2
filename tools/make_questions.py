#!/usr/bin/env python3
"""Writes the quiz questions, one data asset per rite level and their root, from tools/questions/.

tools/questions/<lang>.txt (ar, en, id, ur) holds one section per rite level, and under it the
questions in the order the quiz asks them: a question line starting with "? ", then its two or
three answers in button order, each starting with "- ", except the one right answer, which
starts with "+ ". Lines starting with "#" are notes.

    == 0 Miqat
    ? How many Miqat stations are there?
    - Three
    + Five
    - Seven

The lists of one level need not be equally long in every language. Before writing, it checks
that each language has every level with at least four questions, that every question has two or
three answers and exactly one right one, and the spelling rules of script_rules.py.

    tools/make_questions.py

Writes data/assets/questions/<Level>.json (ScriptableCreator) and data/assets/QuestionLevels.json
(CreateQuestionLevel), which the quiz panel of data/scenes/Makka.json names.
"""

import json
import pathlib
import re
import sys

import script_rules

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ROOT / "tools/questions"
LEVELS_OUT = ROOT / "data/assets/questions"
ROOT_OUT = ROOT / "data/assets/QuestionLevels.json"

# In the order of the UI language number; the names are members of the app's Languages.
LANGUAGES = [("ar", "Arabic"), ("en", "English"), ("id", "Indonesian"), ("ur", "Urdu")]
# The rite levels of the map and the star keys, 0 to 5, and the asset of each.
LEVELS = ["Miqat", "Intention", "IhramClothing", "Idtiba", "Ramal", "Tawaf"]
MIN_QUESTIONS = 4


def read_language(folder, language, errors):
    path = SOURCES / f"{folder}.txt"
    levels = {}
    current = None
    question = None

    def close(where):
        if question is None:
            return
        answers = question["Answers"]
        right = question.pop("right")
        if not 2 <= len(answers) <= 3:
            errors.append(f"{where}: {len(answers)} answers to {question['question']!r}, not 2 or 3")
        if len(right) != 1:
            errors.append(f"{where}: {len(right)} right answers ('+ ') to {question['question']!r}, not 1")
        else:
            question["trueAnswer"] = right[0]

    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path.relative_to(ROOT)}:{number}"
        if not line.strip() or line.startswith("#"):
            continue
        heading = re.match(r"==\s*(\d+)\b", line)
        if heading:
            close(where)
            question = None
            current = int(heading.group(1))
            if current in levels or not 0 <= current < len(LEVELS):
                errors.append(f"{where}: level {current} is repeated or is not 0 to {len(LEVELS) - 1}")
            levels[current] = []
            continue
        kind, _, text = line.partition(" ")
        text = text.strip()
        if current is None or kind not in ("?", "-", "+") or not text:
            errors.append(f"{where}: expected '== N', '? question', '- answer' or '+ right answer'")
            continue
        for p in script_rules.problems(language, text):
            errors.append(f"{where}: {p}")
        if kind == "?":
            close(where)
            question = {"question": text, "Answers": [], "trueAnswer": 0, "right": []}
            levels[current].append(question)
        elif question is None:
            errors.append(f"{where}: an answer before its question")
        else:
            if kind == "+":
                question["right"].append(len(question["Answers"]))
            question["Answers"].append(text)
    close(f"{path.relative_to(ROOT)}:end")
    for level in range(len(LEVELS)):
        count = len(levels.get(level, []))
        if count < MIN_QUESTIONS:
            errors.append(f"{path.relative_to(ROOT)}: level {level} has {count} questions, fewer than {MIN_QUESTIONS}")
    return levels


def main():
    errors = []
    by_language = [read_language(folder, language, errors) for folder, language in LANGUAGES]
    if errors:
        sys.exit("\n".join(errors))
    LEVELS_OUT.mkdir(parents=True, exist_ok=True)
    paths = []
    for level, name in enumerate(LEVELS):
        asset = {"version": 1, "type": "ScriptableCreator",
                 "fields": {"questionsData": [{"questions": lists[level]} for lists in by_language]}}
        out = LEVELS_OUT / f"{name}.json"
        out.write_text(json.dumps(asset, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
        paths.append(f"questions/{name}")
        print(f"wrote {out.relative_to(ROOT)}")
    root = {"version": 1, "type": "CreateQuestionLevel", "fields": {"levalQuestions": paths}}
    ROOT_OUT.write_text(json.dumps(root, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    print(f"wrote {ROOT_OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
