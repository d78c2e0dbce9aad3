#pragma once

namespace logic {

// The five single-precision numbers that belong to the form; all 0 when the window is created.
struct FormVariables {
    float n1 = 0.0F;
    float n2 = 0.0F;
    float somma = 0.0F;
    float mosche = 0.0F;
    float cattura = 0.0F;
};

} // namespace logic
