"""Spelling rules for text in Arabic script, shared by the generators under tools/.

Urdu and Arabic share an alphabet but not every letter: Urdu writes its own kaf (U+06A9), yeh
(U+06CC, U+06D2) and heh (U+06C1, U+06BE), while the Arabic look-alikes (U+0643, U+064A, U+0647)
show wrong in Urdu fonts, most visibly at word ends, and break search and shaping. Urdu text here
never uses the Arabic forms, not even for quoted duas (written in Urdu letters, as Urdu books print
them); Arabic text never uses the Urdu forms. Both use Arabic punctuation. The same rules are
checked again by tests/app/content/.
"""

import re

# Letters that each language must not contain: the other language's look-alikes and digits.
FORBIDDEN = {
    "Urdu": {
        "\u0643": "Arabic kaf (use \u06a9)",
        "\u064a": "Arabic yeh (use \u06cc or \u06d2)",
        "\u0649": "alef maksura (use \u06cc)",
        "\u0647": "Arabic heh (use \u06c1, or \u06be in aspirates)",
        "\u0629": "teh marbuta (use \u06c3 or \u06c1)",
        **{chr(0x0660 + d): "Arabic-Indic digit (use \u06f0-\u06f9)" for d in range(10)},
        ".": "Latin full stop (use \u06d4)",
        ",": "Latin comma (use \u060c)",
        "?": "Latin question mark (use \u061f)",
        ";": "Latin semicolon (use \u061b)",
    },
    "Arabic": {
        "\u06a9": "Urdu kaf (use \u0643)",
        "\u06cc": "Urdu yeh (use \u064a or \u0649)",
        "\u06d2": "Urdu yeh barree",
        "\u06c1": "Urdu heh goal (use \u0647)",
        "\u06be": "Urdu do-chashmi heh (use \u0647)",
        "\u06c3": "Urdu teh marbuta goal (use \u0629)",
        **{chr(0x06F0 + d): "Urdu digit (use \u0660-\u0669 or 0-9)" for d in range(10)},
        ",": "Latin comma (use \u060c)",
        "?": "Latin question mark (use \u061f)",
        ";": "Latin semicolon (use \u061b)",
    },
}

ARABIC_SCRIPT = re.compile("[\u0600-\u06ff\u0750-\u077f\ufb50-\ufdff\ufe70-\ufeff]")


def problems(language, text):
    """The spelling faults of `text` written in `language`, as readable strings."""
    found = []
    for ch, why in FORBIDDEN.get(language, {}).items():
        if ch in text:
            found.append(f"{why}: {ch!r}")
    if language in ("English", "Indonesian") and ARABIC_SCRIPT.search(text):
        found.append("Arabic-script letters in a Latin-script language")
    if language in ("Arabic", "Urdu") and not ARABIC_SCRIPT.search(text):
        found.append("no Arabic-script letter at all")
    return found
