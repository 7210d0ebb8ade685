#pragma once
// One reset of every class-wide game state: the registry (GameInfo), the scene singletons
// (localization, challenges, notifications), the statics of the service fronts and stand-ins, and
// the challenge name tables the roster rewrites. The game plays one scene per process; whatever
// plays several (tests, benchmarks, tools) calls this before building the next one. A new
// class-wide member is added here in the same commit.
void ResetGameState();
