#pragma once
// The tile list "TileSetManifest": two header lines, then one "config,type,name" line per
// variant. Configs and types must be introduced in order (each at most one above the highest
// seen so far), because the pool grows its tables one level at a time.
#include <string>
#include <string_view>
#include <vector>

struct TileManifestEntry {
    int Config = 0; // 1-based tile set (zone)
    int Type = 0;   // 1-based tile role
    int Var = 0;    // 1-based variant within (Config, Type), in file order
    std::string Name;
};

struct TileManifest {
    std::vector<std::string> Lines;         // every line of the text, header included
    std::vector<TileManifestEntry> Entries; // the variants up to the first bad line
    bool Complete = false;                  // false when a bad line stopped the load

    // Splits at line feeds only; a carriage return stays part of its line.
    static std::vector<std::string> SplitLines(std::string_view text);
    // Reads the variants of a manifest text; logs an error and stops at a bad line.
    static TileManifest Parse(std::string_view text);
    // Reads the resource "TileSetManifest"; logs an error when it is missing.
    static TileManifest Load();
};

// Integer parse of the manifest fields: optional white space, one optional sign, decimal
// digits, optional white space. False for anything else or a value out of range.
bool ParseManifestInt(std::string_view text, int& value);
