#pragma once
// Puts a named look from the visual library on an object: one child object per part (joints
// included, so a later animation can turn them), each with a shared mesh and material.
#include <string>

#include "engine/scene/GameObject.h"

class VisualLibrary;

// The look's root (a child named "Look_<lookName>" of `go`), or null when the look is unknown
// (logged) or `go` is null. A second call for the same look returns the existing root.
engine::GameObject* AttachLook(engine::GameObject* go, const std::string& lookName);
engine::GameObject* AttachLook(engine::GameObject* go, const std::string& lookName, VisualLibrary& library);
