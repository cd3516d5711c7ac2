#!/usr/bin/env python3
"""Writes the instruction texts and their reveal timings from the guide texts and clips.

The instruction panel shows, as subtitles, the words that the guide voice of the same number
says, so the texts are the spoken sections of tools/guide_texts/<lang>.txt (the same reader as
make_guide_clips.py). The panel reveals a text a line of `wordsInLine` words at a time: the first
line after the scene's start delay, each later one `timeBetweenLines` after the one before, the
last one two pauses after the one before it. For each clip the pause is chosen so that every
line shows as close as it can to the moment the voice begins its words (the least of the
largest gaps), from the clip's length and its number of words.

    tools/make_instructions.py          # after tools/make_guide_clips.py

Writes data/assets/Instructions.json (CreateScriptableInstructions) and one timing asset per UI
language, data/assets/InstructionTimes/<Language>.json (FillInstrusctionsData). Needs ffprobe.
"""

import json
import math
import pathlib
import subprocess

import make_guide_clips as clips

ROOT = clips.ROOT
TEXTS = ROOT / "data/assets/Instructions.json"
TIMES = ROOT / "data/assets/InstructionTimes"

# Words per line, by language: as many as the instruction box holds at its font size, two lines
# of DejaVu Sans or Amiri, one of Nastaliq, whose line is much taller (tests/app/content checks
# every line against the box in the language's own font).
WORDS_IN_LINE = {"ar": 8, "en": 9, "id": 7, "ur": 7}

# strtDelay of the instruction panel in data/scenes/Makka.json: the first line shows this long
# after the instruction is asked for, which is when its voice clip starts.
START_DELAY = 0.5
# make_guide_clips.py pads each clip with this much silence before and after the voice.
LEAD_IN = 0.2
TAIL = 0.5


def clip_length(voice, index):
    out = subprocess.run(
        ["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0",
         str(clips.clip_path(voice, index))], check=True, capture_output=True, text=True)
    return float(out.stdout)


def show_times(words, per_line, pause):
    """When each line shows, as the panel's line-by-line reveal schedules it."""
    lines = math.ceil(words / per_line)
    if lines == 1:
        return [pause]
    times = [START_DELAY + k * pause for k in range(lines - 1)]
    return times + [times[-1] + 2 * pause]


def speech_starts(words, per_line, speaking):
    """When the voice begins the first word of each line, at an even pace of speech."""
    rate = words / speaking
    return [LEAD_IN + k * per_line / rate for k in range(math.ceil(words / per_line))]


def best_pause(words, per_line, speaking):
    starts = speech_starts(words, per_line, speaking)
    pace = per_line * speaking / words
    candidates = [round(pace * f / 100, 2) for f in range(40, 121)]
    return min(candidates,
               key=lambda t: max(abs(a - b) for a, b in zip(show_times(words, per_line, t), starts)))


def main():
    texts = []
    for voice in clips.VOICES:
        sections = clips.read_sections(voice)
        per_line = WORDS_IN_LINE[voice.folder]
        timing = []
        for index, lines in enumerate(sections):
            text = "\n".join(lines)
            words = len(text.replace("\n", " ").split(" "))
            speaking = clip_length(voice, index) - LEAD_IN - TAIL
            timing.append({"wordsInLine": per_line, "timeBetweenLines": best_pause(words, per_line, speaking)})
            if len(texts) <= index:
                texts.append([])
            texts[index].append(text)
        TIMES.mkdir(parents=True, exist_ok=True)
        out = TIMES / f"{voice.language}.json"
        asset = {"version": 1, "type": "FillInstrusctionsData", "fields": {"instructionTimeData": timing}}
        out.write_text(json.dumps(asset, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
        print(f"wrote {out.relative_to(ROOT)}")
    asset = {"version": 1, "type": "CreateScriptableInstructions",
             "fields": {"instructions": [{"instructionLanguages": t} for t in texts]}}
    TEXTS.write_text(json.dumps(asset, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    print(f"wrote {TEXTS.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
