#pragma once
// The ten game modes, each on an object that offers it: a built-in object where one offers the mode, else the
// ball of a copy of the catalogue that offers only that mode. Shared by the games won in every mode and by the
// pictures taken of them mid-game.
#include "support/ScratchCatalogue.h"

#include <memory>
#include <ostream>
#include <string>

namespace quadrel::e2e {

struct ModeCase {
    const char* name;
    const char* object;   ///< the complete name of the built-in object
    const char* mode;     ///< the one mode it offers
    const char* before;   ///< an object to win first, which unlocks it ("" for none)
    bool touch = false;   ///< the device takes touch input (two-player modes are offered only then)
    bool scratch = false; ///< no built-in object offers the mode: the object offers only it in a copy of the catalogue
};

inline void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

inline const ModeCase MODE_CASES[] = {
    {"FlyToCentre", "Puzzles+Shapes+cube-2-2-2-8", "flytocenter", ""},
    {"SingleStack", "Puzzles+Shapes+ball-2-2-2-8", "gameoverone", ""},
    {"RelaxedSearch", "Puzzles+Shapes+dice-2-2-2-8", "relaxedsearch", ""},
    {"DualRelaxedOnATouchDevice", "Puzzles+Shapes+cross-3-3-2-10", "dualrelaxed", "Puzzles+Shapes+dice-2-2-2-8", true},
    {"Conveyor", "Puzzles+Shapes+ball-2-2-2-8", "conveyor", "", false, true},
    {"Stack", "Puzzles+Shapes+ball-2-2-2-8", "stack", "", false, true},
    {"MultiStack", "Puzzles+Shapes+ball-2-2-2-8", "gameover", "", false, true},
    {"DualSearchOnATouchDevice", "Puzzles+Shapes+ball-2-2-2-8", "dualsearch", "", true, true},
    {"StackSearch", "Puzzles+Shapes+ball-2-2-2-8", "stacksearch", "", false, true},
    {"TableSearch", "Puzzles+Shapes+ball-2-2-2-8", "tablesearch", "", false, true},
};

/// The copy of the catalogue in which the case's object offers only its mode (null when the built-in one does);
/// it must outlive the application that reads it.
inline std::unique_ptr<ScratchCatalogue> catalogueFor(const ModeCase& c) {
    if (!c.scratch) return nullptr;
    auto catalogue = std::make_unique<ScratchCatalogue>();
    const std::string object = c.object;
    const std::string base = object.substr(object.rfind('+') + 1);
    if (!catalogue->setModes("Puzzles+Shapes.txt", base, c.mode, c.mode)) return nullptr;
    return catalogue;
}

}  // namespace quadrel::e2e
