#!/usr/bin/env python3
"""Speaks the guide clips with espeak-ng and writes their list as a data asset.

For each UI language, tools/guide_texts/<lang>.txt holds one section per voice index
("== NN title", then the lines to speak); <lang>.say respells names that espeak-ng reads badly
(only the spoken text changes). Each section becomes data/media/audio/guide/<lang>/NN.ogg: the
voice, speed and pitch below are fixed, and the clip is encoded as bit-exact mono Ogg Vorbis, so
the same tool versions give the same files. data/assets/GuideVoiceClips.json then lists the clips
of each language in the order of the voice index, under the names of GuideVoiceReference's lists.

    tools/make_guide_clips.py             # every language
    tools/make_guide_clips.py en ur       # only these languages (the list is written whole)
    tools/make_guide_clips.py --list-only # only the clip list

Needs espeak-ng and ffmpeg (with libvorbis).
"""

import json
import pathlib
import re
import subprocess
import sys
import tempfile

import script_rules

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEXTS = ROOT / "tools/guide_texts"
CLIPS = ROOT / "data/media/audio/guide"
LIST = ROOT / "data/assets/GuideVoiceClips.json"

# Every list holds at least the voice indices 0 to 11.
MIN_CLIPS = 12


class Voice:
    def __init__(self, folder, language, list_name, espeak_voice, speed):
        self.folder = folder            # data/media/audio/guide/<folder>, tools/guide_texts/<folder>.txt
        self.language = language        # member of the app's Languages enumeration
        self.list_name = list_name      # the field of GuideVoiceReference that holds the list
        self.espeak_voice = espeak_voice
        self.speed = speed              # words per minute


# In the order of the UI language number (0 Arabic, 1 English, 2 Indonesian, 3 Urdu).
VOICES = [
    Voice("ar", "Arabic", "Clips", "ar", 135),
    Voice("en", "English", "EnglishClips", "en-gb", 150),
    Voice("id", "Indonesian", "IndonisanClips", "id", 150),
    Voice("ur", "Urdu", "UrduClips", "ur", 140),
]
PITCH = 40
WORD_GAP = 1  # extra pause between words, in units of 10 ms
SAMPLE_RATE = 16000
VORBIS_QUALITY = 0  # about 24 kbit/s for speech at 16 kHz


def read_sections(voice):
    path = TEXTS / f"{voice.folder}.txt"
    sections = {}
    current = None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("#") or not line.strip():
            continue
        m = re.match(r"==\s*(\d+)\s*(.*)$", line)
        if m:
            current = int(m.group(1))
            if current in sections:
                sys.exit(f"{path}:{number}: voice index {current} appears twice")
            sections[current] = []
            continue
        if current is None:
            sys.exit(f"{path}:{number}: text before the first '== NN' heading")
        sections[current].append(line.strip())
    indices = sorted(sections)
    if indices != list(range(len(indices))) or len(indices) < MIN_CLIPS:
        sys.exit(f"{path}: expected sections 0 to {MIN_CLIPS - 1} at least, without gaps; found {indices}")
    for index, lines in sections.items():
        for p in script_rules.problems(voice.language, " ".join(lines)):
            sys.exit(f"{path}: section {index:02d}: {p}")
    return [sections[i] for i in indices]


def read_respellings(voice):
    path = TEXTS / f"{voice.folder}.say"
    pairs = []
    if path.exists():
        for line in path.read_text(encoding="utf-8").splitlines():
            if line.strip() and not line.startswith("#"):
                written, spoken = line.split("\t")
                pairs.append((written, spoken))
    # Longest first, so that a phrase wins over a word inside it.
    pairs.sort(key=lambda p: -len(p[0]))
    return pairs


def spoken(text, respellings):
    for written, said in respellings:
        text = re.sub(r"(?<!\w)" + re.escape(written) + r"(?!\w)", said, text)
    return text


def speak(voice, text, out, work):
    wav = work / "speech.wav"
    subprocess.run(
        ["espeak-ng", "-v", voice.espeak_voice, "-s", str(voice.speed), "-p", str(PITCH),
         "-g", str(WORD_GAP), "-w", str(wav), "--stdin"],
        input=text.encode("utf-8"), check=True)
    out.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(
        ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", str(wav),
         # A breath of silence on either side, so that clips do not start or stop abruptly.
         "-af", "adelay=200,apad=pad_dur=0.5",
         "-ac", "1", "-ar", str(SAMPLE_RATE), "-c:a", "libvorbis", "-q:a", str(VORBIS_QUALITY),
         "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact", str(out)],
        check=True)


def clip_path(voice, index):
    return CLIPS / voice.folder / f"{index:02d}.ogg"


def write_list():
    fields = {}
    for voice in VOICES:
        count = len(read_sections(voice))
        fields[voice.list_name] = [str(clip_path(voice, i).relative_to(ROOT / "data")) for i in range(count)]
    asset = {"version": 1, "type": "GuideVoiceClips", "fields": fields}
    LIST.write_text(json.dumps(asset, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    print(f"wrote {LIST.relative_to(ROOT)}")


def main(args):
    if "--list-only" not in args:
        wanted = [a for a in args if not a.startswith("-")] or [v.folder for v in VOICES]
        with tempfile.TemporaryDirectory() as tmp:
            for voice in VOICES:
                if voice.folder not in wanted:
                    continue
                respellings = read_respellings(voice)
                for index, lines in enumerate(read_sections(voice)):
                    out = clip_path(voice, index)
                    speak(voice, spoken("\n".join(lines), respellings), out, pathlib.Path(tmp))
                    print(f"wrote {out.relative_to(ROOT)}")
    write_list()


if __name__ == "__main__":
    main(sys.argv[1:])
