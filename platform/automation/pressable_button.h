#pragma once
// The button a player's tap on "the one that does X" means: the first active, interactable
// button, in hierarchy order, whose click bindings call Type.Operation (with that argument, when
// one is given). The console's `press` taps it; the browser build's page finds where it is.
#include <optional>
#include <string>

namespace pk {

class Button;
class SceneManager;

Button* pressableButton(const SceneManager& scenes, const std::string& type, const std::string& op,
                        const std::optional<std::string>& arg);

}  // namespace pk
