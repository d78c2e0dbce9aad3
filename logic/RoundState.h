#pragma once

#include "logic/FormVariables.h"
#include "logic/ReferenceList.h"

namespace logic {

// The game's state: the form variables and the lists that reach the hunter and the fish of each number.
struct RoundState {
    FormVariables variables;
    ReferenceList cacciatore;
    ReferenceList pesci;
};

} // namespace logic
