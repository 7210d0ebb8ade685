/*
 * Gives a condition its default behaviour: the text is shown as written, and a draw ignores the
 * level and sets value to 0.
 */
#include "game/challenge/SubTask.h"

SubTask::SubTask(std::string tname_, std::string message_, Type type_, float difficulty_, bool isMultiple_,
                 int value_)
    : type(type_), tname(std::move(tname_)), message(std::move(message_)), isMultiple(isMultiple_),
      difficulty(difficulty_), value(value_) {}

void SubTask::MakeRandomValue(int) {
    value = 0;
}

std::string SubTask::GetMessage() const {
    return message;
}
