#pragma once
// One objective line of the score screen: the task's text, its progress and where this run began.
#include <string>

namespace engine {
class GameObject;
}

struct ObjectiveLine {
    std::string message;
    float counter = 0;
    float limmit = 1;
    int index = 0;
    float started = 0;

    // Shows the line on its display object: the text child "ObjectiveText" gets the message and
    // the progress, the child "Bar" is scaled to the share done.
    static void Show(engine::GameObject* display, const ObjectiveLine& line);
};
