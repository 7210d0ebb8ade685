#pragma once
// Placeholder: a roster entry, only its name. The character roster replaces it.
#include <string>

struct Character {
    std::string Name;
};
