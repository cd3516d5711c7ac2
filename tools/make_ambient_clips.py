#!/usr/bin/env python3
"""Makes the ambient clips of the gameplay scene with sox, espeak-ng and ffmpeg.

    data/media/audio/ambient/crowd.ogg   murmur of a crowd (15 s, loops without a seam)
    data/media/audio/ambient/birds.ogg   sparrows and pigeons in the open air (15 s, loops)
    data/media/audio/ambient/adhan.ogg   placeholder for the call to prayer (12 s, plays once)
    data/media/audio/ambient/11.wav      the crowd loop as WAV, for the file-loading sound player
    data/assets/AmbientClips.json        which clip each ambient source plays

The placeholder is deliberately only a soft held tone: the call to prayer is not imitated by a
machine. To ship a licensed recording instead, see docs/content.md; this tool never overwrites
adhan.ogg while adhan.LICENSE stands beside it.

The crowd is many synthetic voices saying meaningless syllables, softened as if heard across a
courtyard; no real words are spoken, so nothing sacred is played backwards or blurred. Every
random choice comes from a fixed seed and sox runs in repeatable mode, so the same tool versions
give the same files.
"""

import json
import pathlib
import random
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data/media/audio/ambient"
LIST = ROOT / "data/assets/AmbientClips.json"

RATE = 22050
LOOP_SECONDS = 15.0
CROSSFADE = 2.0  # the loop's end is blended into its start over this long


def run(*cmd):
    subprocess.run([str(c) for c in cmd], check=True)


def sox(*args):
    run("sox", "-R", *args)


def seamless_loop(raw, out):
    """Cuts LOOP_SECONDS from `raw` (at least LOOP_SECONDS + CROSSFADE long) so that it loops:
    the piece after the cut is faded into the loop's first CROSSFADE seconds."""
    work = out.parent
    head, tail, joined, rest = (work / f"{out.stem}-{n}.wav" for n in ("head", "tail", "joined", "rest"))
    sox(raw, head, "trim", 0, CROSSFADE, "fade", "t", CROSSFADE)
    sox(raw, tail, "trim", LOOP_SECONDS, CROSSFADE, "fade", "t", 0, CROSSFADE, CROSSFADE)
    sox("-m", "-v", 1, head, "-v", 1, tail, joined)
    sox(raw, rest, "trim", CROSSFADE, LOOP_SECONDS - CROSSFADE)
    sox(joined, rest, out)


