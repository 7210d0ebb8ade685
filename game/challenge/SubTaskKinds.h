#pragma once
// The conditions that carry a value (a side, a biome, a character) and show it in their text.
#include "game/challenge/SubTask.h"

#include <string>
#include <vector>

// Running close to a side: value 1 or -1 (0 is the centre and never drawn).
class SubTaskWhileSide : public SubTask {
  public:
    using SubTask::SubTask;
    static std::vector<std::string> valueToStr; // "Left", "Center", "Right"
    void MakeRandomValue(int level) override;
    std::string GetMessage() const override;
};

// Being in a biome: value 1 wooden, 2 mountain, 3 lava, 4 snow; draws mountain or lava.
class SubTaskLand : public SubTask {
  public:
    using SubTask::SubTask;
    static std::vector<std::string> valueToStr; // "Wooden", "Mountain", "Lava", "Snow"
    void MakeRandomValue(int level) override;
    std::string GetMessage() const override;
};

// Running as a character: value = roster index. The roster loader replaces the name table.
class SubTaskCharacter : public SubTask {
  public:
    using SubTask::SubTask;
    static std::vector<std::string> valueToStr;
    void MakeRandomValue(int level) override;
    std::string GetMessage() const override;
};

// Being in a character's beast form: value = roster index. The roster loader replaces the table.
class SubTaskAnimal : public SubTask {
  public:
    using SubTask::SubTask;
    static std::vector<std::string> valueToStr;
    void MakeRandomValue(int level) override;
    std::string GetMessage() const override;
};

// The name tables back to their built-in names (the character roster replaces two of them).
void ResetSubTaskNames();
