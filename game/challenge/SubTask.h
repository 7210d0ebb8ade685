#pragma once
// A task's optional condition ("while jumping", "being on lava land"). Conditions live in the
// controller's catalogue; tasks point at them and never own them, so a value drawn for a condition
// is shared by every task of the challenge that uses it.
#include <memory>
#include <string>
#include <vector>

class SubTask {
  public:
    enum Type {
        TYPE_SUB_RUN = 0,
        TYPE_SUB_JUMP = 1,
        TYPE_SUB_SLIDE = 2,
        TYPE_SUB_TURN = 3,
        TYPE_SUB_WHILE_GEM_MAGNET = 4,
        TYPE_SUB_WHILE_GEM_SHILD = 5,
        TYPE_SUB_WHILE_GEM_RUN_NO_LIMIT = 6,
        TYPE_SUB_WHILE_MONSTER = 7,
        TYPE_SUB_ANY_ANIM_FORM = 8,
        TYPE_SUB_WHILE_RUN_BY_SIDE = 9,
        TYPE_SUB_ANIM_FORM = 10,
        TYPE_SUB_WHYLE_LOCATION = 11,
        TYPE_SUB_WHILE_CHARACTER = 12,
        TYPE_END = 13,
    };

    // A condition outside any catalogue (index -1).
    SubTask(std::string tname, std::string message, Type type, float difficulty, bool isMultiple, int value);
    virtual ~SubTask() = default;

    // Builds a condition of kind T, appends it to the catalogue, which owns it, and gives it its
    // position as `index`. The pointer stays valid as long as the catalogue does.
    template <class T>
    static T* Create(std::vector<std::unique_ptr<SubTask>>& subTasks, std::string tname, std::string message,
                     Type type, float difficulty, bool isMultiple, int value) {
        auto made =
            std::make_unique<T>(std::move(tname), std::move(message), type, difficulty, isMultiple, value);
        T* raw = made.get();
        raw->index = static_cast<int>(subTasks.size());
        subTasks.push_back(std::move(made));
        return raw;
    }

    virtual void MakeRandomValue(int level);
    virtual std::string GetMessage() const;

    Type type;
    std::string tname;
    std::string message;
    bool isMultiple;
    float difficulty;
    int index = -1;
    int minDifficulty = -1;
    int maxDifficulty = -1;
    int value;
};
