#!/usr/bin/env python3
"""Makes stand-in clips for the four rite videos until the rendered ones exist.

    data/media/video/miqat.mp4            video 0, the Miqat
    data/media/video/intention.mp4        video 1, the intention and the Talbiyah
    data/media/video/ihram_clothing.mp4   video 2, the male Ihram clothing
    data/media/video/idtiba.mp4           video 3, Idtiba'

Each is a plain card in its own colour with as many squares as the video's number plus one and a
bar along the bottom that fills as the clip runs, so that a viewer can tell the clips apart and
see one play to its end. There are no words in them: the instruction text carries the words.
640x360, 30 fps, 5 s, H.264 without sound; one encoder thread and no metadata, so that the same
ffmpeg writes the same bytes.
"""

import pathlib
import subprocess

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data/media/video"

WIDTH, HEIGHT, RATE, SECONDS = 640, 360, 30, 5
SQUARE, GAP = 56, 28
CLIPS = [
    ("miqat", "0x8C6D3F"),
    ("intention", "0x2E5E7E"),
    ("ihram_clothing", "0x4F6F52"),
    ("idtiba", "0x6B4E71"),
]


def squares(count):
    row = count * SQUARE + (count - 1) * GAP
    left, top = (WIDTH - row) // 2, (HEIGHT - SQUARE) // 2 - 20
    return ",".join(f"drawbox=x={left + i * (SQUARE + GAP)}:y={top}:w={SQUARE}:h={SQUARE}:color=white:t=fill"
                    for i in range(count))


def make(number, name, colour):
    card = f"color=c={colour}:s={WIDTH}x{HEIGHT}:r={RATE}:d={SECONDS}"
    bar = f"color=c=white:s={WIDTH}x10:r={RATE}:d={SECONDS}"
    graph = f"[0:v]{squares(number + 1)}[card];[card][1:v]overlay=x='-w+W*t/{SECONDS}':y=H-30:shortest=1[v]"
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", card, "-f", "lavfi", "-i", bar,
                    "-filter_complex", graph, "-map", "[v]", "-c:v", "libx264", "-preset", "medium", "-crf", "30",
                    "-pix_fmt", "yuv420p", "-threads", "1", "-fflags", "+bitexact", "-flags", "+bitexact",
                    "-map_metadata", "-1", str(OUT / f"{name}.mp4")], check=True)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for number, (name, colour) in enumerate(CLIPS):
        make(number, name, colour)
        print(f"{name}.mp4: {(OUT / f'{name}.mp4').stat().st_size} bytes")


if __name__ == "__main__":
    main()