def nonsense(rng, syllables):
    consonants = "bdfghklmnprstwyz"
    vowels = "aeiou"
    words = []
    for _ in range(syllables // 2):
        n = rng.randint(1, 3)
        words.append("".join(rng.choice(consonants) + rng.choice(vowels) for _ in range(n)))
    return " ".join(words)


def crowd(work):
    rng = random.Random(1447)
    voices = ["en-gb", "en-us", "id", "ms", "ar", "ur", "tr", "fr"]
    layers = []
    length = LOOP_SECONDS + CROSSFADE
    for i in range(14):
        speech = work / f"voice{i}.wav"
        run("espeak-ng", "-v", voices[i % len(voices)] + rng.choice(["", "+f2", "+m3", "+f4", "+m7"]),
            "-s", rng.randint(130, 175), "-p", rng.randint(20, 75), "-a", rng.randint(60, 110),
            "-w", speech, nonsense(rng, 90))
        layer = work / f"layer{i}.wav"
        # Start each voice somewhere in its speech, and loop it to the full length.
        sox(speech, "-r", RATE, "-c", 1, layer, "trim", rng.uniform(0, 3), "repeat", 3,
            "trim", 0, length, "pad", 0, length)
        layers.append(layer)
    babble = work / "babble.wav"
    sox("-m", *layers, babble, "trim", 0, length)
    air = work / "crowd-air.wav"
    sox("-n", "-r", RATE, "-c", 1, air, "synth", length, "pinknoise", "vol", 0.05)
    raw = work / "crowd-raw.wav"
    # Far voices: no consonants to make out, a room of stone around them.
    sox("-m", babble, air, raw, "highpass", 180, "lowpass", 1400, "reverb", 60, "50", "80",
        "remix", "1", "norm", -6)
    loop = work / "crowd.wav"
    seamless_loop(raw, loop)
    return loop


def birds(work):
    rng = random.Random(786)
    length = LOOP_SECONDS + CROSSFADE
    calls = []
    t = 0.3
    while t < length - 1.0:
        call = work / f"call{len(calls)}.wav"
        if rng.random() < 0.25:
            # A pigeon's coo: a low, falling, fluttering note.
            base = rng.randint(330, 420)
            sox("-n", "-r", RATE, "-c", 1, call, "synth", 0.7, "sine", f"{base + 60}-{base}",
                "tremolo", 7, 60, "fade", "t", 0.1, 0.7, 0.3, "vol", 0.25)
        else:
            # A sparrow's burst: a few quick rising chirps.
            parts = []
            for k in range(rng.randint(2, 5)):
                low = rng.randint(2800, 3800)
                part = work / f"chirp{len(calls)}-{k}.wav"
                sox("-n", "-r", RATE, "-c", 1, part, "synth", 0.07, "sine", f"{low}-{low + rng.randint(600, 1400)}",
                    "fade", "t", 0.01, 0.07, 0.03, "pad", 0, rng.uniform(0.04, 0.12))
                parts.append(part)
            sox(*parts, call, "vol", rng.uniform(0.15, 0.35))
        placed = work / f"placed{len(calls)}.wav"
        sox(call, placed, "pad", t, 0)
        calls.append(placed)
        t += rng.uniform(0.4, 1.6)
    wind = work / "wind.wav"
    sox("-n", "-r", RATE, "-c", 1, wind, "synth", length, "brownnoise", "lowpass", 400, "vol", 0.08)
    raw = work / "birds-raw.wav"
    # The wind runs the whole length, so the mix is never shorter than the loop needs.
    sox("-m", wind, *calls, raw, "trim", 0, length, "reverb", 30, "norm", -8)
    loop = work / "birds.wav"
    seamless_loop(raw, loop)
    return loop


def call_to_prayer_placeholder(work):
    # One second of quiet, a soft held fifth that swells and fades, then quiet again.
    low, high, tone = work / "tone-low.wav", work / "tone-high.wav", work / "adhan.wav"
    sox("-n", "-r", RATE, "-c", 1, low, "synth", 10, "sine", 220)
    sox("-n", "-r", RATE, "-c", 1, high, "synth", 10, "sine", 330)
    sox("-m", low, high, tone, "fade", "t", 3, 10, 4, "vol", 0.2, "pad", 1, 1)
    return tone


def encode(wav, out):
    run("ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", wav, "-ac", 1, "-c:a", "libvorbis",
        "-q:a", 1, "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact", out)
    print(f"wrote {out.relative_to(ROOT)}")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        crowd_loop = crowd(work)
        encode(crowd_loop, OUT / "crowd.ogg")
        sox(crowd_loop, "-r", 11025, "-b", 16, OUT / "11.wav")
        print(f"wrote {(OUT / '11.wav').relative_to(ROOT)}")
        encode(birds(work), OUT / "birds.ogg")
        if (OUT / "adhan.LICENSE").exists():
            print("kept data/media/audio/ambient/adhan.ogg: a licensed recording (adhan.LICENSE)")
        else:
            encode(call_to_prayer_placeholder(work), OUT / "adhan.ogg")
    asset = {
        "version": 1,
        "type": "AmbientClips",
        "fields": {
            "adanSound": "media/audio/ambient/adhan.ogg",
            "peopleSound": "media/audio/ambient/crowd.ogg",
            "birdSound": "media/audio/ambient/birds.ogg",
        },
    }
    LIST.write_text(json.dumps(asset, indent=2) + "\n", encoding="utf-8")
    print(f"wrote {LIST.relative_to(ROOT)}")


if __name__ == "__main__":
    sys.exit(main())
