#pragma once

namespace logic {

// What the logic may ask of the program around it: ending the program at once.
class ProgramControl {
public:
    virtual ~ProgramControl() = default;

    virtual void endProgram() = 0;
};

} // namespace logic
