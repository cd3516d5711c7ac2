// The names every subsystem shares: the scene names, the pilgrim's tag, the recording file
// prefix and every key of the preference store. A key written as a prefix plus a number
// (KeyStarsCount + "5") is the prefix followed by the decimal text of the number.
#pragma once

#include <string>

namespace qv::app {

struct GameConstant {
    static inline const std::string MainSceneName = "MainScne";
    static inline const std::string MakkaSceneName = "Makka";
    static inline const std::string TagPlayer = "Player";
    // Not a constant: a class-wide value, set when the class is first used.
    static inline std::string NameFileRecored = "Reored";

    // Launch counter, character and settings: kept by a progress reset.
    static inline const std::string GameLunched = "GL";
    static inline const std::string CharacterIndexKey = "CI";
    static inline const std::string GuideVoiceKey = "GV";
    static inline const std::string InstructionsKey = "In";
    static inline const std::string AmbiantSoundKey = "AS";
    static inline const std::string LanguageKey = "L";

    // Umrah progress: deleted by a progress reset.
    static inline const std::string Nea1LockKey = "N1";
    static inline const std::string LebasLockKey = "leab";
    static inline const std::string Etpa3 = "Etpa3";
    static inline const std::string Ramel = "Ramell";
    static inline const std::string CompleteTwaf = "CompleteTwaf";
    static inline const std::string IndexMap = "IndexMap";
    static inline const std::string KeyStarsCount = "KSccc";  // + rite level 0..5
    static inline const std::string KeyQuizPoints = "QP";
    static inline const std::string keyName = "KeN";

    // Kept by a progress reset.
    static inline const std::string SaeLockKey = "sealo";
    static inline const std::string KeyCuontVedios = "KCV";
    static inline const std::string KeyActiveVedios = "KAAV";       // + list entry
    static inline const std::string ActiveUserRecored = "ADDFGHG";  // + recording number

    // Read by the map, never written.
    static inline const std::string HowSaeLockKey = "hows";
    static inline const std::string Nea2LockKey = "nea2";
    static inline const std::string GreenAreaLockKey = "greenare";
    static inline const std::string SshortHairLockKey = "short";

    // Declared, never used.
    static inline const std::string KeyRcoredData = "RD";
    static inline const std::string keyIndex = "KIn";
    static inline const std::string keyPath = "KP";
    static inline const std::string KeyLength = "Le";
};

}  // namespace qv::app
